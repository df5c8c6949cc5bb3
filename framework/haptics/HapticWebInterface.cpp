/*
 * Turns a feedback kind into a vibration pattern and plays it on the browser's motor. Both the
 * feedback call and the support query go through motor(), which gives a pointer only on the web
 * platform with a vibrator present.
 */
#include "framework/haptics/HapticWebInterface.h"

#include "framework/haptics/HapticFeedbackType.h"
#include "platform/device/Device.h"

namespace Orvel {
namespace {

platform::Vibrator* motor() {
  platform::Device& device = platform::Device::current();
  if (device.platform() != platform::DevicePlatform::Web) return nullptr;
  return device.vibrator().hasVibrator() ? &device.vibrator() : nullptr;
}

}  // namespace

// Values outside the enum reach the default branch just as Soft and Rigid do, so no range check is
// needed before the cast. The Error pattern is four pulses of 25 ms with three gaps of 75 ms, 325
// ms in all.
std::vector<int> HapticWebInterface::patternOf(int type) {
  switch (static_cast<HapticFeedbackType>(type)) {
    case HapticFeedbackType::FeedbackSelection: return {10};
    case HapticFeedbackType::FeedbackLight: return {15};
    case HapticFeedbackType::FeedbackMedium: return {25};
    case HapticFeedbackType::FeedbackHeavy: return {40};
    case HapticFeedbackType::FeedbackSuccess: return {25, 125, 25};
    case HapticFeedbackType::FeedbackWarning: return {25, 200, 25};
    case HapticFeedbackType::FeedbackError: return {25, 75, 25, 75, 25, 75, 25};
    default: return {};
  }
}

void HapticWebInterface::hapticFeedback(int type) {
  platform::Vibrator* vibrator = motor();
  if (!vibrator) return;
  // An empty pattern would stop a vibration still playing: a silent kind leaves it alone.
  if (const std::vector<int> pattern = patternOf(type); !pattern.empty()) vibrator->vibrate(pattern);
}

bool HapticWebInterface::hapticIsSupport() { return motor() != nullptr; }

}  // namespace Orvel
