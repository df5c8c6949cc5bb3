#pragma once
// The player's reduced-motion switch, kept in the preferences store. With it on, camera shakes
// are a quarter as strong, camera flights ease in and out gently instead of setting off at speed,
// and blinking warnings pulse gently instead of going on and off. Until the player chooses, it follows the device's own
// preference (a browser's prefers-reduced-motion).
//
//   MotionSettings::setReducedMotion(toggle.isOn());                   // a settings toggle
//   Tween::shakePosition(camera, 0.3f, MotionSettings::shakeStrength(2.0f), ...);

#include "platform/tween/Ease.h"

namespace Orvel {

class MotionSettings {
 public:
  static constexpr const char* kReducedMotionKey = "Settings_ReducedMotion";
  /// What a shake keeps of its strength with reduced motion.
  static constexpr float kReducedShake = 0.25f;
  static constexpr float kReducedBlink = 0.7f;

  MotionSettings() = delete;

  /// The stored choice; the device's preference while there is none.
  static bool isReducedMotion();
  static void setReducedMotion(bool reduced);

  /// A shake's strength (world units or degrees) as the player wants it.
  static float shakeStrength(float strength);
  /// The ease of a timed camera flight as the player wants it: with reduced motion every flight
  /// eases in and out along a sine, whose top speed is about half a fast ease-out's.
  static platform::Ease flightEase(platform::Ease ease);
  /// The lowest opacity of a blinking warning: off (0), or with reduced motion kReducedBlink, so
  /// that it pulses instead of flashing.
  static float blinkFloor() { return isReducedMotion() ? kReducedBlink : 0.0f; }
};

}  // namespace Orvel
