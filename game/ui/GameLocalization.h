#pragma once
// The game's string tables (assets/localization/) and the languages it ships: those the bundled
// font covers, in the Latin, Greek and Cyrillic scripts.
#include <string>
#include <vector>

#include "framework/localization/LocalizationData.h"

class GameLocalization {
 public:
  static constexpr const char* kFolder = "localization";
  static constexpr const char* kKeysName = "keys";

  /// Language file names, one per shipped language.
  static const std::vector<std::string>& languages();

  /// The tables read from the engine's text assets.
  static Orvel::LocalizationData loadData();

  /// Loads the tables and picks the language from the device.
  static void initialize();
};
