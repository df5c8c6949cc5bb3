#pragma once
// A named node of a scene: a transform, a list of components, a tag, a layer and an active flag.
// Scene objects are owned by their parent transform, or by their scene when they are roots; code
// refers to them by reference within a call and by `Ref` across frames.
//
//   Construction    create, addComponent
//   Lookups         getComponent..., componentCount
//   Activation      setActive, activeSelf, activeInHierarchy
//   Tag and layer   tag, layer
//   Lifetime        markPersistent, Object::destroy

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {

class Scene;
class Transform;

class SceneObject final : public Object {
 public:
  static constexpr const char* kUntagged = "Untagged";

  // Construction ---------------------------------------------------------------------------------

  /// A new active root object in the active scene of the running engine.
  static SceneObject& create(std::string name = "SceneObject");
  /// A new active object under `parent`, with an identity local pose.
  static SceneObject& create(std::string name, Transform& parent);
  /// A new active root object in `scene` (a scene builder fills its own scene this way). Throws
  /// std::logic_error when the scene is no longer loaded.
  static SceneObject& create(std::string name, Scene& scene);

  ~SceneObject() override;

  /// The same, with a transform of type TransformType (a RectTransform for UI objects) in place of
  /// the plain one: `SceneObject::create<RectTransform>("Panel", canvas.transform())`.
  template <typename TransformType, typename... Place>
  static SceneObject& create(std::string name, Place&... place) {
    SceneObject& created = create(std::move(name), place...);
    created.addComponent<TransformType>();
    return created;
  }

  /// Adds a component. On an object that is active in the hierarchy its `awake` and `onEnable` run
  /// before this returns (after the whole template, while a template is being built).
  ///
  /// A transform type (derived from Transform) replaces the object's transform instead, unless it is
  /// one already: the new one takes over the local pose, the parent, the children and the lifecycle
  /// state, and the old one is destroyed, so Refs to it read as null. Returns the object's transform.
  ///
  /// On an object that is destroyed or being destroyed the component is refused (logged): it is
  /// returned dead, never woken, and its Refs read as null.
  template <typename T, typename... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
      static_assert(!std::is_same_v<T, Transform>, "every scene object already has its transform");
      if (auto* existing = dynamic_cast<T*>(transform_)) return *existing;
      auto replacement = std::make_unique<T>(std::forward<Args>(args)...);
      T& installed = *replacement;
      replaceTransform(std::move(replacement));
      return installed;
    } else {
      auto component = std::make_unique<T>(std::forward<Args>(args)...);
      T& added = *component;
      added.frameHooks_ = FrameHookProbe<T>::hooks();
      if constexpr (requires { typename T::RegisteredAs; }) {
        added.registry_ = ComponentRegistry::idOf<typename T::RegisteredAs>();
      }
      attach(std::move(component));
      return added;
    }
  }

  Transform& transform() const { return *transform_; }
  /// The scene of this object's root. Throws std::logic_error once the object is destroyed.
  Scene& scene() const;

  // Lookups (components pending destruction are skipped) -----------------------------------------

  template <typename T>
  T* getComponent() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->isPendingDestroy()) return found;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    collect(found);
    return found;
  }

  /// This object first, then its descendants depth-first in sibling order; only objects active in
  /// the hierarchy unless `includeInactive`.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visitHierarchy(includeInactive, [&](const SceneObject& object) {
      found = object.getComponent<T>();
      return found != nullptr;
    });
    return found;
  }

  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    visitHierarchy(includeInactive, [&](const SceneObject& object) {
      object.collect(found);
      return false;
    });
    return found;
  }

  /// This object first, then its ancestors towards the root; ancestors pending destruction are
  /// passed over.
  template <typename T>
  T* getComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* object = this; object; object = object->parentObject()) {
      if ((!includeInactive && !object->activeInHierarchy()) || object->isPendingDestroy()) continue;
      if (T* found = object->getComponent<T>()) return found;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> getComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const SceneObject* object = this; object; object = object->parentObject()) {
      if ((includeInactive || object->activeInHierarchy()) && !object->isPendingDestroy()) object->collect(found);
    }
    return found;
  }

  /// Every component, the transform included.
  int componentCount() const { return static_cast<int>(components_.size()); }
  Component& componentAt(int index) const { return *components_.at(static_cast<std::size_t>(index)); }

  // Activation -----------------------------------------------------------------------------------

  bool activeSelf() const { return activeSelf_; }
  /// Kept up to date by every change of activity or parent, so asking costs nothing.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs `awake` (first time) and `onEnable` on the components of every object that
  /// becomes active in the hierarchy; deactivating runs `onDisable` and stops their routines.
  /// Asked for from a hook while this object's own change runs (re-activating it from an
  /// `onDisable`), it takes effect once that change has ended.
  void setActive(bool active);

  // Tag and layer --------------------------------------------------------------------------------

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// 0 to 31.
  int layer() const { return layer_; }
  /// Out-of-range layers are refused with a logged error.
  void setLayer(int layer);

  // Lifetime -------------------------------------------------------------------------------------

  /// Moves this object's root into the persistent scene, which single scene loads never unload.
  /// Refused (logged) on an object that is destroyed or being destroyed.
  void markPersistent();
  /// False once the object is destroyed.
  bool isPersistent() const;

  /// Depth-first walk over this object and its descendants in sibling order. `visit` returns true
  /// to stop. Inactive objects (and their subtrees) are skipped unless `includeInactive`.
  template <typename Visit>
  bool visitHierarchy(bool includeInactive, Visit&& visit) const;

 protected:
  void destroyNow() override;

 private:
  friend class Component;
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class Lifecycle;
  friend class SiblingList;
  friend class ComponentRegistry;

  explicit SceneObject(std::string name);
  static std::unique_ptr<SceneObject> make(std::string name);

  SceneObject* parentObject() const;
  /// The child slots of `object`'s transform (empty ones read null).
  static const std::vector<std::unique_ptr<SceneObject>>& childSlots(const SceneObject& object);
  void attach(std::unique_ptr<Component> component);
  /// Destroyed or on its way: it takes no new components, children or parents.
  bool isDying() const { return !isAlive() || isBeingDestroyed(); }
  /// On a dying object, logs the refusal and marks `component` dead; true when refused.
  bool refuseComponent(Component& component) const;
  /// Brings the cached activity of this object and its descendants in line with their flags.
  void refreshActiveInHierarchy();
  void applyActive(bool active);
  void replaceTransform(std::unique_ptr<Transform> replacement);
  /// Takes `component` out of this object; the caller decides when its memory goes.
  std::unique_ptr<Component> releaseComponent(Component& component);

  template <typename T>
  void collect(std::vector<T*>& found) const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && !component->isPendingDestroy()) {
        found.push_back(match);
      }
    }
  }

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only; children ask their root
  std::string tag_ = kUntagged;
  int layer_ = 0;
  int siblingSlot_ = 0;  // place in the parent's or the scene's SiblingList
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool changingActive_ = false;   // setActive is running its lifecycle calls
  bool activeRequested_ = false;  // a setActive arrived meanwhile
  bool requestedActive_ = false;
};

// Iterative, so that a hierarchy of any depth fits on the stack.
template <typename Visit>
bool SceneObject::visitHierarchy(bool includeInactive, Visit&& visit) const {
  std::vector<const SceneObject*> pending{this};
  while (!pending.empty()) {
    const SceneObject* object = pending.back();
    pending.pop_back();
    if ((!includeInactive && !object->activeInHierarchy_) || object->isPendingDestroy()) continue;
    if (visit(*object)) return true;
    const auto& children = childSlots(*object);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (*it) pending.push_back(it->get());
    }
  }
  return false;
}

// Component lookups forward to the scene object.
template <typename T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
template <typename T>
std::vector<T*> Component::getComponents() const {
  return owner_->getComponents<T>();
}
template <typename T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return owner_->getComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
  return owner_->getComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::getComponentInParent(bool includeInactive) const {
  return owner_->getComponentInParent<T>(includeInactive);
}

}  // namespace platform

#include "platform/scene/Transform.h"
