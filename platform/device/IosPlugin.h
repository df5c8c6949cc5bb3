#pragma once
// The native entry points of the iOS plugin the game uses: haptic feedback and the device's
// language and country codes. One method per entry point, named after it.
//
// The haptic entry points never fail: where haptics are unavailable they do nothing and the
// support query answers false. The code queries fail with "not iOS" where there is no plugin.

#include <string>

#include "platform/device/BridgeResult.h"

namespace platform {

class IosPlugin {
 public:
  static constexpr const char* kNotIos = "not iOS";

  virtual ~IosPlugin() = default;

  /// Whether calls reach a native plugin at all.
  virtual bool isAvailable() const = 0;

  // ---- Haptics -------------------------------------------------------------------------------

  /// `type` is a haptic feedback kind, 0 to 8.
  virtual void hapticFeedback(int type) = 0;
  /// Whether the device can give haptic feedback.
  virtual bool hapticIsSupport() = 0;
  /// Switches the plugin's haptic engine on.
  virtual void hapticEnable() = 0;
  virtual void hapticDisable() = 0;

  // ---- Locale --------------------------------------------------------------------------------

  /// "fr".
  virtual BridgeResult<std::string> deviceLanguageCode() = 0;
  /// "FR"; empty when the device names no country.
  virtual BridgeResult<std::string> deviceCountryCode() = 0;
  /// Both joined by "-": "fr-FR".
  virtual BridgeResult<std::string> deviceLanguageCountryCode() = 0;
};

}  // namespace platform
