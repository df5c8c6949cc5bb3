#pragma once
// Named text assets: localization tables, data objects as JSON, anything authored as text under
// the assets folder. A name is the path below the asset root with its extension, written with
// forward slashes: "localization/en.csv", "data/Config.json".
//
// The root is the PIPEROCKET_ASSETS_DIR environment variable when set, otherwise the source tree's
// assets/ folder recorded at build time. Names are checked before any file is opened: an absolute
// name, a "." or ".." part or an empty part is refused, so a name can never reach outside the root.

#include <string>
#include <string_view>

#include "platform/storage/Environment.h"
#include "platform/storage/Result.h"

namespace platform {

class TextAssets {
 public:
  /// Assets under `root`.
  explicit TextAssets(std::string root);

  /// The root from the environment, or the build's default.
  static std::string rootFrom(const Environment::Lookup& environment);
  /// Reads an asset under the root given by the process's environment.
  static Result<std::string> load(std::string_view name);

  /// The text of the asset `name`.
  Result<std::string> read(std::string_view name) const;
  /// The path of a valid asset name, without looking at the file.
  Result<std::string> pathOf(std::string_view name) const;
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

}  // namespace platform
