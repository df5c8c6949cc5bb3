/*
 * Ties the toggles to the stored settings in both directions: the listeners write a player's
 * change to the settings, and start copies the stored values into the toggles. Apart from that,
 * two game events, heard only while the component is enabled, decide when the reduced motion
 * toggle is visible.
 */
#include "game/ui/SettingsTogglesUI.h"

#include "framework/audio/SoundSettings.h"
#include "framework/cameras/MotionSettings.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/haptics/VibrationSettings.h"
#include "game/flow/GameStateSO.h"

using Orvel::EventHandler;
using Orvel::OrvelExtensions;

void SettingsTogglesUI::setToggles(platform::Toggle& sound, platform::Toggle& vibration) {
  _soundToggle = &sound;
  _vibrationToggle = &vibration;
  sound.onValueChanged().addListener([this](bool on) { Orvel::SoundSettings::setSoundOn(*this, on); }, this);
  vibration.onValueChanged().addListener([](bool on) { Orvel::VibrationSettings::setVibrationOn(on); }, this);
}

void SettingsTogglesUI::setMotionToggle(platform::Toggle& reducedMotion) {
  // This toggle is optional: start and showMotionToggle both check for it, so a screen without one
  // can leave this call out.
  _motionToggle = &reducedMotion;
  reducedMotion.onValueChanged().addListener([](bool on) { Orvel::MotionSettings::setReducedMotion(on); }, this);
}

void SettingsTogglesUI::onEnable() {
  OrvelExtensions::addListener(
      *this, Events::GAME_STATE_CHANGED,
      EventHandler<Events::Payload::GAME_STATE_CHANGED>::bind(this, &SettingsTogglesUI::onGameStateChange));
  OrvelExtensions::addListener(
      *this, Events::HIDE_UPGRADE_PANEL,
      EventHandler<Events::Payload::HIDE_UPGRADE_PANEL>::bind(this, &SettingsTogglesUI::onUpgradePanel));
}

void SettingsTogglesUI::onDisable() {
  // The handler is bound anew here, so it has to name the same object and method as in onEnable to
  // match the one added there.
  OrvelExtensions::removeListener(
      *this, Events::GAME_STATE_CHANGED,
      EventHandler<Events::Payload::GAME_STATE_CHANGED>::bind(this, &SettingsTogglesUI::onGameStateChange));
  OrvelExtensions::removeListener(
      *this, Events::HIDE_UPGRADE_PANEL,
      EventHandler<Events::Payload::HIDE_UPGRADE_PANEL>::bind(this, &SettingsTogglesUI::onUpgradePanel));
}

void SettingsTogglesUI::onGameStateChange(platform::Object*, Orvel::Event<Events::Payload::GAME_STATE_CHANGED>& event) {
  // Other phases leave the toggle as it is: once the panel event has hidden it, it stays hidden
  // until the initial phase comes round again.
  if (event.data && event.data->gamePhase == GamePhase::InitialPhase) showMotionToggle(true);
}

void SettingsTogglesUI::onUpgradePanel(platform::Object*, Orvel::Event<Events::Payload::HIDE_UPGRADE_PANEL>&) {
  showMotionToggle(false);
}

void SettingsTogglesUI::showMotionToggle(bool shown) {
  if (platform::Toggle* motion = _motionToggle.get()) motion->sceneObject().setActive(shown);
}

// The toggles have to be set before this runs, since nothing later copies the settings into them;
// one handed over afterwards would keep the state it was built with.
void SettingsTogglesUI::start() {
  // Without notifying: showing the stored choice is not a new choice.
  if (platform::Toggle* sound = _soundToggle.get()) sound->setIsOnWithoutNotify(Orvel::SoundSettings::isSoundOn());
  if (platform::Toggle* vibration = _vibrationToggle.get()) {
    vibration->setIsOnWithoutNotify(Orvel::VibrationSettings::isVibrationOn());
  }
  if (platform::Toggle* motion = _motionToggle.get()) motion->setIsOnWithoutNotify(Orvel::MotionSettings::isReducedMotion());
}
