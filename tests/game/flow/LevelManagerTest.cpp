// Progress as the player makes it, through the frame loop and the bot's scripted pointer: what
// every write of the player record holds. A quit or a crash can land between any two writes, so
// each one on its own must add up: the money is 1000, plus the rewards of the levels before the
// saved one, minus the prices of the upgrades bought.

#include "game/flow/LevelManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/persistence/StringRecord.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/content/PipeCatalog.h"
#include "game/flow/GameSceneFixture.h"
#include "game/flow/Level.h"
#include "game/flow/UpgradeSystem.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/FileWriter.h"

namespace level_manager_test {

/// The numbers of one write of the player record.
struct Saved {
  int level = 0;
  float money = 0.0f;
  float speedUpgradeLevel = 0.0f;
  float coolerUpgradeLevel = 0.0f;
};

/// What a record saved at `level` with those upgrade levels must hold, from a fresh game.
float moneyThatAddsUp(const Saved& saved, const std::vector<LevelSO*>& levels) {
  float money = 1000.0f;
  for (long long n = 1; n < saved.level; ++n) money += levels[static_cast<std::size_t>((n - 1) % levels.size())]->priceRank1;
  for (float l = 1.0f; l < saved.speedUpgradeLevel; l += 1.0f) money -= UpgradeSystem::upgradeCost(l);
  for (float l = 1.0f; l < saved.coolerUpgradeLevel; l += 1.0f) money -= UpgradeSystem::upgradeCost(l);
  return money;
}

class LevelManagerTest : public GameSceneFixture {
 protected:
  LevelManagerTest() {
    // Every write of the player record, as the disk is asked for it.
    engine.addModule(std::make_unique<platform::FileWriter>(
        platform::FileWriter::Mode::Immediate, [this](const std::string& path, std::string_view bytes) {
          if (platform::FileSystem::fileNameOf(path) == "DataSO_0.sdata") {
            DataSO record;
            const platform::Result<std::string> text = Orvel::StringRecord::read(bytes);
            if (!text || !record.overwriteFromJson(*text)) ADD_FAILURE() << "a write that does not read back";
            writes.push_back({record.level, record.money, record.speedUpgradeLevel, record.coolerUpgradeLevel});
          }
          return platform::FileWriter::replaceFile(path, bytes);
        }));
  }

  /// A save written before the game starts, as an earlier run left it.
  void saveBeforeStart(int level) {
    DataSO record;
    ASSERT_TRUE(record.overwriteFromJson(gameData->data().toJson()));
    record.level = level;
    record.money = 1000.0f;
    record.speedUpgradeLevel = 1.0f;
    record.coolerUpgradeLevel = 1.0f;
    directory.write("savedata/DataSO_0.sdata", Orvel::StringRecord::write(record.toJson()));
  }

  LevelManager& levels() { return *LevelManager::instance(); }

  std::vector<Saved> writes;
};

TEST_F(LevelManagerTest, EveryWriteOfAGameWithPurchasesAddsUpAndNothingGoesBack) {
  startGame();
  AutoPlayer::Options options;
  options.buyUpgrades = true;
  AutoPlayer bot(engine, PipeCatalog::load(), options);
  const std::vector<AutoPlayer::Result> results = bot.play(3);
  ASSERT_EQ(results.size(), 3u);
  ASSERT_TRUE(results.back().won);
  ASSERT_GE(writes.size(), 5u);
  EXPECT_GT(writes.back().speedUpgradeLevel, 1.0f) << "the bot bought upgrades";
  EXPECT_EQ(writes.back().level, 4);

  const std::vector<LevelSO*> authored = gameData->levels();
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const Saved& saved = writes[i];
    EXPECT_EQ(saved.money, moneyThatAddsUp(saved, authored))
        << "write " << i << ": level " << saved.level << ", speed " << saved.speedUpgradeLevel << ", cooler "
        << saved.coolerUpgradeLevel;
    if (i == 0) continue;
    EXPECT_GE(saved.level, writes[i - 1].level) << "write " << i;
    EXPECT_GE(saved.speedUpgradeLevel, writes[i - 1].speedUpgradeLevel) << "write " << i;
    EXPECT_GE(saved.coolerUpgradeLevel, writes[i - 1].coolerUpgradeLevel) << "write " << i;
  }
}

TEST_F(LevelManagerTest, APurchaseIsOneWriteOfTheMoneyAndTheUpgrade) {
  startGame();
  AutoPlayer bot(engine, PipeCatalog::load());
  for (const char* button : {"UpgradePanel/SpeedUpgrade", "UpgradePanel/CoolerUpgrade"}) {
    const std::size_t before = writes.size();
    ASSERT_TRUE(bot.click(button, 2.0)) << button;
    ASSERT_EQ(writes.size(), before + 1) << button;
  }
  EXPECT_EQ(writes.back().money, 800.0f);
  EXPECT_EQ(writes.back().speedUpgradeLevel, 2.0f);
  EXPECT_EQ(writes.back().coolerUpgradeLevel, 2.0f);
}

TEST_F(LevelManagerTest, AWonLevelIsSavedWithTheNextLevelNumberAndNextLoadsWhatIsSaved) {
  startGame();
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_TRUE(bot.playUntil(AutoPlayer::Stage::End));
  // A quit on the end screen keeps the reward and goes on with level 2: it is never paid twice.
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back().level, 2);
  EXPECT_EQ(writes.back().money, 1000.0f + gameData->levels()[0]->priceRank1);
  EXPECT_EQ(levels().level(), 1) << "the end screen still shows the level just won";

  const std::size_t before = writes.size();
  ASSERT_TRUE(bot.click("NextButton", 2.0));
  EXPECT_EQ(levels().level(), 2);
  EXPECT_EQ(levels().levelIndex(), 1);
  EXPECT_EQ(gameplay().level()->levelSO(), gameData->levels()[1]);
  EXPECT_EQ(writes.size(), before) << "NEXT loads what the completion saved";
}

TEST_F(LevelManagerTest, LevelNumbersStopAtTheLargestInt) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  saveBeforeStart(kLargest);
  startGame();
  ASSERT_EQ(levels().level(), kLargest);
  const int index = static_cast<int>((static_cast<long long>(kLargest) - 1) % static_cast<long long>(levels().levelCount()));
  EXPECT_EQ(levels().levelIndex(), index);
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_TRUE(bot.playUntil(AutoPlayer::Stage::End));
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back().level, kLargest);
  ASSERT_TRUE(bot.click("NextButton", 2.0));
  EXPECT_EQ(levels().level(), kLargest);
  EXPECT_EQ(levels().levelIndex(), index) << "the same authored level again";
}

TEST(LevelManagerNumberTest, TheNumberAfterALevel) {
  struct Case {
    int level;
    int next;
  };
  constexpr int kLargest = std::numeric_limits<int>::max();
  for (const Case& each : {Case{1, 2}, Case{41, 42}, Case{kLargest - 1, kLargest}, Case{kLargest, kLargest}}) {
    EXPECT_EQ(LevelManager::levelAfter(each.level), each.next) << each.level;
  }
}

}  // namespace level_manager_test
