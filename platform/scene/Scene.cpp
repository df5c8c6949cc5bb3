#include "platform/scene/Scene.h"

#include "platform/log/Log.h"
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
  roots.reserve(roots_.size());
  for (const auto& root : roots_) roots.push_back(root.get());
  return roots;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> object, int index) {
  object->scene_ = this;
  if (index < 0 || index >= rootCount()) {
    roots_.push_back(std::move(object));
  } else {
    roots_.insert(roots_.begin() + index, std::move(object));
  }
}

std::unique_ptr<SceneObject> Scene::releaseRoot(const SceneObject& object) {
  const int index = rootIndex(object);
  if (index < 0) return nullptr;
  std::unique_ptr<SceneObject> released = std::move(roots_[static_cast<std::size_t>(index)]);
  roots_.erase(roots_.begin() + index);
  released->scene_ = nullptr;
  return released;
}

int Scene::rootIndex(const SceneObject& object) const {
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    if (roots_[i].get() == &object) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform
