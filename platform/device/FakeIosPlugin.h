#pragma once
// An iOS plugin for tests: it records every entry point called, in order ("hapticFeedback(3)",
// "hapticIsSupport", "deviceLanguageCode"), and answers as a device with the given language,
// country and haptic support would.

#include <string>
#include <utility>
#include <vector>

#include "platform/device/IosPlugin.h"

namespace platform {

class FakeIosPlugin : public IosPlugin {
 public:
  explicit FakeIosPlugin(std::string languageCode = "en", std::string countryCode = "US",
                         bool hapticsSupported = true);

  /// The entry points called so far, in order.
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  /// Whether the plugin's haptic engine is switched on (it starts off).
  bool hapticEnabled() const { return hapticEnabled_; }
  /// Makes the code queries fail with `error`, as a plugin that cannot read the locale would;
  /// an empty error makes them answer again.
  void failLocale(std::string error) { localeError_ = std::move(error); }

  bool isAvailable() const override { return true; }
  void hapticFeedback(int type) override;
  bool hapticIsSupport() override;
  void hapticEnable() override;
  void hapticDisable() override;
  BridgeResult<std::string> deviceLanguageCode() override;
  BridgeResult<std::string> deviceCountryCode() override;
  BridgeResult<std::string> deviceLanguageCountryCode() override;

 private:
  BridgeResult<std::string> localeAnswer(std::string value) const;

  std::string languageCode_;
  std::string countryCode_;
  bool hapticsSupported_;
  bool hapticEnabled_ = false;
  std::string localeError_;
  std::vector<std::string> calls_;
};

}  // namespace platform
