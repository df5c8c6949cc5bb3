/*
 * Checks upgrade prices, the flight values that follow from the levels, and how a purchase is
 * saved and announced. The tests write levels, money and settings straight into the fixture's
 * record and configuration, which the two manager components were handed by reference, then
 * compare what the components return. Saved state is checked apart from memory by parsing the save
 * file again. A listener reads that file from inside the money event, which pins the order of save
 * and announcement. The last test uses a bare engine, so its component starts with neither record
 * nor configuration.
 */
#include "game/flow/UpgradeSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"
#include "game/flow/InventoryManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/FileWriter.h"
#include "SavedGameFixture.h"

namespace {

/// Counts "MONEY_CHANGED" and reads the save file at that moment.
class MoneyCounter : public platform::Component {
 public:
  // Must be set before the event can arrive: calling an empty std::function throws
  // std::bad_function_call.
  std::function<void()> onHeard;
  int heard = 0;

  void onMoneyChanged(platform::Object*, Orvel::Event<Events::Payload::MONEY_CHANGED>&) {
    ++heard;
    onHeard();
  }

 protected:
  void onEnable() override { Orvel::OrvelExtensions::addListener(*this, Events::MONEY_CHANGED, handler()); }
  void onDisable() override { Orvel::OrvelExtensions::removeListener(*this, Events::MONEY_CHANGED, handler()); }

 private:
  Orvel::EventHandler<Events::Payload::MONEY_CHANGED> handler() {
    return Orvel::EventHandler<Events::Payload::MONEY_CHANGED>::bind(this, &MoneyCounter::onMoneyChanged);
  }
};

class UpgradeSystemTest : public SavedGameFixture {
 protected:
  UpgradeSystemTest() {
    upgrades.setDataSO(record());
    upgrades.setConfigSO(config());
    inventory.setDataSO(record());
  }

  ConfigSO& config() const { return gameData->config(); }

  // Declaration order matters: the object must exist before the two components are added to it,
  // and all three before the constructor body hands them their data.
  platform::SceneObject& managers = platform::SceneObject::create("Managers");
  UpgradeSystem& upgrades = managers.addComponent<UpgradeSystem>();
  InventoryManager& inventory = managers.addComponent<InventoryManager>();
};

TEST_F(UpgradeSystemTest, BothUpgradesArePricedOnOneCurve) {
  // The prices follow level * (level + 2) * 30 + 10: level 1 gives 1 * 3 * 30 + 10 = 100, level 6
  // gives 6 * 8 * 30 + 10 = 1450.
  const std::vector<float> prices = {100, 250, 460, 730, 1060, 1450};
  for (std::size_t i = 0; i < prices.size(); ++i) {
    record().speedUpgradeLevel = static_cast<float>(i + 1);
    // The cooler runs down while speed runs up (1 and 6, 2 and 5, and so on), so the two levels
    // are never equal and a price read from the wrong one would fail.
    record().coolerUpgradeLevel = static_cast<float>(prices.size() - i);
    EXPECT_EQ(upgrades.speedUpgradeCost(), prices[i]) << "speed level " << i + 1;
    EXPECT_EQ(upgrades.coolerUpgradeCost(), prices[prices.size() - 1 - i]) << "cooler level " << prices.size() - i;
  }
}

TEST_F(UpgradeSystemTest, FlightNumbersFollowTheLevelsAndTheConfiguration) {
  struct Case {
    float speedLevel;
    float coolerLevel;
    float accelerator;
    float holdTime;  // holdTimeRange.y
    float speedValue;
    float coolerValue;
    float overheatSeconds;
  };
  // Acceleration is accelerator * (1 + speed level / 8), and the overheat time is holdTimeRange.y
  // + 0.3 * (cooler level - speed level). Only a result of zero or less is replaced by
  // holdTimeRange.x: speed 14 gives 4 - 3.9 = 0.1 and stays, speed 15 gives 4 - 4.2 = -0.2 and
  // becomes 1.
  const std::vector<Case> cases = {
      {1, 1, 10, 4, 11.25f, 10, 4.0f},    // no upgrades: the base overheat time
      {2, 1, 10, 4, 12.5f, 10, 3.7f},     // each speed level: +1.25 acceleration, -0.3 s
      {1, 2, 10, 4, 11.25f, 20, 4.3f},    // each cooler level: +0.3 s
      {6, 6, 10, 4, 17.5f, 60, 4.0f},     // equal levels keep the base time
      {11, 1, 10, 4, 23.75f, 10, 1.0f},   // 1 s by the formula
      {12, 1, 10, 4, 25.0f, 10, 0.7f},    // short, but a time to play: below holdTimeRange.x
      {14, 1, 10, 4, 27.5f, 10, 0.1f},
      {11, 1, 10, 3, 23.75f, 10, 1.0f},   // no time at all (3 - 3): floored at holdTimeRange.x
      {15, 1, 10, 4, 28.75f, 10, 1.0f},   // far ahead in speed: floored at holdTimeRange.x, not -0.2
      {1, 1, 8, 3, 9.0f, 10, 3.0f},       // from the configuration, not constants
  };
  for (const Case& each : cases) {
    record().speedUpgradeLevel = each.speedLevel;
    record().coolerUpgradeLevel = each.coolerLevel;
    config().accelerator = each.accelerator;
    config().holdTimeRange = {1.0f, each.holdTime};
    EXPECT_FLOAT_EQ(upgrades.speedValue(), each.speedValue) << each.speedLevel << "/" << each.coolerLevel;
    EXPECT_FLOAT_EQ(upgrades.coolerValue(), each.coolerValue) << each.speedLevel << "/" << each.coolerLevel;
    // An absolute tolerance, because 0.3 has no exact float and a small result such as 4 - 3.9
    // keeps the rounding error of the larger numbers, too much for EXPECT_FLOAT_EQ.
    EXPECT_NEAR(upgrades.maxHoldingTimeToExplode(), each.overheatSeconds, 1e-5f)
        << each.speedLevel << "/" << each.coolerLevel;
  }
}

TEST_F(UpgradeSystemTest, UpgradesAreSavedAndHaveNoTopLevel) {
  MoneyCounter& counter = platform::SceneObject::create("Wallet").addComponent<MoneyCounter>();
  counter.onHeard = [] {};
  upgrades.upgradeSpeedLevel();
  EXPECT_EQ(savedRecord()->speedUpgradeLevel, 2.0f);
  upgrades.upgradeCoolerLevel();
  EXPECT_EQ(savedRecord()->coolerUpgradeLevel, 2.0f);
  // The cooler is already at level 2, so 48 more upgrades bring it to 50, where the price is
  // 78010.
  for (int i = 0; i < 48; ++i) upgrades.upgradeCoolerLevel();
  EXPECT_EQ(record().coolerUpgradeLevel, 50.0f);
  EXPECT_EQ(savedRecord()->coolerUpgradeLevel, 50.0f);
  EXPECT_EQ(upgrades.coolerUpgradeCost(), 50.0f * 52.0f * 30.0f + 10.0f);
  EXPECT_EQ(counter.heard, 0);  // upgrades announce nothing themselves
}

TEST_F(UpgradeSystemTest, BuyingSpeedWithExactlyItsPriceSavesOnceAndAnnouncesOnce) {
  record().money = 100.0f;
  MoneyCounter& counter = platform::SceneObject::create("Wallet").addComponent<MoneyCounter>();
  // No saved record here holds -1, so a listener that never ran cannot pass for one that read the
  // file.
  float savedMoney = -1.0f;
  float savedSpeedLevel = -1.0f;
  counter.onHeard = [&] {
    savedMoney = savedRecord()->money;
    savedSpeedLevel = savedRecord()->speedUpgradeLevel;
  };

  // The purchase as the upgrade panel makes it.
  const float cost = upgrades.speedUpgradeCost();
  ASSERT_TRUE(inventory.hasEnoughMoney(cost));
  // Taken just before the purchase, so that the writes made while the fixture was set up do not
  // count.
  const std::uint64_t writesBefore = platform::FileWriter::current().writesDone();
  // Grouping holds back both the save and the announcement until the block ends. The money drops
  // first, yet the listener must already find speed level 2 in the file.
  Orvel::BaseDatabase::saveTogether([&] {
    inventory.decreaseMoney(cost);
    upgrades.upgradeSpeedLevel();
  });

  EXPECT_EQ(inventory.money(), 0.0f);
  EXPECT_EQ(record().speedUpgradeLevel, 2.0f);
  EXPECT_EQ(upgrades.speedUpgradeCost(), 250.0f);
  EXPECT_FLOAT_EQ(upgrades.maxHoldingTimeToExplode(), 3.7f);
  EXPECT_EQ(counter.heard, 1);
  // One save of the money and the level, then the announcement.
  EXPECT_EQ(platform::FileWriter::current().writesDone(), writesBefore + database->saveData().size());
  EXPECT_EQ(savedMoney, 0.0f);
  EXPECT_EQ(savedSpeedLevel, 2.0f);
  EXPECT_EQ(savedRecord()->speedUpgradeLevel, 2.0f);
  // The cooler is still at level 1 and costs 100, while the purchase left 0.
  EXPECT_FALSE(inventory.hasEnoughMoney(upgrades.coolerUpgradeCost()));
}

using UpgradeSystemConfigurationTest = EngineFixture;

TEST_F(UpgradeSystemConfigurationTest, ASystemWithoutItsDataIsAConfigurationError) {
  UpgradeSystem& upgrades = platform::SceneObject::create("Managers").addComponent<UpgradeSystem>();
  EXPECT_THROW((void)upgrades.speedUpgradeCost(), Orvel::ConfigurationError);
  DataSO record;
  upgrades.setDataSO(record);
  // The price needs only the record, whose default speed level is 1; the acceleration needs the
  // configuration too and still throws.
  EXPECT_EQ(upgrades.speedUpgradeCost(), 100.0f);
  EXPECT_THROW((void)upgrades.speedValue(), Orvel::ConfigurationError);
}

}  // namespace
