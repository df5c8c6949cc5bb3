#pragma once
// The iOS haptic plugin's entry points, reached through the running device's plugin. Off iOS the
// four operations do nothing and the support query answers false.

namespace Orvel {

class HapticIOSInterface {
 public:
  HapticIOSInterface() = delete;

  /// `type` is a HapticFeedbackType value, 0 to 8.
  static void hapticFeedback(int type);
  static bool hapticIsSupport();
  static void hapticEnable();
  static void hapticDisable();
};

}  // namespace Orvel
