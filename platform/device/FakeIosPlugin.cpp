/*
 * Stands in for the native plugin with fixed answers chosen at construction. Each entry point adds
 * its name to one shared list before it does anything else, so the list shows the order across
 * haptic and locale calls.
 */
#include "platform/device/FakeIosPlugin.h"

#include <string>
#include <utility>

namespace platform {

FakeIosPlugin::FakeIosPlugin(std::string languageCode, std::string countryCode,
                             bool hapticsSupported)
    : languageCode_(std::move(languageCode)),
      countryCode_(std::move(countryCode)),
      hapticsSupported_(hapticsSupported) {}

void FakeIosPlugin::hapticFeedback(int type) {
  calls_.push_back("hapticFeedback(" + std::to_string(type) + ")");
}

bool FakeIosPlugin::hapticIsSupport() {
  calls_.push_back("hapticIsSupport");
  return hapticsSupported_;
}

void FakeIosPlugin::hapticEnable() {
  calls_.push_back("hapticEnable");
  // Enabling has no effect on a device without haptics: the flag stays false, though the call is
  // still recorded.
  hapticEnabled_ = hapticsSupported_;
}

void FakeIosPlugin::hapticDisable() {
  calls_.push_back("hapticDisable");
  hapticEnabled_ = false;
}

BridgeResult<std::string> FakeIosPlugin::deviceLanguageCode() {
  calls_.push_back("deviceLanguageCode");
  return localeAnswer(languageCode_);
}

BridgeResult<std::string> FakeIosPlugin::deviceCountryCode() {
  calls_.push_back("deviceCountryCode");
  return localeAnswer(countryCode_);
}

BridgeResult<std::string> FakeIosPlugin::deviceLanguageCountryCode() {
  calls_.push_back("deviceLanguageCountryCode");
  return localeAnswer(languageCode_ + "-" + countryCode_);
}

BridgeResult<std::string> FakeIosPlugin::localeAnswer(std::string value) const {
  // The error is looked at on each query, after the caller has recorded it, so failed queries
  // appear in the list too.
  if (!localeError_.empty()) return BridgeResult<std::string>::failure(localeError_);
  return BridgeResult<std::string>::success(std::move(value));
}

}  // namespace platform
