#pragma once
// The string tables of an application: a keys file (identifier -> lookup key, normally the text as
// written in the UI) and one file per language (identifier -> translation), each named by its
// language code ("de", "pt-BR").
//
// File format, one entry a line: the identifier, a comma, the value up to the end of the line.
// Further commas belong to the value; no quoting, no header. A CR is removed from values, a UTF-8
// byte-order mark at the start of a file is skipped, and a line without an identifier or comma is
// skipped with a log line. A repeated identifier replaces the earlier value.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// A named text asset: its name (a language code for language files) and its text.
struct LocalizationFile {
  std::string name;
  std::string text;
};

class LocalizationData {
 public:
  using Dictionary = std::map<std::string, std::string, std::less<>>;

  LocalizationFile keys;
  std::vector<LocalizationFile> csvFiles;

  /// Reads "<folder>/<keysName>.csv" and "<folder>/<language>.csv" for every language from the
  /// engine's text assets. A file that cannot be read is logged as an error and left out.
  static LocalizationData fromAssets(std::string_view folder, std::string_view keysName,
                                     const std::vector<std::string>& languages);

  /// Lookup key -> translation for the best file for `languageCode`; `success` is false (and the
  /// dictionary empty) when no file suits it.
  Dictionary loadDictionary(std::string_view languageCode, bool& success) const;

  /// The first language file of that exact name, or null.
  const LocalizationFile* getFile(std::string_view fileName) const;
  bool hasFile(std::string_view fileName) const { return getFile(fileName) != nullptr; }

  /// Identifier -> value of one file's text.
  static Dictionary loadCSV(std::string_view text);

 private:
  /// The exact code's file, else the last file of the same language; null when none.
  const LocalizationFile* readBestCSV(std::string_view languageCode) const;
};

}  // namespace Orvel
