/*
 * Holds the translation table in static state and answers lookups from it. init() stores the data
 * and the device's code before loading, since the load needs both, and the load also sets the flag
 * that localized() checks first. A second init() replaces the data, the code and the table.
 */
#include "framework/localization/Localization.h"

#include <exception>
#include <utility>

#include "framework/localization/LocalizationInterface.h"
#include "platform/log/Log.h"

namespace Orvel {

const std::vector<std::string> Localization::debugLanguages{
    "ar",    "da-DK", "de-DE", "es-ES", "fr-CA", "fr-FR", "hi-IN", "hu-HU", "id",    "it-IT", "iw-IL", "ja-JP",
    "ko-KR", "pl-PL", "pt-BR", "pt-PT", "ro",    "ru-RU", "sv-SE", "uk",    "vi",    "zh-CN", "as-QQ"};

void Localization::init(LocalizationData localizationData) {
  _localizationData = std::move(localizationData);
  _languageCountryCode = languageCountryCode();
  _languageDict = _localizationData.loadDictionary(_languageCountryCode, _isLocalizationAvailable);
}

std::string Localization::localized(std::string_view key) {
  if (_isLocalizationAvailable) {
    // The dictionary's transparent comparator lets the string_view be searched for directly,
    // without building a string. A key that is not found falls through and comes back as a copy of
    // itself.
    auto found = _languageDict.find(key);
    if (found != _languageDict.end()) return found->second;
  }
  return std::string(key);
}

std::string Localization::languageCountryCode() {
  std::string code;
  try {
    code = LocalizationInterface::deviceLanguageCountryCode();
  } catch (const std::exception& error) {
    // A broken bridge at start must not take the game down: it plays in English.
    platform::Log::error("[Localization::languageCountryCode] The device language cannot be read ({0}); using {1}.",
                         error.what(), kFallbackCode);
    code = kFallbackCode;
  }
  platform::Log::info("[Localization::languageCountryCode] Code: " + code);
  return code;
}

}  // namespace Orvel
