#pragma once
// The game screen's sound, vibration and reduced-motion switches. They show the player's stored
// choices when the screen starts, and a flip stores the new choice and applies it at once (sound
// through the settings event the audio manager hears, vibration on the haptic manager, motion to
// the next shake, flight and warning). The motion switch belongs to the start screen: it goes
// with the upgrades when the puzzle begins and comes back with them at the next level's start.
//
//   auto& settings = screen.addComponent<SettingsTogglesUI>();
//   settings.setToggles(soundToggle, vibrationToggle);
//   settings.setMotionToggle(motionToggle);   // on: reduced motion

#include "framework/core/Event.h"
#include "game/flow/Events.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Toggle.h"

class SettingsTogglesUI : public platform::Component {
 public:
  void setToggles(platform::Toggle& sound, platform::Toggle& vibration);
  void setMotionToggle(platform::Toggle& reducedMotion);

  platform::Toggle* soundToggle() const { return _soundToggle.get(); }
  platform::Toggle* vibrationToggle() const { return _vibrationToggle.get(); }
  platform::Toggle* motionToggle() const { return _motionToggle.get(); }

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  void onGameStateChange(platform::Object* sender, Orvel::Event<Events::Payload::GAME_STATE_CHANGED>& event);
  void onUpgradePanel(platform::Object* sender, Orvel::Event<Events::Payload::HIDE_UPGRADE_PANEL>& event);
  void showMotionToggle(bool shown);

  platform::Ref<platform::Toggle> _soundToggle;
  platform::Ref<platform::Toggle> _vibrationToggle;
  platform::Ref<platform::Toggle> _motionToggle;
};
