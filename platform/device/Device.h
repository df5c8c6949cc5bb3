#pragma once
// The device the game runs on: which kind of platform it is, what DeviceInfo says about it, the
// user's language, and the native bridges (Android's Java side, the iOS plugin). An engine module,
// so tests put in a fake platform with fake bridges:
//
//   auto& device = engine.addModule(std::make_unique<Device>(options));
//   device.setPlatform(DevicePlatform::Android);
//   device.setAndroidBridge(std::make_unique<FakeAndroidBridge>(30));
//
// Without such a set-up, Device::current() adds a module for the build's own platform, reading the
// system's information, with the desktop answers of both bridges and no vibration motor; a mobile
// backend replaces the bridge of its platform when it starts, the web backend the motor.

#include <memory>
#include <string>
#include <utility>

#include "platform/device/AndroidBridge.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/IosPlugin.h"
#include "platform/device/SystemLanguage.h"
#include "platform/device/Vibrator.h"
#include "platform/engine/EngineModule.h"

namespace platform {

class Engine;

enum class DevicePlatform { Desktop, Android, IPhone, Web };

/// "Desktop", "Android", "IPhone", "Web".
std::string toLogText(DevicePlatform platform);

struct DeviceOptions {
  /// The application key the unique identifier is derived from (32 hexadecimal digits). Another
  /// key gives every device another identifier, so it changes only with a new application.
  static constexpr const char* kDefaultApplicationKey = "a0fa503177e6410d8e60b39835deb5b3";

  /// The file system the information is read from; tests point it at a fake tree.
  std::string root = "/";
  std::string applicationKey = kDefaultApplicationKey;
  /// Where the language is read from; empty means this process's environment.
  SystemLanguage::Environment environment;
};

class Device : public EngineModule {
 public:
  /// Reads the information and the language now; the platform is the build's, the bridges give
  /// the desktop answers. Throws std::invalid_argument for a malformed application key.
  explicit Device(const DeviceOptions& options = {});

  /// The device of the running engine, added as above when it has none yet. Throws
  /// std::logic_error when no engine runs.
  static Device& current();
  /// The device of `engine`, added as above when it has none yet.
  static Device& of(Engine& engine);
  /// The platform this program was built for.
  static DevicePlatform buildPlatform();

  // ---- Platform --------------------------------------------------------------------------------

  DevicePlatform platform() const { return platform_; }
  void setPlatform(DevicePlatform platform) { platform_ = platform; }
  bool isAndroid() const { return platform_ == DevicePlatform::Android; }
  bool isIPhone() const { return platform_ == DevicePlatform::IPhone; }

  // ---- Information -----------------------------------------------------------------------------

  const DeviceInfo& info() const { return info_; }
  void setInfo(DeviceInfo info) { info_ = std::move(info); }
  /// The renderer backend tells what it renders with, once it has a graphics device.
  void setGraphicsInfo(GraphicsInfo graphics) { info_.graphics = std::move(graphics); }
  const SystemLanguage& language() const { return language_; }
  void setLanguage(SystemLanguage language) { language_ = std::move(language); }

  // ---- Accessibility ---------------------------------------------------------------------------

  /// The system's wish for less motion on screen (a browser's prefers-reduced-motion); the
  /// backend that can tell sets it, false elsewhere.
  bool prefersReducedMotion() const { return prefersReducedMotion_; }
  void setPrefersReducedMotion(bool reduced) { prefersReducedMotion_ = reduced; }

  // ---- Bridges ---------------------------------------------------------------------------------

  AndroidBridge& android() const { return *android_; }
  /// Null restores the desktop answer.
  void setAndroidBridge(std::unique_ptr<AndroidBridge> bridge);
  IosPlugin& ios() const { return *ios_; }
  /// Null restores the desktop answer.
  void setIosPlugin(std::unique_ptr<IosPlugin> plugin);
  /// The plain vibration motor (the browser's); the base class, which has none, by default.
  Vibrator& vibrator() const { return *vibrator_; }
  /// Null restores the device without a motor.
  void setVibrator(std::unique_ptr<Vibrator> vibrator);

 private:
  DevicePlatform platform_;
  DeviceInfo info_;
  SystemLanguage language_;
  std::unique_ptr<AndroidBridge> android_;
  std::unique_ptr<IosPlugin> ios_;
  std::unique_ptr<Vibrator> vibrator_;
  bool prefersReducedMotion_ = false;
};

}  // namespace platform
