// piperocket-save: shows and verifies the game's save files.
//
//   piperocket-save dump [DIR]    each save file's name and JSON text
//   piperocket-save check [DIR]   verifies every file, and the player record's numbers against
//                                 the ranges the game plays with; exits 1 naming each problem
//
// DIR is the game's data directory (as given to `piperocket --data-dir`); the save files are in
// its savedata/ folder. Without DIR the game's own rule finds it (see DataDirectory). Both commands
// read every file through the database's own reader, by its rules: anything under a save file's
// name counts, links followed, and what is not a regular file of a sane size is refused unread.
// Nothing is changed.

#include <cstdio>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/persistence/BaseDatabase.h"
#include "game/flow/DataSO.h"
#include "game/flow/GameData.h"
#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Environment.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/TextAssets.h"

namespace {

constexpr int kUsageError = 2;

const char* const kUsage =
    "Usage: piperocket-save dump [DIR]\n"
    "       piperocket-save check [DIR]\n"
    "\n"
    "Shows and verifies the save files of Pipe Rocket, kept in DIR/savedata/.\n"
    "\n"
    "  dump    print each save file's name and its JSON text\n"
    "  check   verify every save file; exits 1 and names each problem\n"
    "\n"
    "DIR is the game's data directory (piperocket --data-dir DIR); without it,\n"
    "$PIPEROCKET_DATA_DIR, $XDG_DATA_HOME/piperocket or ~/.local/share/piperocket.\n";

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct SaveFolder {
  std::string path;
  std::vector<std::string> names;  // everything in it, whatever it is
};

/// The files of DIR/savedata/, or a message saying why they cannot be listed.
platform::Result<SaveFolder> openFolder(const std::optional<std::string>& dataDirectory) {
  platform::Result<std::string> directory = platform::DataDirectory::resolve(dataDirectory, platform::Environment::process());
  if (!directory) return platform::Failure{directory.error()};
  SaveFolder folder{Orvel::BaseDatabase::saveDirectoryOf(*directory), {}};
  if (!platform::FileSystem::isDirectory(folder.path)) {
    return platform::Failure{"there is no save folder " + folder.path};
  }
  platform::Result<std::vector<std::string>> names = platform::FileSystem::listEntries(folder.path);
  if (!names) return platform::Failure{names.error()};
  folder.names = *names;
  return folder;
}

bool isSaveFile(const std::string& name) { return name.front() != '.' && endsWith(name, ".sdata"); }

/// What the game does at its next start with a file it cannot use, by the kind of failure.
const char* consequence(platform::FailureKind kind) {
  switch (kind) {
    case platform::FailureKind::Unavailable:
      return " (the game leaves it as it is and saves nothing over it until it can be read)";
    case platform::FailureKind::Missing:
      return "";
    case platform::FailureKind::Invalid:
      break;
  }
  return " (the game sets it aside as .corrupt and starts that data afresh)";
}

int dump(const SaveFolder& folder) {
  int unreadable = 0;
  for (const std::string& name : folder.names) {
    if (!isSaveFile(name)) continue;
    const platform::Result<std::string> text = Orvel::BaseDatabase::readSaveFile(folder.path + name);
    if (text) {
      std::printf("%s: %s\n", name.c_str(), text->c_str());
    } else {
      std::fprintf(stderr, "%s: %s%s\n", name.c_str(), text.error().c_str(), consequence(text.failureKind()));
      ++unreadable;
    }
  }
  return unreadable > 0 ? 1 : 0;
}

class Checker {
 public:
  explicit Checker(const SaveFolder& folder) : folder_(folder) {}

  int run() {
    const std::unique_ptr<GameData> data =
        GameData::load(platform::TextAssets(platform::TextAssets::rootFrom(platform::Environment::process())));
    const std::vector<platform::Ref<Orvel::BaseDataObject>> saveList = data->saveData();

    std::set<std::string> expected;
    for (std::size_t i = 0; i < saveList.size(); ++i) {
      Orvel::BaseDataObject& object = *saveList[i];
      const std::string name = Orvel::BaseDatabase::saveFileName(object.typeName(), i);
      expected.insert(name);
      checkFile(name, object);
    }
    for (const std::string& name : folder_.names) {
      if (expected.count(name) > 0) continue;
      if (isSaveFile(name)) {
        note(name, "not in this build's save list; the game ignores it");
      } else if (name.find(".corrupt") != std::string::npos) {
        note(name, "set aside by the game because it could not be read; the game no longer uses it");
      } else if (const std::optional<int> writer = platform::FileSystem::temporaryFileWriter(name)) {
        note(name, platform::FileSystem::isProcessRunning(*writer)
                       ? "being written by process " + std::to_string(*writer) + ", which is still running"
                       : "left over from a save that was cut short (process " + std::to_string(*writer) +
                             " is gone); the game removes it at its next start");
      }
    }
    std::printf("%zu save file%s checked, %d problem%s\n", expected.size(), expected.size() == 1 ? "" : "s",
                problems_, problems_ == 1 ? "" : "s");
    return problems_ > 0 ? 1 : 0;
  }

 private:
  void checkFile(const std::string& name, Orvel::BaseDataObject& object) {
    const std::string path = folder_.path + name;
    if (!platform::FileSystem::exists(path)) {
      problem(name, "missing");
      return;
    }
    const platform::Result<std::string> text = Orvel::BaseDatabase::readSaveFile(path);
    if (!text) {
      problem(name, text.error() + consequence(text.failureKind()));
      return;
    }
    platform::LogCapture warnings;
    const platform::Result<void> restored = object.overwriteFromJson(*text);
    if (!restored) {
      problem(name, restored.error());
      return;
    }
    for (const platform::LogEntry& entry : warnings.entries()) problem(name, entry.text);
    if (const auto* record = dynamic_cast<const DataSO*>(&object)) {
      for (const std::string& outOfRange : record->numbersOutOfRange()) problem(name, outOfRange);
    }

    const nlohmann::json document = nlohmann::json::parse(*text);
    std::set<std::string> fields;
    for (const std::string& field : object.fieldNames()) {
      fields.insert(field);
      if (!document.contains(field)) note(name, "has no member '" + field + "'; the game keeps its authored value");
    }
    for (const auto& member : document.items()) {
      if (fields.count(member.key()) == 0) note(name, "has a member '" + member.key() + "' that the game ignores");
    }
  }

  void problem(const std::string& name, const std::string& what) {
    std::printf("problem: %s: %s\n", name.c_str(), what.c_str());
    ++problems_;
  }
  static void note(const std::string& name, const std::string& what) {
    std::printf("note: %s: %s\n", name.c_str(), what.c_str());
  }

  const SaveFolder& folder_;
  int problems_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::string usageError;
  if (arguments.empty()) {
    usageError = "name a command: dump or check";
  } else if (arguments[0] != "dump" && arguments[0] != "check") {
    usageError = "unknown command '" + arguments[0] + "'";
  } else if (arguments.size() > 2) {
    usageError = "one directory at most, not '" + arguments[2] + "' as well";
  }
  if (!usageError.empty()) {
    std::fprintf(stderr, "piperocket-save: %s\n\n%s", usageError.c_str(), kUsage);
    return kUsageError;
  }
  const std::optional<std::string> directory =
      arguments.size() == 2 ? std::optional<std::string>(arguments[1]) : std::nullopt;
  const platform::Result<SaveFolder> folder = openFolder(directory);
  if (!folder) {
    std::fprintf(stderr, "piperocket-save: %s\n", folder.error().c_str());
    return 1;
  }
  try {
    return arguments[0] == "dump" ? dump(*folder) : Checker(*folder).run();
  } catch (const std::exception& error) {
    // The game's own data assets could not be read: nothing to check against.
    std::fprintf(stderr, "piperocket-save: %s\n", error.what());
    return 1;
  }
}
