/*
 * Sends each feedback to the bridge of the running platform and plays timed series as coroutines.
 * The static forms forward to the singleton's instance. Repeat, custom and endless series have a
 * handle each, so one of each sort can run at the same time, while a new one replaces only its own
 * sort. All of them end in feedback(), which checks the active flag every time: muting silences a
 * series without stopping it, and it is felt again if unmuted before its end.
 */
#include "framework/haptics/HapticManager.h"

#include <string>
#include <utility>

#include "framework/core/ConfigurationError.h"
#include "framework/haptics/HapticIOSInterface.h"
#include "framework/haptics/HapticWebInterface.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace Orvel {

HapticManager::~HapticManager() = default;

// Static forms --------------------------------------------------------------------------------------

void HapticManager::Feedback(HapticFeedbackType type) {
  if (HapticManager* manager = instance()) manager->feedback(type);
}

void HapticManager::Repeat(HapticFeedbackType type, float count, float interval) {
  if (HapticManager* manager = instance()) manager->repeat(type, count, interval);
}

void HapticManager::CreateCustom(const std::vector<HapticFeedbackType>& types, const std::vector<float>& intervals) {
  if (HapticManager* manager = instance()) manager->createCustom(types, intervals);
}

void HapticManager::StartHaptic(HapticFeedbackType type, float interval) {
  if (HapticManager* manager = instance()) manager->startHaptic(type, interval);
}

void HapticManager::StopHaptic() {
  if (HapticManager* manager = instance()) manager->stopHaptic();
}

// Instance forms ------------------------------------------------------------------------------------

void HapticManager::feedback(HapticFeedbackType type) {
  if (!_isActive) return;
  platform::Device& device = platform::Device::current();
  if (device.isAndroid()) {
    android().hapticFeedback(static_cast<int>(type));
  } else if (device.isIPhone()) {
    HapticIOSInterface::hapticFeedback(static_cast<int>(type));
  } else if (device.platform() == platform::DevicePlatform::Web) {
    HapticWebInterface::hapticFeedback(static_cast<int>(type));
  }
}

void HapticManager::repeat(HapticFeedbackType type, float count, float interval) {
  // The old routine has to stop before its handle is overwritten; otherwise it would run on beside
  // the new one with no handle left to stop it.
  if (_repeatRoutine) stopRoutine(_repeatRoutine);
  _repeatRoutine = startRoutine(repeatRoutine(type, count, checkedInterval(interval, "repeat")));
}

void HapticManager::createCustom(const std::vector<HapticFeedbackType>& types, const std::vector<float>& intervals) {
  // Checked before the running sequence is touched. customRoutine relies on equal lengths, as it
  // indexes the intervals by the positions of the types.
  if (types.size() != intervals.size()) {
    throw ConfigurationError("[HapticManageR::createCustom] type and interval list length is not equal!");
  }
  if (_customRoutine) stopRoutine(_customRoutine);
  _customRoutine = startRoutine(customRoutine(types, intervals));
}

void HapticManager::startHaptic(HapticFeedbackType type, float interval) {
  if (_hapticRoutine) stopRoutine(_hapticRoutine);
  _hapticRoutine = startRoutine(endlessRoutine(type, checkedInterval(interval, "startHaptic")));
}

// Ends the endless routine only; a repeat or a custom sequence goes on.
void HapticManager::stopHaptic() {
  // The handle stays: a second stop is harmless.
  if (_hapticRoutine) stopRoutine(_hapticRoutine);
}

bool HapticManager::isSupport() {
  platform::Device& device = platform::Device::current();
  if (device.isAndroid()) return android().hapticIsSupport();
  if (device.isIPhone()) return HapticIOSInterface::hapticIsSupport();
  // Reached by every platform other than Android and iPhone; the web interface itself answers
  // false off the web.
  return HapticWebInterface::hapticIsSupport();
}

void HapticManager::enable() {
  // Android's vibrator needs no switching; the iOS plugin has an engine to start.
  if (platform::Device::current().isIPhone()) HapticIOSInterface::hapticEnable();
}

// Leaves _isActive alone, so running routines go on calling the plugin. Muting is done with
// setIsActive.
void HapticManager::disable() {
  if (platform::Device::current().isIPhone()) HapticIOSInterface::hapticDisable();
}

// Routines ------------------------------------------------------------------------------------------

platform::Routine HapticManager::repeatRoutine(HapticFeedbackType type, float count, float interval) {
  // With a count of 3 and an interval of 0.2 the feedbacks come at about 0.2, 0.4 and 0.6 seconds,
  // and the routine ends after one more wait at 0.8. A count of zero or less waits once and gives
  // none.
  co_await platform::waitForSeconds(interval);
  // Compared as floats: a count of 2.5 gives three feedbacks.
  for (float i = 0.0f; i < count; i += 1.0f) {
    feedback(type);
    co_await platform::waitForSeconds(interval);
  }
}

// The lists are taken by value because the coroutine outlives the createCustom call: references to
// the caller's vectors could dangle after the first wait. Intervals of 0.1 and 0.3 put the
// feedbacks at about 0.1 and 0.4 seconds.
platform::Routine HapticManager::customRoutine(std::vector<HapticFeedbackType> types, std::vector<float> intervals) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    co_await platform::waitForSeconds(intervals[i]);
    feedback(types[i]);
  }
}

platform::Routine HapticManager::endlessRoutine(HapticFeedbackType type, float interval) {
  co_await platform::waitForSeconds(interval);
  // The loop has no end of its own and runs until its handle is stopped. The wait inside it hands
  // control back to the engine; without it the loop would never return.
  for (;;) {
    feedback(type);
    co_await platform::waitForSeconds(interval);
  }
}

// Called only behind an isAndroid check, so the Java bridge is not requested on other platforms.
// The object is reused until onDestroy resets it.
HapticAndroidInterface& HapticManager::android() {
  if (!_android) _android = std::make_unique<HapticAndroidInterface>(platform::Device::current().android());
  return *_android;
}

float HapticManager::checkedInterval(float interval, const char* method) {
  // An interval of 0.05 passes unchanged, while 0.01 is logged and raised to 0.05. A NaN fails the
  // comparison and gets the minimum as well.
  if (interval >= kMinimumInterval) return interval;
  platform::Log::warning(std::string("[HapticManager::") + method + "] interval {0} s is below {1} s; {1} s is used",
                         interval, kMinimumInterval);
  return kMinimumInterval;
}

}  // namespace Orvel
