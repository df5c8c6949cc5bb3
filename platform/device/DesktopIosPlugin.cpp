/*
 * Fails the language and country code queries with kNotIos, so callers can test ok() or supply
 * their own fallback through valueOr().
 */
#include "platform/device/DesktopIosPlugin.h"

namespace platform {

BridgeResult<std::string> DesktopIosPlugin::deviceLanguageCode() {
  return BridgeResult<std::string>::failure(kNotIos);
}

BridgeResult<std::string> DesktopIosPlugin::deviceCountryCode() {
  return BridgeResult<std::string>::failure(kNotIos);
}

BridgeResult<std::string> DesktopIosPlugin::deviceLanguageCountryCode() {
  return BridgeResult<std::string>::failure(kNotIos);
}

}  // namespace platform
