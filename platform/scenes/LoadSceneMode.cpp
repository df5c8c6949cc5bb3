/*
 * Names a load mode for log text, with "Unknown" for a value that matches neither enumerator.
 */
#include "platform/scenes/LoadSceneMode.h"

namespace platform {

const char* toString(LoadSceneMode mode) {
  switch (mode) {
    case LoadSceneMode::Single:
      return "Single";
    case LoadSceneMode::Additive:
      return "Additive";
  }
  return "Unknown";
}

std::string toLogText(LoadSceneMode mode) { return toString(mode); }

}  // namespace platform
