#pragma once
// The thin entry the haptic manager calls on Android: feedback by kind number, and whether the
// device has a vibrator.

#include "framework/haptics/AndroidVibrationEngine.h"
#include "platform/device/AndroidBridge.h"

namespace Orvel {

class HapticAndroidInterface {
 public:
  explicit HapticAndroidInterface(platform::AndroidBridge& bridge) : _engine(bridge) {}

  void hapticFeedback(int type) { _engine.feedback(static_cast<HapticFeedbackType>(type)); }
  bool hapticIsSupport() { return _engine.hasVibrator(); }
  AndroidVibrationEngine& engine() { return _engine; }

 private:
  AndroidVibrationEngine _engine;
};

}  // namespace Orvel
