#include "platform/scene/SceneObject.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"

namespace platform {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::unique_ptr<SceneObject> SceneObject::make(std::string name) {
  std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
  auto transform = std::make_unique<Transform>();
  transform->owner_ = object.get();
  object->transform_ = transform.get();
  object->components_.push_back(std::move(transform));
  return object;
}

SceneObject& SceneObject::create(std::string name) {
  std::unique_ptr<SceneObject> object = make(std::move(name));
  SceneObject& created = *object;
  Engine& engine = Engine::current();
  engine.activeScene().adoptRoot(std::move(object));
  if (engine.isBuilding()) engine.noteBuilt(created);
  return created;
}

SceneObject& SceneObject::create(std::string name, Transform& parent) {
  std::unique_ptr<SceneObject> object = make(std::move(name));
  SceneObject& created = *object;
  parent.adoptChild(std::move(object));
  if (Engine* engine = Engine::currentOrNull(); engine && engine->isBuilding()) engine->noteBuilt(created);
  return created;
}

SceneObject& SceneObject::create(std::string name, Scene& scene) {
  // An unloaded scene is only reachable while its unload is being reported; it would free the
  // object without any lifecycle call.
  if (!scene.isLoaded()) {
    throw std::logic_error("SceneObject::create: the scene '" + scene.name() + "' is not loaded");
  }
  std::unique_ptr<SceneObject> object = make(std::move(name));
  SceneObject& created = *object;
  scene.adoptRoot(std::move(object));
  if (Engine* engine = Engine::currentOrNull(); engine && engine->isBuilding()) engine->noteBuilt(created);
  return created;
}

Scene& SceneObject::scene() const {
  const SceneObject& root = transform_->root().sceneObject();
  return *root.scene_;
}

SceneObject* SceneObject::parentObject() const {
  Transform* parent = transform_->parent();
  return parent ? &parent->sceneObject() : nullptr;
}

int SceneObject::childObjectCount() const { return transform_->childCount(); }

SceneObject& SceneObject::childObject(int index) const { return transform_->child(index).sceneObject(); }

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = this;
  components_.push_back(std::move(component));
  Lifecycle::wake(added);
}

void SceneObject::replaceTransform(std::unique_ptr<Transform> replacement) {
  Transform& old = *transform_;
  Transform& installed = *replacement;
  installed.owner_ = this;
  installed.enabled_ = old.enabled_;
  installed.awoken_ = old.awoken_;
  installed.started_ = old.started_;
  installed.live_ = old.live_;
  installed.localPosition_ = old.localPosition_;
  installed.localRotation_ = old.localRotation_;
  installed.localScale_ = old.localScale_;
  installed.parent_ = old.parent_;
  installed.children_ = std::move(old.children_);
  for (const auto& child : installed.children_) child->transform_->parent_ = &installed;
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() != &old) continue;
    transform_ = &installed;
    components_.insert(it, std::move(replacement));
    break;
  }
  // The old one goes as a destroyed component does: its Refs read null at once, its memory lasts
  // until the frame ends.
  Lifecycle::destroyComponent(old);
  installed.onInstalled();
}

std::unique_ptr<Component> SceneObject::releaseComponent(Component& component) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() != &component) continue;
    std::unique_ptr<Component> released = std::move(*it);
    components_.erase(it);
    return released;
  }
  return nullptr;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* object = this; object; object = object->parentObject()) {
    if (!object->activeSelf_) return false;
  }
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) Lifecycle::deactivateHierarchy(*this);
  if (!wasActive && nowActive) Lifecycle::activateHierarchy(*this);
}

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::error("[SceneObject::setLayer] Layer {0} of '{1}' is outside 0 to 31", layer, name());
    return;
  }
  layer_ = layer;
}

// Only whole hierarchies survive scene loads, so marking a child keeps its root.
void SceneObject::markPersistent() {
  SceneObject& root = transform_->root().sceneObject();
  Scene& persistent = Engine::current().persistentScene();
  if (root.scene_ == &persistent) return;
  persistent.adoptRoot(root.scene_->releaseRoot(root));
}

bool SceneObject::isPersistent() const {
  const Engine* engine = Engine::currentOrNull();
  return engine && &scene() == &engine->persistentScene();
}

void SceneObject::destroyNow() { Lifecycle::destroyHierarchy(*this); }

}  // namespace platform
