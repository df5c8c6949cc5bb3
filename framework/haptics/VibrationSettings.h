#pragma once
// The player's vibration switch, kept in the preferences store and applied to the haptic
// manager's `isActive`. Vibration is on until the player switches it off.
//
//   VibrationSettings::setVibrationOn(toggle.isOn());   // a settings toggle
//   VibrationSettings::apply();                         // at start: the stored choice

namespace Orvel {

class VibrationSettings {
 public:
  static constexpr const char* kVibrationKey = "Settings_VibrationOn";

  VibrationSettings() = delete;

  static bool isVibrationOn();
  /// Stores the choice and applies it.
  static void setVibrationOn(bool vibrationOn);
  /// Applies the stored choice to the haptic manager, when there is one.
  static void apply();
};

}  // namespace Orvel
