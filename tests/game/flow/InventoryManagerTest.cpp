/*
 * Checks how InventoryManager keeps the player's money: what it can afford, how a change is saved
 * and then announced, and which amounts it refuses. The money lives in the save record, which the
 * tests set through record(), while savedRecord() gives what was written. The listener reads the
 * save at the moment it hears an announcement, so the order of saving and announcing can be
 * checked by comparing two lists. The last suite leaves the record out altogether.
 */
#include "game/flow/InventoryManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "SavedGameFixture.h"

namespace {

/// Hears "MONEY_CHANGED" and reads the save file at that moment.
class MoneyListener : public platform::Component {
 public:
  // Must be set before the first announcement, since calling an empty std::function throws.
  std::function<float()> readSavedMoney;
  std::vector<float> heard;
  std::vector<float> savedWhenHeard;

  void onMoneyChanged(platform::Object*, Orvel::Event<Events::Payload::MONEY_CHANGED>& e) {
    heard.push_back(e.data);
    savedWhenHeard.push_back(readSavedMoney());
  }

 protected:
  void onEnable() override { Orvel::OrvelExtensions::addListener(*this, Events::MONEY_CHANGED, handler()); }
  void onDisable() override { Orvel::OrvelExtensions::removeListener(*this, Events::MONEY_CHANGED, handler()); }

 private:
  Orvel::EventHandler<Events::Payload::MONEY_CHANGED> handler() {
    return Orvel::EventHandler<Events::Payload::MONEY_CHANGED>::bind(this, &MoneyListener::onMoneyChanged);
  }
};

class InventoryManagerTest : public SavedGameFixture {
 protected:
  // The members declared below are initialised before this body runs, so both components already
  // exist here.
  InventoryManagerTest() {
    inventory.setDataSO(record());
    listener.readSavedMoney = [this] { return savedRecord()->money; };
  }

  InventoryManager& inventory = platform::SceneObject::create("Managers").addComponent<InventoryManager>();
  MoneyListener& listener = platform::SceneObject::create("Wallet").addComponent<MoneyListener>();
};

TEST_F(InventoryManagerTest, AFreshGameStartsWithAThousand) {
  EXPECT_EQ(inventory.money(), 1000.0f);
  EXPECT_EQ(InventoryManager::instance(), &inventory);
}

TEST_F(InventoryManagerTest, EnoughMoneyIncludesTheExactAmount) {
  struct Case {
    float money;
    float cost;
    bool enough;
  };
  // The exact amount is enough, and a hundredth more is not. A cost that is not a number compares
  // false with everything, so it counts as too expensive.
  for (const Case& each : std::vector<Case>{{100, 100, true},
                                            {100, 99, true},
                                            {100, 100.01f, false},
                                            {0, 0, true},
                                            {0, 10, false},
                                            {1000, std::nanf(""), false}}) {
    // Written straight into the record, so nothing is saved or announced between the cases.
    record().money = each.money;
    EXPECT_EQ(inventory.hasEnoughMoney(each.cost), each.enough) << each.money << " for " << each.cost;
  }
}

TEST_F(InventoryManagerTest, EveryChangeIsSavedBeforeItIsAnnounced) {
  inventory.increaseMoney(2000.0f);
  inventory.decreaseMoney(460.0f);
  EXPECT_EQ(inventory.money(), 2540.0f);
  // 1000 + 2000 gives 3000, then 3000 - 460 gives 2540. The announcement carries the new total,
  // not the amount of the change.
  EXPECT_EQ(listener.heard, (std::vector<float>{3000.0f, 2540.0f}));
  EXPECT_EQ(listener.savedWhenHeard, listener.heard);
  EXPECT_EQ(savedRecord()->money, 2540.0f);
}

TEST_F(InventoryManagerTest, SpendingMoreThanThereIsLeavesNothingNotADebt) {
  record().money = 300.0f;
  inventory.decreaseMoney(1060.0f);
  // 300 - 1060 would be -760. The total stops at zero, and that zero is what is announced and
  // saved.
  EXPECT_EQ(inventory.money(), 0.0f);
  EXPECT_EQ(listener.heard, (std::vector<float>{0.0f}));
  EXPECT_EQ(savedRecord()->money, 0.0f);
}

TEST_F(InventoryManagerTest, AnAmountThatIsNegativeOrNotANumberIsRefusedAndChangesNothing) {
  for (const float amount : {-100.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
    platform::LogCapture log;
    inventory.increaseMoney(amount);
    inventory.decreaseMoney(amount);
    // Two errors, one from each of the two calls.
    EXPECT_EQ(log.count(platform::LogLevel::Error), 2u) << amount;
    EXPECT_TRUE(log.contains("[InventoryManager::increaseMoney] Refused the amount")) << amount;
  }
  EXPECT_EQ(inventory.money(), 1000.0f);
  EXPECT_EQ(savedRecord()->money, 1000.0f);
  EXPECT_TRUE(listener.heard.empty());
}

TEST_F(InventoryManagerTest, WithoutADatabaseTheChangeIsLoggedAsNotSaved) {
  platform::Object::destroyImmediate(database->sceneObject());
  listener.readSavedMoney = [] { return 0.0f; };
  platform::LogCapture log;
  inventory.increaseMoney(500.0f);
  EXPECT_EQ(inventory.money(), 1500.0f);
  EXPECT_TRUE(log.contains("[InventoryManager::increaseMoney] There is no save database: the money is not saved"));
  // A failed save does not hold the change back: the money still grows and is still announced.
  EXPECT_EQ(listener.heard, (std::vector<float>{1500.0f}));
}

using InventoryManagerConfigurationTest = EngineFixture;

TEST_F(InventoryManagerConfigurationTest, AManagerWithoutItsRecordIsAConfigurationError) {
  InventoryManager& inventory = platform::SceneObject::create("Managers").addComponent<InventoryManager>();
  // Reading throws as well as changing, so a forgotten record can't pass for an empty purse.
  EXPECT_THROW((void)inventory.money(), Orvel::ConfigurationError);
  EXPECT_THROW(inventory.increaseMoney(1.0f), Orvel::ConfigurationError);
}

}  // namespace
