#pragma once
// Lookups across every loaded scene (the persistent one included), in scene order and then
// hierarchy order. Objects pending destruction are skipped.

#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace platform {

/// Every root object of every loaded scene: the scenes in load order, the persistent scene last.
std::vector<SceneObject*> allRootObjects();

template <typename T>
T* findObjectOfType(bool includeInactive = false) {
  for (SceneObject* root : allRootObjects()) {
    if (T* found = root->getComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  for (SceneObject* root : allRootObjects()) {
    std::vector<T*> more = root->getComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

/// The first active object with this name; null when none.
SceneObject* findObject(std::string_view name);
/// The first active object with this tag; null when none.
SceneObject* findWithTag(std::string_view tag);
std::vector<SceneObject*> findObjectsWithTag(std::string_view tag);

}  // namespace platform
