/*
 * Searches start from one list of roots, gathered anew on each call. Each root's hierarchy is then
 * walked with inactive objects left out, and a predicate picks the matches. Without an engine the
 * list is empty, so lookups give null or an empty vector.
 */
#include "platform/scene/Find.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {

std::vector<SceneObject*> allRootObjects() {
  std::vector<SceneObject*> roots;
  const Engine* engine = Engine::currentOrNull();
  if (!engine) return roots;
  for (const Scene* scene : engine->loadedScenes()) {
    for (SceneObject* root : scene->rootObjects()) roots.push_back(root);
  }
  // Coming last, a persistent object is found by `findFirst` only when no loaded scene has a
  // match.
  for (SceneObject* root : engine->persistentScene().rootObjects()) roots.push_back(root);
  return roots;
}

namespace {
template <typename Match>
SceneObject* findFirst(Match&& match) {
  for (SceneObject* root : allRootObjects()) {
    const SceneObject* found = nullptr;
    root->visitHierarchy(false, [&](const SceneObject& object) {
      if (match(object)) found = &object;
      // True ends this walk at the first match, so a later object cannot overwrite `found`; the
      // loop over the roots then returns it.
      return found != nullptr;
    });
    if (found) return const_cast<SceneObject*>(found);
  }
  return nullptr;
}
}  // namespace

SceneObject* findObject(std::string_view name) {
  return findFirst([name](const SceneObject& object) { return object.name() == name; });
}

SceneObject* findWithTag(std::string_view tag) {
  return findFirst([tag](const SceneObject& object) { return object.compareTag(tag); });
}

std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) {
  std::vector<SceneObject*> found;
  for (SceneObject* root : allRootObjects()) {
    root->visitHierarchy(false, [&](const SceneObject& object) {
      if (object.compareTag(tag)) found.push_back(const_cast<SceneObject*>(&object));
      return false;
    });
  }
  return found;
}

}  // namespace platform
