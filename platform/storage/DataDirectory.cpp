/*
 * Chooses a path from an option and the environment, then serves it to the running game as an
 * engine module. `resolve` touches no disk: it returns a path or a message, and a path it returns
 * can be handed to the constructor. `current` finds that instance in the engine, `pathOf` only
 * joins names to the path, and `ensureExists` is the step that asks for the directory to be made.
 */
#include "platform/storage/DataDirectory.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/storage/FileSystem.h"

namespace platform {
namespace {

constexpr const char* kApplicationFolder = "piperocket";

std::optional<std::string> nonEmpty(const Environment::Lookup& environment, const std::string& name) {
  std::optional<std::string> value = environment(name);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

std::optional<std::string> absolute(std::optional<std::string> value) {
  // `front` needs a non-empty string, so callers pass values through `nonEmpty` first.
  if (!value || value->front() != '/') return std::nullopt;
  return value;
}

}  // namespace

DataDirectory::DataDirectory(std::string path) : path_(std::move(path)) {}

Result<std::string> DataDirectory::resolve(const std::optional<std::string>& optionValue,
                                           const Environment::Lookup& environment) {
  if (optionValue) {
    // An empty option stops here instead of falling through to the environment.
    if (optionValue->empty()) return Failure{"--data-dir needs a directory, not an empty text"};
    return *optionValue;
  }
  // Unlike the two lookups below, this one accepts a relative path.
  if (auto own = nonEmpty(environment, "PIPEROCKET_DATA_DIR")) return *own;
  if (auto dataHome = absolute(nonEmpty(environment, "XDG_DATA_HOME"))) {
    return FileSystem::join(*dataHome, kApplicationFolder);
  }
  // Also reached when XDG_DATA_HOME is relative.
  if (auto home = absolute(nonEmpty(environment, "HOME"))) {
    return FileSystem::join(FileSystem::join(*home, ".local/share"), kApplicationFolder);
  }
  return Failure{
      "no data directory: pass --data-dir DIR, or set PIPEROCKET_DATA_DIR, XDG_DATA_HOME or HOME "
      "(the last two to an absolute path)"};
}

DataDirectory& DataDirectory::current() {
  DataDirectory* directory = Engine::current().module<DataDirectory>();
  if (!directory) throw std::logic_error("DataDirectory: the running engine has no data directory module");
  return *directory;
}

std::string DataDirectory::pathOf(std::string_view name) const { return FileSystem::join(path_, name); }

Result<void> DataDirectory::ensureExists() const {
  Result<void> created = FileSystem::createDirectories(path_);
  if (!created) return Failure{"the data directory is not usable: " + created.error()};
  return {};
}

}  // namespace platform
