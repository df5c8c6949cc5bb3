#include "platform/device/Device.h"

#include <utility>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "platform/device/DesktopAndroidBridge.h"
#include "platform/device/DesktopIosPlugin.h"
#include "platform/device/DeviceInfoReader.h"
#include "platform/engine/Engine.h"

namespace platform {

std::string toLogText(DevicePlatform platform) {
  switch (platform) {
    case DevicePlatform::Desktop:
      return "Desktop";
    case DevicePlatform::Android:
      return "Android";
    case DevicePlatform::IPhone:
      return "IPhone";
    case DevicePlatform::Web:
      return "Web";
  }
  // Reached only by a value outside the four enumerators.
  return "Desktop";
}

Device::Device(const DeviceOptions& options)
    : platform_(buildPlatform()),
      info_(DeviceInfoReader(options.root, options.applicationKey).read()),
      language_(options.environment ? SystemLanguage::fromEnvironment(options.environment)
                                    : SystemLanguage::fromProcessEnvironment()),
      android_(std::make_unique<DesktopAndroidBridge>()),
      ios_(std::make_unique<DesktopIosPlugin>()),
      vibrator_(std::make_unique<Vibrator>()) {}

Device& Device::current() { return of(Engine::current()); }

Device& Device::of(Engine& engine) {
  // Looking up first keeps a Device that was added earlier, with its fake or native bridges; a
  // default one is created only when none exists.
  if (Device* device = engine.module<Device>()) return *device;
  return engine.addModule(std::make_unique<Device>());
}

DevicePlatform Device::buildPlatform() {
#if defined(__EMSCRIPTEN__)
  return DevicePlatform::Web;
#elif defined(__ANDROID__)
  return DevicePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  // macOS defines __APPLE__ too, so TARGET_OS_IPHONE decides; without TargetConditionals.h it
  // would count as 0 and select Desktop.
  return DevicePlatform::IPhone;
#else
  return DevicePlatform::Desktop;
#endif
}

// Replacing the bridge destroys the previous one, so a reference obtained earlier from android()
// must not be used afterwards.
void Device::setAndroidBridge(std::unique_ptr<AndroidBridge> bridge) {
  android_ = bridge ? std::move(bridge) : std::make_unique<DesktopAndroidBridge>();
}

void Device::setIosPlugin(std::unique_ptr<IosPlugin> plugin) {
  ios_ = plugin ? std::move(plugin) : std::make_unique<DesktopIosPlugin>();
}

void Device::setVibrator(std::unique_ptr<Vibrator> vibrator) {
  vibrator_ = vibrator ? std::move(vibrator) : std::make_unique<Vibrator>();
}

}  // namespace platform
