/*
 * Forwards haptic calls to the iOS plugin of the current device. Each entry asks plugin() afresh,
 * so the device check is made per call, and a null answer turns it into a no-op or false.
 */
#include "framework/haptics/HapticIOSInterface.h"

#include "platform/device/Device.h"

namespace Orvel {
namespace {

platform::IosPlugin* plugin() {
  platform::Device& device = platform::Device::current();
  return device.isIPhone() ? &device.ios() : nullptr;
}

}  // namespace

void HapticIOSInterface::hapticFeedback(int type) {
  if (platform::IosPlugin* ios = plugin()) ios->hapticFeedback(type);
}

bool HapticIOSInterface::hapticIsSupport() {
  platform::IosPlugin* ios = plugin();
  return ios && ios->hapticIsSupport();
}

void HapticIOSInterface::hapticEnable() {
  if (platform::IosPlugin* ios = plugin()) ios->hapticEnable();
}

void HapticIOSInterface::hapticDisable() {
  if (platform::IosPlugin* ios = plugin()) ios->hapticDisable();
}

}  // namespace Orvel
