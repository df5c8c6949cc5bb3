#include "platform/scene/SceneObject.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"

namespace platform {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

// Children are owned through their parent's transform: freeing them from there would take a few
// stack frames per level of the hierarchy. They are taken out level by level and freed childless.
SceneObject::~SceneObject() {
  if (!transform_) return;
  std::vector<std::unique_ptr<SceneObject>> descendants = transform_->children_.releaseAll();
  for (std::size_t i = 0; i < descendants.size(); ++i) {
    std::vector<std::unique_ptr<SceneObject>> more = descendants[i]->transform_->children_.releaseAll();
    for (auto& child : more) descendants.push_back(std::move(child));
  }
}

std::unique_ptr<SceneObject> SceneObject::make(std::string name) {
  std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
  auto transform = std::make_unique<Transform>();
  transform->owner_ = object.get();
  object->transform_ = transform.get();
  object->components_.push_back(std::move(transform));
  return object;
}

namespace {
// A scene whose objects are being destroyed would free a new root without any lifecycle call: the
// object is refused, handed back dead, and its memory lasts until the frame ends.
bool refusedByUnloadingScene(std::unique_ptr<SceneObject>& object, const Scene& scene) {
  if (!scene.isUnloading()) return false;
  Log::error("[SceneObject::create] '{0}' cannot be made in the scene '{1}', which is being unloaded", object->name(),
             scene.name());
  Lifecycle::stillborn(*object);
  Engine::current().bury(std::move(object));
  return true;
}
}  // namespace

SceneObject& SceneObject::create(std::string name) {
  std::unique_ptr<SceneObject> object = make(std::move(name));
  SceneObject& created = *object;
  Engine& engine = Engine::current();
  if (refusedByUnloadingScene(object, engine.activeScene())) return created;
  engine.activeScene().adoptRoot(std::move(object));
  if (engine.isBuilding()) engine.noteBuilt(created);
  return created;
}

SceneObject& SceneObject::create(std::string name, Transform& parent) {
  std::unique_ptr<SceneObject> object = make(std::move(name));
  SceneObject& created = *object;
  // It would wake and then go with its parent without its hooks: it is made dead instead, and its
  // memory goes with the parent's.
  if (parent.sceneObject().isDying()) {
    Log::error("[SceneObject::create] '{0}' cannot be made under '{1}', which is destroyed or being destroyed",
               created.name(), parent.name());
    Lifecycle::stillborn(created);
  }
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
  if (refusedByUnloadingScene(object, scene)) return created;
  scene.adoptRoot(std::move(object));
  if (Engine* engine = Engine::currentOrNull(); engine && engine->isBuilding()) engine->noteBuilt(created);
  return created;
}

Scene& SceneObject::scene() const {
  const SceneObject& root = transform_->root().sceneObject();
  if (!isAlive() || !root.scene_) throw std::logic_error("SceneObject::scene: '" + name() + "' was destroyed");
  return *root.scene_;
}

const std::vector<std::unique_ptr<SceneObject>>& SceneObject::childSlots(const SceneObject& object) {
  return object.transform_->children_.slots();
}

SceneObject* SceneObject::parentObject() const {
  Transform* parent = transform_->parent();
  return parent ? &parent->sceneObject() : nullptr;
}

bool SceneObject::refuseComponent(Component& component) const {
  if (!isDying()) return false;
  Log::error("[SceneObject::addComponent] '{0}' is destroyed or being destroyed and takes no new components", name());
  Lifecycle::stillborn(component);
  return true;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = this;
  const bool refused = refuseComponent(added);
  components_.push_back(std::move(component));
  if (Engine* engine = Engine::currentOrNull(); engine && !refused) engine->registry().add(added);
  Lifecycle::wake(added);
}

void SceneObject::replaceTransform(std::unique_ptr<Transform> replacement) {
  Transform& old = *transform_;
  Transform& installed = *replacement;
  installed.owner_ = this;
  if (refuseComponent(installed)) {
    components_.push_back(std::move(replacement));
    return;
  }
  installed.enabled_ = old.enabled_;
  installed.awoken_ = old.awoken_;
  installed.started_ = old.started_;
  installed.live_ = old.live_;
  installed.localPosition_ = old.localPosition_;
  installed.localRotation_ = old.localRotation_;
  installed.localScale_ = old.localScale_;
  installed.parent_ = old.parent_;
  installed.children_ = std::move(old.children_);
  for (const auto& child : installed.children_.slots()) {
    if (child) child->transform_->parent_ = &installed;
  }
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

// Each object's cache is its own flag and its parent's cache: where a value stays, the subtree
// below it stays too, so only the part that changes is walked.
void SceneObject::refreshActiveInHierarchy() {
  auto refresh = [](SceneObject& object) {
    const SceneObject* parent = object.parentObject();
    const bool value = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (value == object.activeInHierarchy_) return false;
    object.activeInHierarchy_ = value;
    return true;
  };
  if (!refresh(*this)) return;
  std::vector<SceneObject*> pending;
  auto pushChildren = [&](const SceneObject& object) {
    for (const auto& child : object.transform_->children_.slots()) {
      if (child) pending.push_back(child.get());
    }
  };
  pushChildren(*this);
  while (!pending.empty()) {
    SceneObject* object = pending.back();
    pending.pop_back();
    if (refresh(*object)) pushChildren(*object);
  }
}

void SceneObject::setActive(bool active) {
  // A hook of this very change asks for another one: it waits for the change to end, or the
  // objects would end up active with sleeping components (or the other way round).
  if (changingActive_) {
    activeRequested_ = true;
    requestedActive_ = active;
    return;
  }
  if (activeSelf_ == active) return;
  // A hook that flips the object back each time would never let go: a few rounds, then it stops.
  constexpr int kMaximumRounds = 8;
  changingActive_ = true;
  try {
    applyActive(active);
    for (int round = 1; activeRequested_; ++round) {
      activeRequested_ = false;
      if (requestedActive_ == activeSelf_ || !isAlive()) continue;
      if (round == kMaximumRounds) {
        Log::error("[SceneObject::setActive] '{0}' keeps changing its activity from its own hooks; it stays {1}", name(),
                   activeSelf_ ? "active" : "inactive");
        break;
      }
      applyActive(requestedActive_);
    }
  } catch (...) {
    changingActive_ = false;
    activeRequested_ = false;
    throw;
  }
  changingActive_ = false;
  activeRequested_ = false;
}

void SceneObject::applyActive(bool active) {
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  refreshActiveInHierarchy();
  const bool nowActive = activeInHierarchy_;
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
  if (isDying() || root.isDying() || !root.scene_) {
    Log::error("[SceneObject::markPersistent] '{0}' is destroyed or being destroyed", name());
    return;
  }
  Scene& persistent = Engine::current().persistentScene();
  if (root.scene_ == &persistent) return;
  persistent.adoptRoot(root.scene_->releaseRoot(root));
}

bool SceneObject::isPersistent() const {
  const Engine* engine = Engine::currentOrNull();
  if (!engine || !isAlive()) return false;
  const SceneObject& root = transform_->root().sceneObject();
  return root.scene_ == &engine->persistentScene();
}

void SceneObject::destroyNow() { Lifecycle::destroyHierarchy(*this); }

}  // namespace platform
