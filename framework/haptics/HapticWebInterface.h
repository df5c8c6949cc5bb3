#pragma once
// Haptic feedback in a browser, through the running device's vibration motor (the page's
// vibration call). A browser has no strengths, only lengths, so the kinds follow Android's: the
// one-shots of Light, Medium, Heavy and Selection become shorter or longer pulses, the waveforms
// of Success, Warning and Error their on and off times; Soft and Rigid, silent on Android, stay
// silent. Off the web, or where the browser has no motor, nothing happens and the support query
// answers false.

#include <vector>

namespace Orvel {

class HapticWebInterface {
 public:
  HapticWebInterface() = delete;

  /// `type` is a HapticFeedbackType value, 0 to 8; any other does nothing.
  static void hapticFeedback(int type);
  static bool hapticIsSupport();
  /// Milliseconds on, off, on, ... for a type; empty for the silent ones and unknown values.
  static std::vector<int> patternOf(int type);
};

}  // namespace Orvel
