#pragma once
// The device's language and country codes: Android's default locale through the Java bridge,
// the iOS plugin's answers, elsewhere the engine's language tag (the desktop locale, the browser's
// preferred language). A failing bridge call throws platform::BridgeError.
#include <string>

namespace Orvel {

class LocalizationInterface {
 public:
  /// "de".
  static std::string deviceLanguageCode();
  /// "DE", or empty when the device names no country.
  static std::string deviceCountryCode();
  /// "de-DE"; "de-" when the device names no country.
  static std::string deviceLanguageCountryCode();

 private:
  static std::string _deviceLanguageCode();
  static std::string _deviceCountryCode();
  static std::string _deviceLanguageCountryCode();
  /// Calls the method `codeName` ("getLanguage", "getCountry") on java.util.Locale.getDefault().
  static std::string _getCode(const std::string& codeName);
};

}  // namespace Orvel
