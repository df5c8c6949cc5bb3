// The bot through the whole game and the engine's frame loop, with a scripted pointer: one level
// from the tap to "LEVEL_COMPLETED", the reward saved.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/persistence/BaseDatabase.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameSceneFixture.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/GameData.h"
#include "game/flow/LevelManager.h"
#include "platform/log/Log.h"

namespace auto_player_test {

class AutoPlayerTest : public GameSceneFixture {};

TEST_F(AutoPlayerTest, PlaysALevelFromTheTapToLevelCompletedAndTheMoneyIsSaved) {
  startGame();
  // Added after the game has started, so the log holds only what happens from here on. That is why
  // the phases below begin with 1 and not with the initial phase.
  EventLog& log = platform::SceneObject::create("EventLog").addComponent<EventLog>();
  // Money and reward are read before the bot plays, because winning the level changes the balance
  // they are compared with.
  const float start = InventoryManager::instance()->money();
  const float reward = gameData->levels().front()->priceRank1;
  AutoPlayer bot(engine, PipeCatalog::load());
  const std::vector<AutoPlayer::Result> results = bot.play(1);
  ASSERT_EQ(results.size(), 1u);
  const AutoPlayer::Result& result = results.front();
  EXPECT_TRUE(result.won);
  EXPECT_EQ(result.level, 1);
  EXPECT_GE(result.power, 2.0f);
  EXPECT_GE(result.raceSeconds, 20.0f);
  EXPECT_LE(result.raceSeconds, 60.0f);
  EXPECT_FLOAT_EQ(result.money, start + reward);
  EXPECT_EQ(log.count(Events::LEVEL_COMPLETED), 1u);
  EXPECT_EQ(log.count(Events::RACE_STARTED), 1u);
  EXPECT_EQ(log.count(Events::LEVEL_FAILED), 0u);
  // The phases in their order, each once.
  std::vector<std::string> phases;
  for (const std::string& name : log.names) {
    // An rfind from position 0 is a prefix test: it keeps the phase events, whose names carry the
    // phase number after a colon.
    if (name.rfind(Events::GAME_STATE_CHANGED, 0) == 0) phases.push_back(name);
  }
  const std::string prefix = Events::GAME_STATE_CHANGED + ":";
  EXPECT_EQ(phases, (std::vector<std::string>{prefix + "1", prefix + "2", prefix + "3", prefix + "0"}))
      << "puzzle, race, end, then the next level's initial phase";
  EXPECT_EQ(LevelManager::instance()->level(), 2) << "the bot went on to the next level";

  // Reads the save file of slot 0 back from disk instead of asking the running game, so this shows
  // that the reward and the new level were really written.
  const platform::Result<std::string> saved =
      Orvel::BaseDatabase::readSaveFile(Orvel::BaseDatabase::instance()->saveFilePath(0));
  ASSERT_TRUE(saved);
  DataSO record;
  ASSERT_TRUE(record.overwriteFromJson(*saved));
  EXPECT_FLOAT_EQ(record.money, start + reward);
  EXPECT_EQ(record.level, 2);
  // Pinned: the same game on every build and toolchain; a change of tuning or flight shows here.
  EXPECT_EQ(AutoPlayer::line(result), "level=1 power=18 result=won race_s=27.0 money=2000");
}

// The policy picks the cheaper upgrade first and only then asks whether the money covers it. With
// 200 money, speed at 460 and cooler at 250, the pick is the cooler, and as 250 is more than 200
// the answer is None.
TEST(AutoPlayerPolicyTest, BuysTheCheaperUpgradeSpeedOnATieWhileTheMoneyPays) {
  struct Case {
    float money, speedCost, coolerCost;
    AutoPlayer::Upgrade expected;
  };
  const Case cases[] = {
      {1000.0f, 100.0f, 100.0f, AutoPlayer::Upgrade::Speed},   // a tie goes to speed
      {1000.0f, 250.0f, 100.0f, AutoPlayer::Upgrade::Cooler},  // the cheaper one
      {1000.0f, 100.0f, 250.0f, AutoPlayer::Upgrade::Speed},
      {100.0f, 100.0f, 100.0f, AutoPlayer::Upgrade::Speed},    // exactly the price
      {99.0f, 100.0f, 100.0f, AutoPlayer::Upgrade::None},
      {200.0f, 460.0f, 250.0f, AutoPlayer::Upgrade::None},     // never the dearer one instead
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutoPlayer::nextUpgrade(c.money, c.speedCost, c.coolerCost), c.expected)
        << c.money << " money, speed " << c.speedCost << ", cooler " << c.coolerCost;
  }
}

TEST_F(AutoPlayerTest, BuysUpgradesByTappingThePanelBeforeTheLevel) {
  startGame();
  EventLog& log = platform::SceneObject::create("EventLog").addComponent<EventLog>();
  const float reward = gameData->levels().front()->priceRank1;
  AutoPlayer::Options options;
  options.buyUpgrades = true;
  AutoPlayer bot(engine, PipeCatalog::load(), options);
  const std::vector<AutoPlayer::Result> results = bot.play(1);
  ASSERT_EQ(results.size(), 1u);
  const AutoPlayer::Result& result = results.front();
  EXPECT_TRUE(result.won);
  // 1000 buys speed, cooler (100 each), speed, cooler (250 each); 460 is more than the 300 left.
  EXPECT_EQ(result.speedLevel, 3);
  EXPECT_EQ(result.coolerLevel, 3);
  // The four purchases cost 100 + 100 + 250 + 250 = 700. They are made before the race, so the
  // reward is added to what is left.
  EXPECT_FLOAT_EQ(result.money, 1000.0f - 700.0f + reward);
  EXPECT_EQ(log.count(Events::MONEY_CHANGED), 5u) << "four purchases on the panel, then the reward";
  const DataSO& record = GameData::current().data();
  // The levels in the game's own data must match those the bot reports, both counted from 1, so
  // two purchases each give 3.
  EXPECT_FLOAT_EQ(record.speedUpgradeLevel, 3.0f);
  EXPECT_FLOAT_EQ(record.coolerUpgradeLevel, 3.0f);
}

TEST_F(AutoPlayerTest, VariedTimingLetsGoWithinItsRangeAndRecordsTheRace) {
  AutoPlayer::Options options;
  options.timingSeed = 11;
  options.recordRace = true;
  startGame();
  AutoPlayer bot(engine, PipeCatalog::load(), options);
  const AutoPlayer::Result result = bot.play(1).at(0);
  ASSERT_TRUE(result.won);
  EXPECT_EQ(result.opponents, 1) << "the first level races one rival";
  EXPECT_GE(result.place, 1);
  EXPECT_LE(result.place, 2);
  ASSERT_FALSE(result.race.empty());
  EXPECT_NEAR(result.race.back().seconds, result.raceSeconds, 0.02f);
  int releases = 0;
  for (std::size_t i = 1; i < result.race.size(); ++i) {
    const AutoPlayer::RaceSample& before = result.race[i - 1];
    EXPECT_LT(result.race[i].heat, 1.0f);
    // The finger lifts in the frame after the heat passed the drawn point (a frame adds < 0.01).
    if (before.holding && !result.race[i].holding) {
      ++releases;
      EXPECT_GE(before.heat, AutoPlayer::RELEASE_HEAT_RANGE[0]);
      EXPECT_LE(before.heat, AutoPlayer::RELEASE_HEAT_RANGE[1] + 0.01f);
    }
  }
  EXPECT_GE(releases, 3);
  EXPECT_NE(AutoPlayer::line(result), "level=1 power=18 result=won race_s=27.0 money=2000")
      << "the fixed timing's race, pinned above";
}

TEST_F(AutoPlayerTest, ARaceThatNeverEndsIsALoggedErrorAndALostLevel) {
  gameData->levels().front()->targetDistance = 1.0e9f;  // out of reach
  startGame();
  platform::LogCapture log;
  // A bound of game time, kept short: the frames it takes, not the machine, set the test's length.
  AutoPlayer::Options options;
  options.longestRaceSeconds = 12.0;
  AutoPlayer bot(engine, PipeCatalog::load(), options);
  const std::vector<AutoPlayer::Result> results = bot.play(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results.front().won);
  EXPECT_NEAR(results.front().raceSeconds, 12.0, 0.1);
  EXPECT_TRUE(log.contains("[AutoPlayer::fly] The race did not end within 12 s of game time"));
  EXPECT_EQ(log.count(platform::LogLevel::Error), 2u) << "and no RETRY to tap while the rocket flies on";
}

}  // namespace auto_player_test

namespace auto_player_test {

// A newcomer's game: quick clicks on every button, a first hold shorter than the ignition, a
// release somewhere mid-climb. With the seed driving the rivals and the bot's timing alike.
class NoviceBotTest : public GameSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(NoviceBotTest, WinsTheFirstLevelWithinThreeTries) {
  const int seed = GetParam();
  engine.random().seed(static_cast<std::uint64_t>(seed));
  startGame();
  EventLog& log = platform::SceneObject::create("EventLog").addComponent<EventLog>();
  AutoPlayer::Options options;
  options.style = AutoPlayer::Style::Novice;
  options.timingSeed = static_cast<std::uint64_t>(seed);
  AutoPlayer bot(engine, PipeCatalog::load(), options);
  std::vector<AutoPlayer::Result> tries;
  while (tries.size() < 3 && (tries.empty() || !tries.back().won)) tries.push_back(bot.play(1).at(0));
  std::string lines;
  for (const AutoPlayer::Result& result : tries) lines += AutoPlayer::line(result) + "\n";
  ASSERT_TRUE(tries.back().won) << lines;
  EXPECT_EQ(tries.back().level, 1) << lines;
  EXPECT_EQ(log.count(Events::RACE_STARTED), tries.size()) << "one first touch per race, none from a click";
  EXPECT_EQ(GameData::current().gameState().gamePhase, GamePhase::InitialPhase)
      << "NEXT, clicked within one frame, left level 2 on its start screen";
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoviceBotTest, ::testing::Range(1, 11));

}  // namespace auto_player_test
