/*
 * Keeps the money text in step with the inventory. Both event handlers ignore their payload and
 * call `refresh`, which reads the current amount again, so the order or number of events does not
 * matter.
 */
#include "game/ui/MoneyUI.h"

#include "framework/core/OrvelExtensions.h"
#include "game/flow/InventoryManager.h"
#include "game/ui/NumberText.h"

using Orvel::EventHandler;
using Orvel::OrvelExtensions;

void MoneyUI::onEnable() {
  OrvelExtensions::addListener(*this, Events::MONEY_CHANGED,
                               EventHandler<Events::Payload::MONEY_CHANGED>::bind(this, &MoneyUI::onMoneyChange));
  OrvelExtensions::addListener(*this, Events::LEVEL_LOADED,
                               EventHandler<Events::Payload::LEVEL_LOADED>::bind(this, &MoneyUI::onLevelLoad));
}

void MoneyUI::onDisable() {
  // Names the same event, object and method as the registration in `onEnable`; change the two
  // together.
  OrvelExtensions::removeListener(*this, Events::MONEY_CHANGED,
                                  EventHandler<Events::Payload::MONEY_CHANGED>::bind(this, &MoneyUI::onMoneyChange));
  OrvelExtensions::removeListener(*this, Events::LEVEL_LOADED,
                                  EventHandler<Events::Payload::LEVEL_LOADED>::bind(this, &MoneyUI::onLevelLoad));
}

void MoneyUI::refresh() {
  InventoryManager* inventory = InventoryManager::instance();
  // Seven significant digits at most: 12345678 shows as "1.234568E+07".
  if (inventory && _moneyText) _moneyText->setText(NumberText::defaultText(inventory->money()));
}

void MoneyUI::onMoneyChange(platform::Object*, Orvel::Event<Events::Payload::MONEY_CHANGED>&) { refresh(); }

void MoneyUI::onLevelLoad(platform::Object*, Orvel::Event<Events::Payload::LEVEL_LOADED>&) { refresh(); }
