#pragma once
// Between levels the player buys speed and cooler upgrades here: one button each, priced and
// tested against the money at every initial phase and after every purchase. Visible from the
// start of a level until the puzzle phase begins.

#include "framework/core/Event.h"
#include "game/flow/Events.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

class CoolerUpgradeButtonUI;
class InventoryManager;
class SpeedUpgradeButtonUI;
class UpgradeSystem;

class UpgradePanelUI : public platform::Component {
 public:
  void setButtons(SpeedUpgradeButtonUI& speed, CoolerUpgradeButtonUI& cooler) {
    _speedUpgrade = speed;
    _coolerUpgrade = cooler;
  }

  /// Bound to the two buttons' clicks.
  void onSpeedUpgradeButtonAction();
  void onCoolerUpgradeButtonAction();

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override { show(); }

 private:
  void show();
  void hide();
  void initialize();
  void executeSpeedOperations();
  void executeCoolerOperations();
  void upgradeSpeed(float cost);
  void upgradeCooler(float cost);
  /// Money changes from elsewhere do not re-test the buttons.
  void updateStates() {}
  /// The singletons, looked up again when the ones taken are gone (a new level's scene).
  bool haveSystems();

  void onGameStateChange(platform::Object* sender, Orvel::Event<Events::Payload::GAME_STATE_CHANGED>& event);
  void onUpgradePanel(platform::Object* sender, Orvel::Event<Events::Payload::HIDE_UPGRADE_PANEL>& event);
  void onPlayerCreated(platform::Object*, Orvel::Event<Events::Payload::PLAYER_CREATED>&) {}

  platform::Ref<SpeedUpgradeButtonUI> _speedUpgrade;
  platform::Ref<CoolerUpgradeButtonUI> _coolerUpgrade;
  platform::Ref<UpgradeSystem> _upgradeSystem;
  platform::Ref<InventoryManager> _inventoryManager;
};
