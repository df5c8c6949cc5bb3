#include "platform/scene/Lifecycle.h"

#include "platform/core/FirstFailure.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {
// The memory of a destroyed object outlives the call that destroyed it until the frame ends, so a
// reference taken earlier in the same call chain (addComponent's result, a delivery's sender)
// still reads a dead object instead of freed memory. Its handles are already null.
void bury(std::unique_ptr<Object> object) {
  if (!object) return;
  if (Engine* engine = Engine::currentOrNull()) engine->bury(std::move(object));
}
}  // namespace

void Lifecycle::retire(Component& component) {
  if (Engine* engine = Engine::currentOrNull()) engine->registry().remove(component);
  component.markDead();
}

void Lifecycle::wake(Component& component) {
  SceneObject& object = component.sceneObject();
  if (!component.isAlive() || component.isBeingDestroyed() || !object.activeInHierarchy()) return;
  if (Engine* engine = Engine::currentOrNull(); engine && engine->isBuilding()) {
    engine->deferWake(component);
    return;
  }
  // awake may disable, deactivate or destroy it, even at once: then it is freed, and only a handle
  // can tell.
  const Ref<Component> handle(component);
  if (!component.awoken_) {
    component.awoken_ = true;
    component.awake();
  }
  if (handle && component.enabled_ && !component.live_ && object.activeInHierarchy() &&
      !component.isBeingDestroyed()) {
    component.live_ = true;
    if (Engine* engine = Engine::currentOrNull()) {
      engine->invalidateWalks();
      if (!component.started_) engine->noteStartPending();
    }
    component.onEnable();
  }
}

void Lifecycle::sleep(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  noteStructureChange();
  component.onDisable();
}

void Lifecycle::noteStructureChange() {
  if (Engine* engine = Engine::currentOrNull()) engine->invalidateWalks();
}

void Lifecycle::stillborn(Component& component) {
  component.pendingDestroy_ = true;
  component.beingDestroyed_ = true;
  retire(component);
}

void Lifecycle::stillborn(SceneObject& object) {
  for (const auto& component : object.components_) stillborn(*component);
  object.pendingDestroy_ = true;
  object.beingDestroyed_ = true;
  object.markDead();
}

std::vector<Ref<Component>> Lifecycle::snapshot(const SceneObject& root, bool includeInactive) {
  std::vector<Ref<Component>> components;
  root.visitHierarchy(includeInactive, [&](const SceneObject& object) {
    for (const auto& component : object.components_) components.emplace_back(component.get());
    return false;
  });
  return components;
}

void Lifecycle::activateHierarchy(SceneObject& root) {
  for (const Ref<Component>& component : snapshot(root, false)) {
    if (Component* live = component.get()) wake(*live);
  }
}

// Routines end with their host's activity; disabling a component alone keeps them running.
void Lifecycle::deactivateHierarchy(SceneObject& root) {
  Engine* engine = Engine::currentOrNull();
  for (const Ref<Component>& component : snapshot(root, true)) {
    Component* live = component.get();
    if (!live) continue;
    if (engine) engine->routines().stopAll(*live);
    sleep(*live);
  }
}

// Every object of the hierarchy is marked first, so nothing can join it or leave it while its
// hooks run (see SceneObject::create, Transform::setParent). The objects stay in memory until the
// end: the hierarchy is only released by its owner after the last hook.
void Lifecycle::destroyHierarchy(SceneObject& root) {
  // Depth-first in sibling order, without recursion: hierarchies may be deeper than the stack.
  std::vector<SceneObject*> objects;
  std::vector<SceneObject*> pending{&root};
  while (!pending.empty()) {
    SceneObject* object = pending.back();
    pending.pop_back();
    objects.push_back(object);
    const auto& children = SceneObject::childSlots(*object);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (*it) pending.push_back(it->get());
    }
  }
  std::vector<Ref<Component>> components;
  for (SceneObject* object : objects) {
    object->pendingDestroy_ = true;
    object->beingDestroyed_ = true;
    for (const auto& component : object->components_) {
      component->pendingDestroy_ = true;
      component->beingDestroyed_ = true;
      components.emplace_back(component.get());
    }
  }
  noteStructureChange();
  FirstFailure failure;
  for (const Ref<Component>& component : components) {
    if (Component* live = component.get()) failure.run([live] { sleep(*live); });
  }
  for (const Ref<Component>& component : components) {
    if (Component* live = component.get(); live && live->awoken_) failure.run([live] { live->onDestroy(); });
  }
  Engine* engine = Engine::currentOrNull();
  for (const Ref<Component>& component : components) {
    if (Component* live = component.get()) {
      if (engine) engine->routines().stopAll(*live);
      retire(*live);
    }
  }
  for (SceneObject* object : objects) object->markDead();
  // Released last by whoever owns the root; the children go with it.
  if (Transform* parent = root.transform().parent_) {
    bury(parent->releaseChild(root));
  } else if (root.scene_) {
    bury(root.scene_->releaseRoot(root));
  }
  failure.rethrow();
}

void Lifecycle::destroyComponent(Component& component) {
  component.pendingDestroy_ = true;
  component.beingDestroyed_ = true;
  noteStructureChange();
  FirstFailure failure;
  failure.run([&] { sleep(component); });
  if (component.awoken_) failure.run([&] { component.onDestroy(); });
  if (Engine* engine = Engine::currentOrNull()) engine->routines().stopAll(component);
  retire(component);
  bury(component.sceneObject().releaseComponent(component));
  failure.rethrow();
}

bool Lifecycle::isLive(const Component& component) { return component.live_; }
bool Lifecycle::hasStarted(const Component& component) { return component.started_; }
bool Lifecycle::hasAwoken(const Component& component) { return component.awoken_; }

bool Lifecycle::isDoomed(const Component& component) {
  if (component.isPendingDestroy()) return true;
  // Destroying at once marks a whole hierarchy; only a deferred destroy marks its root alone.
  if (const Engine* engine = Engine::currentOrNull(); engine && !engine->hasDeferredMarks()) return false;
  for (const SceneObject* object = component.owner_; object; object = object->parentObject()) {
    if (object->isPendingDestroy()) return true;
  }
  return false;
}

void Lifecycle::callQuit(Component& component) { component.onApplicationQuit(); }
void Lifecycle::callPause(Component& component, bool paused) { component.onApplicationPause(paused); }
void Lifecycle::callFocus(Component& component, bool focused) { component.onApplicationFocus(focused); }
void Lifecycle::callTriggerEnter(Component& component, Collider& other) { component.onTriggerEnter(other); }
void Lifecycle::callTriggerExit(Component& component, Collider& other) { component.onTriggerExit(other); }
void Lifecycle::callCollisionEnter(Component& component, const Collision& collision) {
  component.onCollisionEnter(collision);
}
void Lifecycle::callCollisionExit(Component& component, const Collision& collision) {
  component.onCollisionExit(collision);
}

}  // namespace platform
