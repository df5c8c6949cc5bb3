#pragma once
// Translations of UI texts by the device's language:
//
//   Orvel::Localization::init(Orvel::LocalizationData::fromAssets("localization", "keys", {"en", "de"}));
//   label.setText(Orvel::Localization::localized("TAP TO START"));
//
// Before `init`, or when no table suits the device, every lookup returns its key.
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/LocalizationData.h"

namespace Orvel {

class Localization {
 public:
  /// The language used when the device's cannot be read.
  static constexpr const char* kFallbackCode = "en";

  /// Reads the device's code and loads the table that suits it best.
  static void init(LocalizationData localizationData);
  /// The translation of `key`, or `key` itself.
  static std::string localized(std::string_view key);
  /// The code in use ("fr-FR"), the full code despite the name.
  static const std::string& countryCode() { return _languageCountryCode; }
  static bool isLocalizationAvailable() { return _isLocalizationAvailable; }
  /// Labels already localized keep their texts; TextLocalization::updateLocalizationKey
  /// refreshes one.
  static void updateLanguage() {}

  /// Language codes to try while debugging.
  static const std::vector<std::string> debugLanguages;

 private:
  /// The device's code, or "en" (logged) when the platform cannot tell it.
  static std::string languageCountryCode();

  static inline LocalizationData _localizationData;
  static inline std::string _languageCountryCode;
  static inline LocalizationData::Dictionary _languageDict;
  static inline bool _isLocalizationAvailable = false;
};

}  // namespace Orvel
