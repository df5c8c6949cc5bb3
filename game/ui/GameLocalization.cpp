/*
 * Passes the fixed list of shipped languages to the localization framework: `initialize` hands
 * over the tables that `loadData` builds from the names in `languages`.
 */
#include "game/ui/GameLocalization.h"

#include "framework/localization/Localization.h"

const std::vector<std::string>& GameLocalization::languages() {
  static const std::vector<std::string> shipped{"en", "de", "fr", "es", "it", "pt-BR", "pl", "ru", "uk", "el"};
  return shipped;
}

Orvel::LocalizationData GameLocalization::loadData() {
  return Orvel::LocalizationData::fromAssets(kFolder, kKeysName, languages());
}

void GameLocalization::initialize() { Orvel::Localization::init(loadData()); }
