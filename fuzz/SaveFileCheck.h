#pragma once
// What must hold for any bytes found where a save file should be, whatever they are: reading
// never fails other than with a message; a record read back writes as the same text; and a
// player record restored from its text saves, loads and saves again to identical bytes. Shared by
// the fuzz target (fuzz/SaveFileFuzz.cpp) and the test that replays its corpus.

#include <string>
#include <string_view>

#include "framework/persistence/StringRecord.h"
#include "game/flow/DataSO.h"

struct SaveFileCheck {
  /// Empty when every property held; otherwise which one broke.
  std::string failure;
  /// How far the bytes got: a valid string record, then a player record restored from it.
  bool readRecord = false;
  bool restored = false;
};

inline SaveFileCheck checkSaveFile(std::string_view bytes) {
  SaveFileCheck check;
  const platform::Result<std::string> text = Orvel::StringRecord::read(bytes);
  if (!text) return check;
  check.readRecord = true;
  if (Orvel::StringRecord::read(Orvel::StringRecord::write(*text)).valueOr("") != *text) {
    check.failure = "the text read from a record does not come back from the record written of it";
    return check;
  }

  DataSO loaded;
  if (!loaded.overwriteFromJson(*text)) return check;
  check.restored = true;

  const std::string saved = Orvel::StringRecord::write(loaded.toJson());
  const platform::Result<std::string> savedText = Orvel::StringRecord::read(saved);
  if (!savedText) {
    check.failure = "a saved record does not read back: " + savedText.error();
    return check;
  }
  DataSO reloaded;
  if (platform::Result<void> restored = reloaded.overwriteFromJson(*savedText); !restored) {
    check.failure = "a saved text does not restore: " + restored.error();
    return check;
  }
  if (Orvel::StringRecord::write(reloaded.toJson()) != saved) {
    check.failure = "save, load and save again give other bytes: " + *savedText + " then " + reloaded.toJson();
  }
  return check;
}
