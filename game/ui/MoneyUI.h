#pragma once
// The money readout: the player's money in its plain float text, refreshed when it starts, when
// the money changes and when a level loads.

#include "framework/core/Event.h"
#include "game/flow/Events.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

class MoneyUI : public platform::Component {
 public:
  void setMoneyText(platform::Text& text) { _moneyText = text; }

  /// The text ← the inventory's money; nothing without an inventory manager (its lookup logs).
  /// Called `update` in the design; renamed so it is not the engine's per-frame hook.
  void refresh();

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override { refresh(); }

  platform::Ref<platform::Text> _moneyText;

 private:
  void onMoneyChange(platform::Object* sender, Orvel::Event<Events::Payload::MONEY_CHANGED>& event);
  void onLevelLoad(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_LOADED>& event);
};
