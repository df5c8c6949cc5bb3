#include "game/ui/SettingsTogglesUI.h"

#include "framework/audio/SoundSettings.h"
#include "framework/cameras/MotionSettings.h"
#include "framework/haptics/VibrationSettings.h"

void SettingsTogglesUI::setToggles(platform::Toggle& sound, platform::Toggle& vibration) {
  _soundToggle = &sound;
  _vibrationToggle = &vibration;
  sound.onValueChanged().addListener([this](bool on) { Orvel::SoundSettings::setSoundOn(*this, on); }, this);
  vibration.onValueChanged().addListener([](bool on) { Orvel::VibrationSettings::setVibrationOn(on); }, this);
}

void SettingsTogglesUI::setMotionToggle(platform::Toggle& reducedMotion) {
  _motionToggle = &reducedMotion;
  reducedMotion.onValueChanged().addListener([](bool on) { Orvel::MotionSettings::setReducedMotion(on); }, this);
}

void SettingsTogglesUI::start() {
  // Without notifying: showing the stored choice is not a new choice.
  if (platform::Toggle* sound = _soundToggle.get()) sound->setIsOnWithoutNotify(Orvel::SoundSettings::isSoundOn());
  if (platform::Toggle* vibration = _vibrationToggle.get()) {
    vibration->setIsOnWithoutNotify(Orvel::VibrationSettings::isVibrationOn());
  }
  if (platform::Toggle* motion = _motionToggle.get()) motion->setIsOnWithoutNotify(Orvel::MotionSettings::isReducedMotion());
}
