// The per-level lines come from watching the game, not from the player: the bot's own results and
// the report agree, for a won level, an overheated and a crashed one, and a puzzle where a part
// was pulled back off.

#include "game/autoplay/LevelReport.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/flow/GameSceneFixture.h"
#include "game/flow/InventoryManager.h"
#include "game/race/Rocket.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace level_report_test {

class LevelReportTest : public GameSceneFixture {
 protected:
  // Called after startGame() and before the race, so that the report is already in the scene when
  // the level is played. The scene object holds the component; the tests keep just a reference.
  LevelReport& watch() {
    platform::SceneObject& host = platform::SceneObject::create("LevelReport");
    return host.addComponent<LevelReport>();
  }
};

TEST_F(LevelReportTest, ReportsEachLevelAsItEndsLikeTheBotSawIt) {
  startGame();
  LevelReport& report = watch();
  std::vector<std::string> heard;
  // Collects the lines as the callback delivers them, so the test can check that it ran once per
  // level and in order, besides checking the stored results.
  report.setOnLevel([&heard](const AutoPlayer::Result& result) { heard.push_back(AutoPlayer::line(result)); });
  AutoPlayer bot(engine, PipeCatalog::load());
  const std::vector<AutoPlayer::Result> results = bot.play(2);
  ASSERT_EQ(results.size(), 2u);
  ASSERT_EQ(report.results().size(), 2u);
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(AutoPlayer::line(report.results()[i]), AutoPlayer::line(results[i]));
  }
  EXPECT_EQ(heard, (std::vector<std::string>{AutoPlayer::line(results[0]), AutoPlayer::line(results[1])}));
  // Pins exact values, so a change to the level, the parts, the physics or the bot's play shows up
  // here even while the bot and the report still agree.
  EXPECT_EQ(heard.front(), "level=1 power=18 result=won race_s=27.0 money=2000");
}

TEST_F(LevelReportTest, AnOverheatedRocketIsALostLevelAtTheMoneyItHad) {
  startGame();
  LevelReport& report = watch();
  // Read before the race: a lost level must report this same amount, with no reward added.
  const float money = InventoryManager::instance()->money();
  AutoPlayer::Options options;
  options.style = AutoPlayer::Style::Reckless;
  AutoPlayer bot(engine, PipeCatalog::load(), options);
  const std::vector<AutoPlayer::Result> results = bot.play(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results.front().won);
  ASSERT_EQ(report.results().size(), 1u);
  const AutoPlayer::Result& lost = report.results().front();
  EXPECT_FALSE(lost.won);
  EXPECT_EQ(lost.level, 1);
  EXPECT_FLOAT_EQ(lost.money, money);
  EXPECT_GT(lost.raceSeconds, 1.0f);
  EXPECT_LT(lost.raceSeconds, 20.0f) << "it burns out well before the top";
  EXPECT_EQ(lost.ending, IRaceView::Ending::Overheated);
  // The spaces around the field make the search match the whole value, not a part of a longer one.
  EXPECT_NE(AutoPlayer::line(lost).find(" result=overheated "), std::string::npos) << AutoPlayer::line(lost);
}

// The bot goes no further than starting the race. The flight is steered by hand, so the ending
// depends on when the finger lifts and the report is the one source of the result.
TEST_F(LevelReportTest, ARocketThatFallsBackToTheGroundCrashed) {
  startGame();
  LevelReport& report = watch();
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_TRUE(bot.tapToStart());
  bot.buildNetwork();
  ASSERT_TRUE(bot.click("DataPanel/RaceButton", 2.0));
  run(1.2);
  Rocket* rocket = GameplayManager::instance()->rocket();
  platform::ScriptedInput finger(engine);
  finger.press({static_cast<float>(platform::Screen::width()) * 0.5f, static_cast<float>(platform::Screen::height()) * 0.5f});
  // Holds the press until the rocket is at height 12, for at most 300 steps, so a rocket that
  // never climbs cannot hang the test. Letting go at that height is what leads to the fall.
  for (int i = 0; i < 60 * 5 && rocket->transform().position().y < 12.0f; ++i) step();
  finger.release();
  run(8.0);  // down it comes, and the failure a second after the crash
  ASSERT_EQ(report.results().size(), 1u);
  const AutoPlayer::Result& lost = report.results().front();
  EXPECT_EQ(lost.ending, IRaceView::Ending::Crashed);
  EXPECT_NE(AutoPlayer::line(lost).find(" result=crashed "), std::string::npos) << AutoPlayer::line(lost);
}

TEST_F(LevelReportTest, AFickleBotUnplugsAPartAndStillRacesTheSameNetwork) {
  startGame();
  LevelReport& report = watch();
  // Has to exist before the bot plays, since the unplugging is seen through the message it logs.
  platform::LogCapture log;
  AutoPlayer::Options options;
  options.style = AutoPlayer::Style::Fickle;
  AutoPlayer bot(engine, PipeCatalog::load(), options);
  const std::vector<AutoPlayer::Result> results = bot.play(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(log.contains("disconnected from 'RootPipe'")) << "the first part came off the root";
  ASSERT_EQ(report.results().size(), 1u);
  EXPECT_TRUE(report.results().front().won);
  // 18 is also the power in the steady bot's line for level 1, so the part that was pulled off
  // must have been put back to the same effect.
  EXPECT_FLOAT_EQ(report.results().front().power, 18.0f) << "the same network as the steady bot's";
}

TEST_F(LevelReportTest, ALevelWithoutARaceIsNotReported) {
  startGame();
  LevelReport& report = watch();
  // Jumps straight to the end phase, so an ending comes without a race before it. The run
  // afterwards gives a late report time to appear.
  GameplayManager::instance()->switchState(GamePhase::EndPhase);
  run(3.0);
  EXPECT_TRUE(report.results().empty());
}

}  // namespace level_report_test
