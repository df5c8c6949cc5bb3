/*
 * Keeps named scene builders in a vector whose positions serve as build indices. Registration
 * checks the name first, so names stay unique and a front-to-back scan finds the one match.
 */
#include "platform/scenes/SceneCatalog.h"

#include "platform/log/Log.h"

namespace platform {

bool SceneCatalog::add(std::string name, Builder builder) {
  if (name.empty()) {
    Log::error("[SceneCatalog::add] A scene needs a name");
    return false;
  }
  if (!builder) {
    Log::error("[SceneCatalog::add] The scene '{0}' has no builder", name);
    return false;
  }
  if (contains(name)) {
    Log::error("[SceneCatalog::add] The scene '{0}' is registered already; the first one stays", name);
    return false;
  }
  entries_.push_back({std::move(name), std::move(builder)});
  return true;
}

int SceneCatalog::buildIndex(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& SceneCatalog::nameAt(int index) const {
  static const std::string none;
  if (index < 0 || index >= count()) return none;
  return entries_[static_cast<std::size_t>(index)].name;
}

// The pointer aims into `entries_`, so a later `add` may reallocate the vector and leave it
// dangling. Copy the builder before running code that can register scenes.
const SceneCatalog::Builder* SceneCatalog::find(std::string_view name) const {
  const int index = buildIndex(name);
  return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)].builder;
}

}  // namespace platform
