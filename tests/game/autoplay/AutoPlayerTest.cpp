// The bot through the whole game and the engine's frame loop, with a scripted pointer: one level
// from the tap to "LEVEL_COMPLETED", the reward saved.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/persistence/BaseDatabase.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameSceneFixture.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/LevelManager.h"
#include "platform/log/Log.h"

namespace auto_player_test {

class AutoPlayerTest : public GameSceneFixture {};

TEST_F(AutoPlayerTest, PlaysALevelFromTheTapToLevelCompletedAndTheMoneyIsSaved) {
  startGame();
  EventLog& log = platform::SceneObject::create("EventLog").addComponent<EventLog>();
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
    if (name.rfind(Events::GAME_STATE_CHANGED, 0) == 0) phases.push_back(name);
  }
  const std::string prefix = Events::GAME_STATE_CHANGED + ":";
  EXPECT_EQ(phases, (std::vector<std::string>{prefix + "1", prefix + "2", prefix + "3", prefix + "0"}))
      << "puzzle, race, end, then the next level's initial phase";
  EXPECT_EQ(LevelManager::instance()->level(), 2) << "the bot went on to the next level";

  const platform::Result<std::string> saved =
      Orvel::BaseDatabase::readSaveFile(Orvel::BaseDatabase::instance()->saveFilePath(0));
  ASSERT_TRUE(saved);
  DataSO record;
  ASSERT_TRUE(record.overwriteFromJson(*saved));
  EXPECT_FLOAT_EQ(record.money, start + reward);
  EXPECT_EQ(record.level, 2);
  // Pinned: the same game on every build and toolchain; a change of tuning or flight shows here.
  EXPECT_EQ(AutoPlayer::line(result), "level=1 power=18 result=won race_s=21.3 money=2100");
}

TEST_F(AutoPlayerTest, ARaceThatNeverEndsIsALoggedErrorAndALostLevel) {
  gameData->levels().front()->targetDistance = 1.0e9f;  // out of reach
  startGame();
  platform::LogCapture log;
  AutoPlayer bot(engine, PipeCatalog::load());
  const std::vector<AutoPlayer::Result> results = bot.play(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results.front().won);
  EXPECT_NEAR(results.front().raceSeconds, AutoPlayer::LONGEST_RACE_SECONDS, 0.1);
  EXPECT_TRUE(log.contains("[AutoPlayer::fly] The race did not end within 180 s of game time"));
  EXPECT_EQ(log.count(platform::LogLevel::Error), 2u) << "and no RETRY to tap while the rocket flies on";
}

}  // namespace auto_player_test
