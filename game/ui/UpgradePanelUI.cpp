/*
 * Keeps two upgrade buttons in step with the upgrade levels and the player's money, and carries
 * out the purchases. While enabled it is driven by events: the initial phase fetches the
 * singletons, shows the buttons and refreshes them, and the hide event switches them off. A click
 * tests the money, pays and raises the level in one save, then refreshes both buttons. Refreshes
 * and clicks pass through haveSystems before they use either singleton.
 */
#include "game/ui/UpgradePanelUI.h"

#include "framework/core/OrvelExtensions.h"
#include "framework/persistence/BaseDatabase.h"
#include "game/audio/AudioPlayer.h"
#include "game/flow/GameStateSO.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/UpgradeSystem.h"
#include "game/ui/CoolerUpgradeButtonUI.h"
#include "game/ui/SpeedUpgradeButtonUI.h"
#include "platform/log/Log.h"

using Orvel::EventHandler;
using Orvel::OrvelExtensions;

namespace {

void setObjectActive(const platform::Component* widget, bool active) {
  if (widget) widget->sceneObject().setActive(active);
}

}  // namespace

void UpgradePanelUI::onEnable() {
  OrvelExtensions::addListener(
      *this, Events::GAME_STATE_CHANGED,
      EventHandler<Events::Payload::GAME_STATE_CHANGED>::bind(this, &UpgradePanelUI::onGameStateChange));
  OrvelExtensions::addListener(
      *this, Events::HIDE_UPGRADE_PANEL,
      EventHandler<Events::Payload::HIDE_UPGRADE_PANEL>::bind(this, &UpgradePanelUI::onUpgradePanel));
  OrvelExtensions::addListener(
      *this, Events::PLAYER_CREATED, EventHandler<Events::Payload::PLAYER_CREATED>::bind(this, &UpgradePanelUI::onPlayerCreated));
}

// Has to name the same pairs of event and method as onEnable; a listener added there needs its
// counterpart here.
void UpgradePanelUI::onDisable() {
  OrvelExtensions::removeListener(
      *this, Events::GAME_STATE_CHANGED,
      EventHandler<Events::Payload::GAME_STATE_CHANGED>::bind(this, &UpgradePanelUI::onGameStateChange));
  OrvelExtensions::removeListener(
      *this, Events::HIDE_UPGRADE_PANEL,
      EventHandler<Events::Payload::HIDE_UPGRADE_PANEL>::bind(this, &UpgradePanelUI::onUpgradePanel));
  OrvelExtensions::removeListener(
      *this, Events::PLAYER_CREATED, EventHandler<Events::Payload::PLAYER_CREATED>::bind(this, &UpgradePanelUI::onPlayerCreated));
}

// Events without data and phases other than the initial one change nothing; hiding has its own
// event.
void UpgradePanelUI::onGameStateChange(platform::Object*, Orvel::Event<Events::Payload::GAME_STATE_CHANGED>& event) {
  if (event.data && event.data->gamePhase == GamePhase::InitialPhase) initialize();
}

void UpgradePanelUI::onUpgradePanel(platform::Object*, Orvel::Event<Events::Payload::HIDE_UPGRADE_PANEL>&) { hide(); }

void UpgradePanelUI::show() {
  setObjectActive(_speedUpgrade.get(), true);
  setObjectActive(_coolerUpgrade.get(), true);
}

void UpgradePanelUI::hide() {
  setObjectActive(_speedUpgrade.get(), false);
  setObjectActive(_coolerUpgrade.get(), false);
}

// Looks up only a reference that is empty; false means that at least one lookup still gave null.
bool UpgradePanelUI::haveSystems() {
  if (!_upgradeSystem) _upgradeSystem = UpgradeSystem::instance();
  if (!_inventoryManager) _inventoryManager = InventoryManager::instance();
  return _upgradeSystem && _inventoryManager;
}

// Replaces both references even when they are still set, unlike haveSystems. Without the systems
// the buttons still appear, but their readouts are left as they were.
void UpgradePanelUI::initialize() {
  _upgradeSystem = UpgradeSystem::instance();
  _inventoryManager = InventoryManager::instance();
  show();
  executeSpeedOperations();
  executeCoolerOperations();
}

void UpgradePanelUI::executeSpeedOperations() {
  if (!haveSystems() || !_speedUpgrade) return;
  const float cost = _upgradeSystem->speedUpgradeCost();
  _speedUpgrade->updateCostText(cost);
  _speedUpgrade->updateValueText(_upgradeSystem->speedValue());
  _speedUpgrade->interactableState(_inventoryManager->hasEnoughMoney(cost));
}

void UpgradePanelUI::executeCoolerOperations() {
  if (!haveSystems() || !_coolerUpgrade) return;
  const float cost = _upgradeSystem->coolerUpgradeCost();
  _coolerUpgrade->updateCostText(cost);
  _coolerUpgrade->updateValueText(_upgradeSystem->coolerValue());
  _coolerUpgrade->interactableState(_inventoryManager->hasEnoughMoney(cost));
}

// Tests the money again at the click, since it may have changed after the last refresh: a button
// enabled with 50 at a price of 40 stays enabled when the money falls to 30, and the click then
// only greys it out.
void UpgradePanelUI::onSpeedUpgradeButtonAction() {
  if (!haveSystems()) {
    platform::Log::error("[UpgradePanelUI::onSpeedUpgradeButtonAction] No UpgradeSystem or InventoryManager");
    return;
  }
  const float cost = _upgradeSystem->speedUpgradeCost();
  if (_inventoryManager->hasEnoughMoney(cost)) {
    upgradeSpeed(cost);
  } else if (_speedUpgrade) {
    _speedUpgrade->interactableState(false);
  }
}

void UpgradePanelUI::onCoolerUpgradeButtonAction() {
  if (!haveSystems()) {
    platform::Log::error("[UpgradePanelUI::onCoolerUpgradeButtonAction] No UpgradeSystem or InventoryManager");
    return;
  }
  const float cost = _upgradeSystem->coolerUpgradeCost();
  if (_inventoryManager->hasEnoughMoney(cost)) {
    upgradeCooler(cost);
  } else if (_coolerUpgrade) {
    _coolerUpgrade->interactableState(false);
  }
}

// The cost is the price the caller has just tested, read before the level rises, so the amount
// tested is the amount taken.
void UpgradePanelUI::upgradeSpeed(float cost) {
  // The money and the upgrade in one write: a crash between two saves would spend the one and lose the other.
  Orvel::BaseDatabase::saveTogether([&] {
    _inventoryManager->decreaseMoney(cost);
    AudioPlayer::PlaySFX(AudioFX::Purchase);
    _upgradeSystem->upgradeSpeedLevel();
  });
  // Both buttons draw on the same money: with 100 and prices of 60 and 70, buying speed leaves 40,
  // so the cooler button has to grey out too.
  executeSpeedOperations();
  executeCoolerOperations();
}

void UpgradePanelUI::upgradeCooler(float cost) {
  Orvel::BaseDatabase::saveTogether([&] {
    _inventoryManager->decreaseMoney(cost);
    AudioPlayer::PlaySFX(AudioFX::Purchase);
    _upgradeSystem->upgradeCoolerLevel();
  });
  executeSpeedOperations();
  executeCoolerOperations();
}
