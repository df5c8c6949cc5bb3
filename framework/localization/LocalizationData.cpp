/*
 * Turns CSV text assets into a dictionary from lookup key to translated text for one language
 * code. `fromAssets` gathers the keys file and the language tables; `loadDictionary` later picks a
 * table through `readBestCSV` and joins it with the keys file on the identifier both share. Both
 * sides of that join are parsed by `readEntries`. An asset that fails to load is logged and does
 * not stop the others.
 */
#include "framework/localization/LocalizationData.h"

#include <cstddef>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/TextAssets.h"

namespace Orvel {

namespace {

// Without a '-' `find` gives npos and the whole code comes back: "fr-FR" gives "fr", "en" stays
// "en". The view points into the caller's text.
std::string_view languageOf(std::string_view code) { return code.substr(0, code.find('-')); }

std::string withoutCarriageReturns(std::string_view value) {
  std::string result;
  result.reserve(value.size());
  for (char character : value) {
    if (character != '\r') result += character;
  }
  return result;
}

/// The entries of one file in the order of their first lines; a repeated identifier takes the
/// later value in the earlier place.
std::vector<std::pair<std::string, std::string>> readEntries(std::string_view text) {
  // A byte-order mark would otherwise become part of the first identifier.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

  std::vector<std::pair<std::string, std::string>> entries;
  std::map<std::string, std::size_t, std::less<>> places;
  std::size_t lineStart = 0;
  // With `<=`, text that is empty or ends in a newline yields one last empty line, which is logged
  // and skipped.
  while (lineStart <= text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    // Only the first comma separates, so "id,Hello, world" keeps "Hello, world" as its value.
    // Quotes get no special treatment.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || comma == 0) {
      platform::Log::info("[Localization::loadCSV] Possible Load CSV ERROR, each row must contain 2 values");
    } else {
      std::string identifier(line.substr(0, comma));
      std::string value = withoutCarriageReturns(line.substr(comma + 1));
      // `entries.size()` is the index the new entry will get. Rows a,1 then b,2 then a,3 end as
      // (a,3), (b,2).
      const auto [place, added] = places.try_emplace(identifier, entries.size());
      if (added) {
        entries.emplace_back(std::move(identifier), std::move(value));
      } else {
        entries[place->second].second = std::move(value);
      }
    }
    lineStart = lineEnd + 1;
  }
  return entries;
}

}  // namespace

LocalizationData LocalizationData::fromAssets(std::string_view folder, std::string_view keysName,
                                              const std::vector<std::string>& languages) {
  const auto read = [&](std::string_view name) -> LocalizationFile {
    const std::string path = std::string(folder) + "/" + std::string(name) + ".csv";
    auto text = platform::TextAssets::load(path);
    if (!text) {
      platform::Log::error("[LocalizationData::fromAssets] {0}", text.error());
      return {std::string(name), {}};
    }
    return {std::string(name), *text};
  };
  LocalizationData data;
  data.keys = read(keysName);
  for (const std::string& language : languages) {
    LocalizationFile file = read(language);
    // Tables without text are dropped here, so `readBestCSV` cannot choose one over a usable
    // table.
    if (!file.text.empty()) data.csvFiles.push_back(std::move(file));
  }
  return data;
}

LocalizationData::Dictionary LocalizationData::loadCSV(std::string_view text) {
  Dictionary dictionary;
  for (auto& [identifier, value] : readEntries(text)) dictionary.emplace(std::move(identifier), std::move(value));
  return dictionary;
}

const LocalizationFile* LocalizationData::getFile(std::string_view fileName) const {
  for (const LocalizationFile& file : csvFiles) {
    if (file.name == fileName) return &file;
  }
  return nullptr;
}

const LocalizationFile* LocalizationData::readBestCSV(std::string_view languageCode) const {
  const std::string_view language = languageOf(languageCode);
  const LocalizationFile* candidate = nullptr;
  for (const LocalizationFile& file : csvFiles) {
    if (file.name == languageCode) return &file;
    // An exact name returns at once; otherwise the last table of the same language wins. For
    // "fr-BE" with "fr-FR" and "fr-CA" listed in that order, "fr-CA" is chosen.
    if (languageOf(file.name) == language) candidate = &file;
  }
  return candidate;
}

LocalizationData::Dictionary LocalizationData::loadDictionary(std::string_view languageCode, bool& success) const {
  const LocalizationFile* file = readBestCSV(languageCode);
  // Success means only that a table was found; the dictionary can still be empty, for instance
  // when the keys file failed to load.
  success = file != nullptr;
  if (!file) return {};
  const Dictionary translations = loadCSV(file->text);
  Dictionary dictionary;
  // In the keys file's order: of two identifiers with one lookup key, the later one's translation wins.
  for (const auto& [identifier, lookupKey] : readEntries(keys.text)) {
    // Keys row "t1,START" and table row "t1,Los" give START -> Los; an identifier missing from the
    // table adds no entry.
    auto translation = translations.find(identifier);
    if (translation != translations.end()) dictionary.insert_or_assign(lookupKey, translation->second);
  }
  return dictionary;
}

}  // namespace Orvel
