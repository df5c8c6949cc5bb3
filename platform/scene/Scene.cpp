/*
 * Keeps a scene's root list and each root's `scene_` pointer in step. Adopting a root takes
 * ownership and releasing it hands ownership back to the caller. Both tell Lifecycle, so the
 * engine's walk lists are rebuilt.
 */
#include "platform/scene/Scene.h"

#include "platform/log/Log.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Scene::Scene(std::string name) : Object(std::move(name)) {}

Scene::~Scene() = default;

bool Scene::refusesDestroy() const {
  platform::Log::error("[Scene::destroy] The scene '{0}' cannot be destroyed like an object; unload it instead", name());
  return true;
}

std::vector<SceneObject*> Scene::rootObjects() const {
  std::vector<SceneObject*> roots;
  roots.reserve(static_cast<std::size_t>(roots_.count()));
  for (const auto& root : roots_.slots()) {
    // Slots can be empty, so callers get only non-null pointers.
    if (root) roots.push_back(root.get());
  }
  return roots;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> object, int index) {
  // Taken before the move below, which leaves `object` null.
  SceneObject& adopted = *object;
  adopted.scene_ = this;
  roots_.insert(std::move(object), index);
  adopted.refreshActiveInHierarchy();
  Lifecycle::noteStructureChange();
}

std::unique_ptr<SceneObject> Scene::releaseRoot(const SceneObject& object) {
  std::unique_ptr<SceneObject> released = roots_.release(object);
  // Nothing was released, so `scene_` and the walk lists stay as they are.
  if (!released) return nullptr;
  released->scene_ = nullptr;
  Lifecycle::noteStructureChange();
  return released;
}

int Scene::rootIndex(const SceneObject& object) const { return roots_.indexOf(object); }

}  // namespace platform
