// The balance report's arithmetic and files, from results made up for the purpose: what the money
// buys, the per-level figures over the seeds, and the rows of the Markdown table and the CSVs.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/autoplay/BalanceReport.h"

namespace balance_report_test {

using Regime = BalanceReport::Regime;

// Power and the number of opponents are the same in each result, so the expected rows below can
// carry fixed 18s and 2s. A lost run gets place 0 whatever is passed in, since a rocket that did
// not finish has no place.
AutoPlayer::Result result(int level, float seconds, bool won, int place, float money = 0.0f) {
  AutoPlayer::Result r;
  r.level = level;
  r.power = 18.0f;
  r.won = won;
  r.raceSeconds = seconds;
  r.place = won ? place : 0;
  r.opponents = 2;
  r.money = money;
  return r;
}

// getline drops the line ends and gives no extra empty line for a final newline, so the size
// equals the number of rows, header included.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) out.push_back(line);
  return out;
}

TEST(BalanceReportTest, SpendingFollowsTheBotsPolicyAndPrices) {
  struct Case {
    float money;
    int speed, cooler;
    BalanceReport::Upgrades expected;
  };
  const Case cases[] = {
      {1000.0f, 1, 1, {3, 3, 300.0f}},  // 100 + 100 + 250 + 250; the next costs 460
      {99.0f, 1, 1, {1, 1, 99.0f}},
      {100.0f, 1, 1, {2, 1, 0.0f}},
      {250.0f, 2, 1, {2, 2, 150.0f}},  // the cheaper cooler first
  };
  // With 250 money, speed at level 2 costs 250 and the cooler at level 1 costs 100. The cooler is
  // bought, 150 remain, and both next steps now cost 250, so spending stops there.
  for (const Case& c : cases) {
    const BalanceReport::Upgrades got = BalanceReport::spend(c.money, c.speed, c.cooler);
    EXPECT_EQ(got.speed, c.expected.speed) << c.money;
    EXPECT_EQ(got.cooler, c.expected.cooler) << c.money;
    EXPECT_FLOAT_EQ(got.moneyLeft, c.expected.moneyLeft) << c.money;
  }
  // The top regime spends the start money and every reward: 1000 + 300 + 400 buys 4 + 4, 80 left.
  const BalanceReport::Upgrades top = BalanceReport::topUpgrades({{1, 100.0f, 300.0f}, {2, 200.0f, 400.0f}}, 1000.0f);
  // Three steps from level 1 to 4 cost 100 + 250 + 460 = 810. Both upgrades together take 1620 of
  // the 1700, which leaves 80.
  EXPECT_EQ(top.speed, 4);
  EXPECT_EQ(top.cooler, 4);
  EXPECT_FLOAT_EQ(top.moneyLeft, 80.0f);
}

class BalanceReportRows : public ::testing::Test {
 protected:
  // Two levels with their money and reward, the upgrades of the top regime, and the four seeds.
  // Level 2 gets no runs at all and the top regime none either, so the empty cases are covered
  // too.
  BalanceReportRows() : report({{1, 1000.0f, 500.0f}, {2, 1200.0f, 700.0f}}, {5, 4, 0.0f}, {1, 2, 3, 4}) {
    // Level 1 without upgrades over four seeds: an even count, one second place, one explosion.
    report.add(Regime::None, 1, result(1, 30.0f, true, 1, 1500.0f));
    report.add(Regime::None, 2, result(1, 22.0f, true, 2, 1500.0f));
    report.add(Regime::None, 3, result(1, 26.0f, true, 1, 1500.0f));
    report.add(Regime::None, 4, result(1, 9.0f, false, 0, 1000.0f));
    report.add(Regime::Bought, 1, result(1, 20.0f, true, 1, 800.0f));
  }
  BalanceReport report;
};

// The lost run counts in the times, so the minimum is its 9 s, but not among the finished ones.
// Two first places in four runs give a win rate of 0.5, as second place is no win. A row without
// runs has to come out as zeros, not as a division by zero.
TEST_F(BalanceReportRows, ARowSummarisesItsLevelAndRegimeOnly) {
  const BalanceReport::Row none = report.row(Regime::None, 1);
  EXPECT_EQ(none.runs, 4);
  EXPECT_EQ(none.finished, 3);
  EXPECT_FLOAT_EQ(none.minSeconds, 9.0f);
  EXPECT_FLOAT_EQ(none.maxSeconds, 30.0f);
  EXPECT_FLOAT_EQ(none.medianSeconds, 24.0f) << "the mean of the middle two of 9, 22, 26, 30";
  EXPECT_FLOAT_EQ(none.winRate, 0.5f) << "only first places count";
  EXPECT_FLOAT_EQ(none.medianMoney, 1500.0f);
  EXPECT_EQ(report.row(Regime::Bought, 1).runs, 1);
  EXPECT_FLOAT_EQ(report.row(Regime::Bought, 1).medianSeconds, 20.0f);
  const BalanceReport::Row empty = report.row(Regime::Top, 2);
  EXPECT_EQ(empty.runs, 0);
  EXPECT_FLOAT_EQ(empty.winRate, 0.0f);
}

TEST_F(BalanceReportRows, TheMarkdownHasARowPerLevelAndSaysWhatDidNotFinish) {
  const std::string text = report.markdown();
  // The three time cells hold minimum, median and maximum for each regime in turn: four runs
  // without upgrades, one run with bought ones, and a dash where the top regime has none. The
  // three win rates follow in the same order, then the median money without upgrades.
  EXPECT_NE(text.find("| 1 | 2 | 1000 | 18 | 500 | 9.0 / 24.0 / 30.0 | 20.0 / 20.0 / 20.0 | - | 50 % | 100 % | 0 % | 1500 |"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("| 2 | 0 | 1200 |"), std::string::npos) << "a level without runs still has its row";
  EXPECT_NE(text.find("1 runs did not reach the target height"), std::string::npos);
  EXPECT_NE(text.find("speed 5 and cooler 4"), std::string::npos);
  for (const std::string& chart : BalanceReport::chartFiles()) {
    EXPECT_NE(text.find("(" + chart + ")"), std::string::npos) << chart;
  }
}

TEST_F(BalanceReportRows, TheCsvFilesHaveALinePerRunAndPerLevelAndRegime) {
  const std::vector<std::string> runs = lines(report.runsCsv());
  // The header plus the five runs added by the fixture. Runs keep the order in which they were
  // added, so index 4 is the lost one with seed 4.
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0], "regime,seed,level,opponents,power,result,place,race_s,money,speed_level,cooler_level");
  EXPECT_EQ(runs[4], "none,4,1,2,18,lost,0,9.00,1000,1,1");
  const std::vector<std::string> levels = lines(report.levelsCsv());
  // Each level gets a line for each regime, including those without runs, so the count does not
  // depend on what was added.
  EXPECT_EQ(levels.size(), 1u + 2u * BalanceReport::REGIME_COUNT);
  EXPECT_EQ(levels[1].rfind("none,1,4,1000,500,2,18,9.00,24.00,30.00,0.500,1500,", 0), 0u) << levels[1];

  AutoPlayer::Result profile = result(2, 1.0f, true, 1);
  profile.race = {{0.5f, 3.0f, 10.0f, 0.25f, true}, {1.0f, 8.0f, 12.5f, 0.3f, false}};
  // The race samples are handed over separately from add(), and the race file is written from this
  // profile alone. Time has three decimals, height and speed two, heat four, and the holding flag
  // becomes 1 or 0.
  report.setProfile(Regime::None, 1, profile);
  EXPECT_EQ(report.raceCsv(), "seconds,height,speed,heat,holding\n0.500,3.00,10.00,0.2500,1\n1.000,8.00,12.50,0.3000,0\n");
}

}  // namespace balance_report_test
