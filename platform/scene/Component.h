#pragma once
// Base of everything that lives on a scene object. The engine calls the lifecycle hooks below in
// the order docs/ARCHITECTURE.md gives; a component overrides the ones it needs.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FrameHook.h"
#include "platform/routine/Routine.h"

namespace platform {

class Collider;
class SceneObject;
class Transform;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;

  /// A component carries the name of its scene object.
  const std::string& name() const override;
  void setName(std::string name) override;

  // Enabling -----------------------------------------------------------------------------------

  bool enabled() const { return enabled_; }
  /// Calls `onEnable` / `onDisable` when the change takes effect on an active object.
  void setEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lookups on the component's scene object (see SceneObject) -----------------------------------

  template <typename T>
  T* getComponent() const;
  template <typename T>
  std::vector<T*> getComponents() const;
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* getComponentInParent(bool includeInactive = false) const;

  // Routines -------------------------------------------------------------------------------------

  /// Runs `routine` at once up to its first wait, then from the frame loop. The routine stops when
  /// this component is destroyed or disabled by deactivation of its object, or by `stopRoutine`.
  /// An inactive host cannot start routines: logged, and the routine is dropped.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

 protected:
  // Lifecycle hooks ------------------------------------------------------------------------------

  /// Once, when the object is first active (after a template is fully built).
  virtual void awake() {}
  virtual void onEnable() {}
  /// Once, before the first `fixedUpdate` or `update`, while enabled.
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  /// Only for components whose `awake` ran.
  virtual void onDestroy() {}
  virtual void onApplicationQuit() {}
  virtual void onApplicationPause(bool paused) { (void)paused; }
  virtual void onApplicationFocus(bool focused) { (void)focused; }

  // Contact reports of the physics step, to the live components of both objects ------------------

  /// `other` began to overlap a trigger of this object, or a trigger `other` began to overlap a
  /// collider of this object.
  virtual void onTriggerEnter(Collider& other) { (void)other; }
  /// Only for pairs that separate; a pair that ends because a collider was disabled, deactivated
  /// or destroyed ends without a report.
  virtual void onTriggerExit(Collider& other) { (void)other; }
  virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void onCollisionExit(const Collision& collision) { (void)collision; }

  void destroyNow() override;

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Engine;
  friend class Lifecycle;
  friend class ComponentRegistry;

  SceneObject* owner_ = nullptr;
  std::uint8_t frameHooks_ = kEveryFrameHook;  // of FrameHook: the hooks its type overrides
  int registry_ = -1;      // the registry of its type, if it has one
  int registrySlot_ = -1;  // its place in that registry while it is a member
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable ran without a matching onDisable
};

/// Which per-frame hooks T overrides, read from the types of its members: `&Probe::update` points
/// to a member of the class that declares the hook Probe inherits, Component unless T or a base
/// between overrides it (a `using Component::update` beside an overload keeps Component's). A
/// private override cannot be named here, which tells as much. A final type cannot be probed and
/// is visited in every walk.
template <typename T>
struct FrameHookProbe : std::conditional_t<std::is_final_v<T>, Component, T> {
  /// Picks the hook without arguments out of any overloads of its name.
  template <typename C>
  static C* declaringClass(void (C::*)());

  static constexpr std::uint8_t hooks() {
    if constexpr (std::is_final_v<T>) {
      return kEveryFrameHook;
    } else {
      std::uint8_t hooks = 0;
      if (!requires { requires std::is_same_v<decltype(declaringClass(&FrameHookProbe::fixedUpdate)), Component*>; }) {
        hooks |= kFixedUpdateHook;
      }
      if (!requires { requires std::is_same_v<decltype(declaringClass(&FrameHookProbe::update)), Component*>; }) {
        hooks |= kUpdateHook;
      }
      if (!requires { requires std::is_same_v<decltype(declaringClass(&FrameHookProbe::lateUpdate)), Component*>; }) {
        hooks |= kLateUpdateHook;
      }
      return hooks;
    }
  }
};

}  // namespace platform

#include "platform/scene/SceneObject.h"
