#pragma once
// How a scene load treats the scenes already loaded.

#include <string>

namespace platform {

enum class LoadSceneMode {
  /// Replaces every loaded scene; objects marked persistent survive.
  Single,
  /// Adds the scene next to the loaded ones.
  Additive,
};

/// "Single" or "Additive", the names log lines and notifications print.
const char* toString(LoadSceneMode mode);
std::string toLogText(LoadSceneMode mode);

}  // namespace platform
