/*
 * Collects the bot's race results and turns them into the text of a Markdown report and three CSV
 * files; nothing is written to disk here. `add` stores the runs, and `row` filters them by regime
 * and level and reduces them to figures anew on each call, so `markdown` and `levelsCsv` draw on
 * the same numbers. `runsCsv` lists the stored runs as they are. The profile race is held apart
 * from them by `setProfile`, which has to come before `raceCsv` and `markdown` for its samples and
 * its level to appear.
 */
#include "game/autoplay/BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "game/flow/UpgradeSystem.h"

namespace {

// Takes the values by copy because it sorts them. An even count gives the mean of the middle two:
// 20, 30, 40, 50 gives 35. No values give 0.
float median(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) * 0.5f;
}

// Adding a half before the cast rounds instead of truncating: runs at levels 2 and 3 have the
// median 2.5, shown as 3.
int medianLevel(std::vector<float> levels) { return static_cast<int>(median(std::move(levels)) + 0.5f); }

std::string percent(float share) { return fmt::format("{0:.0f} %", share * 100.0f); }

// A dash keeps a level that was not played from reading as a race of zero seconds.
std::string seconds(const BalanceReport::Row& row) {
  if (row.runs == 0) return "-";
  return fmt::format("{0:.1f} / {1:.1f} / {2:.1f}", row.minSeconds, row.medianSeconds, row.maxSeconds);
}

// The order of the regimes in `levelsCsv`. A regime missing from this list gets no lines there.
constexpr BalanceReport::Regime kRegimes[] = {BalanceReport::Regime::None, BalanceReport::Regime::Bought,
                                              BalanceReport::Regime::Top};

}  // namespace

const char* BalanceReport::regimeName(Regime regime) {
  switch (regime) {
    case Regime::None: return "none";
    case Regime::Bought: return "bought";
    case Regime::Top: return "top";
  }
  return "none";
}

// Replays the purchases one by one, since each one raises a level and the next cost is worked out
// from it. With both costs at 100 and 150 in hand, speed is bought first and 50 is carried into
// the next round. The loop ends only when the policy answers None, so it relies on the costs using
// up the money.
BalanceReport::Upgrades BalanceReport::spend(float money, int speed, int cooler) {
  Upgrades upgrades{speed, cooler, money};
  for (;;) {
    const float speedCost = UpgradeSystem::upgradeCost(static_cast<float>(upgrades.speed));
    const float coolerCost = UpgradeSystem::upgradeCost(static_cast<float>(upgrades.cooler));
    const AutoPlayer::Upgrade next = AutoPlayer::nextUpgrade(upgrades.moneyLeft, speedCost, coolerCost);
    if (next == AutoPlayer::Upgrade::None) return upgrades;
    if (next == AutoPlayer::Upgrade::Speed) {
      upgrades.moneyLeft -= speedCost;
      ++upgrades.speed;
    } else {
      upgrades.moneyLeft -= coolerCost;
      ++upgrades.cooler;
    }
  }
}

// Counts each level's reward once and spends the sum in one go from levels 1 and 1: a start of 100
// with rewards of 200 and 300 spends 600.
BalanceReport::Upgrades BalanceReport::topUpgrades(const std::vector<Level>& levels, float money) {
  for (const Level& level : levels) money += level.reward;
  return spend(money, 1, 1);
}

BalanceReport::BalanceReport(std::vector<Level> levels, Upgrades top, std::vector<std::uint64_t> seeds)
    : levels_(std::move(levels)), top_(top), seeds_(std::move(seeds)) {}

// Each call adds a run, so the same regime, seed and level added twice counts twice in the
// figures.
void BalanceReport::add(Regime regime, std::uint64_t seed, const AutoPlayer::Result& result) {
  Run run{regime, seed, result};
  run.result.race.clear();  // only the profile race keeps its frames
  runs_.push_back(std::move(run));
}

// Replaces any earlier profile and keeps its frames. The race enters the level's figures only if
// it is also passed to `add`.
void BalanceReport::setProfile(Regime regime, std::uint64_t seed, AutoPlayer::Result result) {
  profile_ = Run{regime, seed, std::move(result)};
}

BalanceReport::Row BalanceReport::row(Regime regime, int number) const {
  Row row;
  std::vector<float> times;
  std::vector<float> money;
  std::vector<float> speed;
  std::vector<float> cooler;
  int wins = 0;
  for (const Run& run : runs_) {
    if (run.regime != regime || run.result.level != number) continue;
    const AutoPlayer::Result& result = run.result;
    ++row.runs;
    // Not averaged: the run added last sets the power and the number of opponents.
    row.power = result.power;
    row.opponents = result.opponents;
    times.push_back(result.raceSeconds);
    money.push_back(result.money);
    speed.push_back(static_cast<float>(result.speedLevel));
    cooler.push_back(static_cast<float>(result.coolerLevel));
    if (result.won) ++row.finished;
    // Finishing behind a rival counts as finished but not as a win. Of 4 runs with 3 finishes, 2
    // of them in first place, `finished` is 3 and the win rate 0.5.
    if (result.won && result.place == 1) ++wins;
  }
  // Must come before the lines below, which dereference the smallest and largest time and divide
  // by the number of runs.
  if (row.runs == 0) return row;
  row.minSeconds = *std::min_element(times.begin(), times.end());
  row.maxSeconds = *std::max_element(times.begin(), times.end());
  row.medianSeconds = median(times);
  row.medianMoney = median(money);
  row.speedLevel = medianLevel(speed);
  row.coolerLevel = medianLevel(cooler);
  row.winRate = static_cast<float>(wins) / static_cast<float>(row.runs);
  return row;
}

std::string BalanceReport::markdown() const {
  std::string seedList;
  for (std::size_t i = 0; i < seeds_.size(); ++i) seedList += fmt::format("{0}{1}", i ? ", " : "", seeds_[i]);
  std::string text = "# Balance of the authored levels\n\n";
  text += fmt::format(
      "Written by `piperocket --balance-report DIR`: the bot plays the {0} authored levels in order from a new game, "
      "once per seed ({1}) and upgrade regime, through the player's input (taps, drags, holds). The seed drives the "
      "AI rockets and the bot's timing: each burst lets go at a heat between {2} and {3} and presses again between "
      "{4} and {5}.\n\n",
      levels_.size(), seedList, AutoPlayer::RELEASE_HEAT_RANGE[0], AutoPlayer::RELEASE_HEAT_RANGE[1],
      AutoPlayer::PRESS_HEAT_RANGE[0], AutoPlayer::PRESS_HEAT_RANGE[1]);
  text += fmt::format(
      "- **none**: no upgrade is ever bought.\n"
      "- **bought**: before each level the bot taps the upgrade panel's buttons while its money pays: the cheaper "
      "upgrade, speed when both cost the same.\n"
      "- **top**: speed {0} and cooler {1} set in the save before the first level, what the money of the whole run "
      "buys.\n\n",
      top_.speed, top_.cooler);
  text +=
      "A race is won when the player crosses the target height ahead of every AI rocket (levels without AI rockets "
      "are won by finishing). Race seconds are min / median / max from the race's first touch. Money after the "
      "level and the upgrades it would buy (speed + cooler levels, from 1 + 1) are the *none* regime's; "
      "*bought* gives the levels the bot flew with.\n\n";
  // The header, the alignment row and the row format in the loop must agree on 14 columns; the
  // format takes 16 values because the last two columns each hold a speed and cooler pair.
  text +=
      "| Level | Rivals | Height | Power | Reward | Race s, none | Race s, bought | Race s, top | Win, none | Win, "
      "bought | Win, top | Money after | Upgrades affordable | Upgrades bought |\n"
      "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  int unfinished = 0;
  for (const Level& level : levels_) {
    const Row none = row(Regime::None, level.number);
    const Row bought = row(Regime::Bought, level.number);
    const Row top = row(Regime::Top, level.number);
    // The *none* regime never spends, so its median money is all that was earned so far, and the
    // purchase starts from levels 1 and 1.
    const Upgrades affordable = spend(none.medianMoney, 1, 1);
    text += fmt::format("| {0} | {1} | {2} | {3} | {4} | {5} | {6} | {7} | {8} | {9} | {10} | {11} | {12} + {13} | "
                        "{14} + {15} |\n",
                        level.number, none.opponents, level.height, none.power, level.reward, seconds(none),
                        seconds(bought), seconds(top), percent(none.winRate), percent(bought.winRate),
                        percent(top.winRate), none.medianMoney, affordable.speed, affordable.cooler,
                        bought.speedLevel, bought.coolerLevel);
    // Sums over all three regimes: 5 runs with 4 finished add 1.
    for (const Row& each : {none, bought, top}) unfinished += each.runs - each.finished;
  }
  text += unfinished == 0 ? "\nEvery run reached the target height: the bot never overheated.\n"
                          : fmt::format("\n{0} runs did not reach the target height.\n", unfinished);
  text += fmt::format(
      "\n## Charts\n\n"
      "![Race seconds per level](race_time.png)\n\n"
      "![Win rate per level](win_rate.png)\n\n"
      "![Money over the levels](money.png)\n\n"
      "![Heat profile of one race](heat.png)\n\n"
      "The heat profile is level {0} in the *{1}* regime, seed {2}. The charts are drawn by "
      "`tools/balance_charts.py` from `levels.csv` and `race.csv`; `runs.csv` has every level played.\n",
      profile_.result.level, regimeName(profile_.regime), profile_.seed);
  return text;
}

std::string BalanceReport::runsCsv() const {
  std::string text = "regime,seed,level,opponents,power,result,place,race_s,money,speed_level,cooler_level\n";
  for (const Run& run : runs_) {
    const AutoPlayer::Result& r = run.result;
    // A won result is written as "won" whatever its `ending` holds; only a lost one is named by
    // its ending.
    text += fmt::format("{0},{1},{2},{3},{4},{5},{6},{7:.2f},{8},{9},{10}\n", regimeName(run.regime), run.seed, r.level,
                        r.opponents, r.power, AutoPlayer::endingName(r.won ? IRaceView::Ending::Won : r.ending), r.place, r.raceSeconds, r.money, r.speedLevel,
                        r.coolerLevel);
  }
  return text;
}

// A level without runs in a regime still gets its line, with `runs` at 0, zero figures and upgrade
// levels of 1, so a reader has to check `runs` first. The win rate is a fraction here, such as
// 0.667, not the report's percentage.
std::string BalanceReport::levelsCsv() const {
  std::string text =
      "regime,level,runs,height,reward,opponents,power,race_min,race_median,race_max,win_rate,money_median,"
      "speed_level,cooler_level\n";
  for (Regime regime : kRegimes) {
    for (const Level& level : levels_) {
      const Row r = row(regime, level.number);
      text += fmt::format("{0},{1},{2},{3},{4},{5},{6},{7:.2f},{8:.2f},{9:.2f},{10:.3f},{11},{12},{13}\n",
                          regimeName(regime), level.number, r.runs, level.height, level.reward, r.opponents, r.power,
                          r.minSeconds, r.medianSeconds, r.maxSeconds, r.winRate, r.medianMoney, r.speedLevel,
                          r.coolerLevel);
    }
  }
  return text;
}

// Gives the header alone unless the profile was played with `Options::recordRace`.
std::string BalanceReport::raceCsv() const {
  std::string text = "seconds,height,speed,heat,holding\n";
  for (const AutoPlayer::RaceSample& sample : profile_.result.race) {
    text += fmt::format("{0:.3f},{1:.2f},{2:.2f},{3:.4f},{4}\n", sample.seconds, sample.height, sample.speed,
                        sample.heat, sample.holding ? 1 : 0);
  }
  return text;
}

// These names must match the image links in `markdown`. The list is static, so the returned
// reference stays valid after the call.
const std::vector<std::string>& BalanceReport::chartFiles() {
  static const std::vector<std::string> files{"race_time.png", "win_rate.png", "money.png", "heat.png"};
  return files;
}
