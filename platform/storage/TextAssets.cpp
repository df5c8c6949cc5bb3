/*
 * Turns an asset name into a path under a root folder and reads the text there. load picks the
 * root from the environment and hands over to read, which gets its path from pathOf; a name that
 * fails the check comes back as a Failure before the file system is touched.
 */
#include "platform/storage/TextAssets.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/storage/FileSystem.h"

namespace platform {
namespace {

#ifdef PIPEROCKET_DEFAULT_ASSETS_DIR
constexpr const char* kDefaultRoot = PIPEROCKET_DEFAULT_ASSETS_DIR;
#else
// Relative, so it is resolved against the working directory of the process.
constexpr const char* kDefaultRoot = "assets";
#endif

/// Why `name` is not a valid asset name, or empty when it is.
std::string nameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.find('\0') != std::string_view::npos) return "the name contains a NUL byte";
  if (name.front() == '/') return "the name must be relative to the asset folder";
  std::size_t start = 0;
  // The bound includes the size itself so that a trailing slash is caught: "data/" has size 5, and
  // the second pass starts at 5 and finds an empty part.
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty()) return "the name has an empty part";
    if (part == "." || part == "..") return "the name may not contain '.' or '..' parts";
    start = slash + 1;
  }
  return {};
}

}  // namespace

TextAssets::TextAssets(std::string root) : root_(std::move(root)) {}

std::string TextAssets::rootFrom(const Environment::Lookup& environment) {
  std::optional<std::string> root = environment("PIPEROCKET_ASSETS_DIR");
  // A variable set to empty text counts as unset.
  if (root && !root->empty()) return *root;
  return kDefaultRoot;
}

Result<std::string> TextAssets::load(std::string_view name) {
  // The environment is looked up on every call, and nothing is cached.
  return TextAssets(rootFrom(Environment::process())).read(name);
}

Result<std::string> TextAssets::pathOf(std::string_view name) const {
  if (std::string problem = nameProblem(name); !problem.empty()) {
    return Failure{"invalid asset name '" + std::string(name) + "': " + problem};
  }
  return FileSystem::join(root_, name);
}

Result<std::string> TextAssets::read(std::string_view name) const {
  Result<std::string> path = pathOf(name);
  if (!path) return path;
  Result<std::string> text = FileSystem::readFile(*path);
  if (!text) return Failure{"cannot load the asset '" + std::string(name) + "': " + text.error()};
  return text;
}

}  // namespace platform
