#pragma once
// The engine's side of the component lifecycle: waking, enabling, disabling and destroying
// components and hierarchies. Every walk first takes a snapshot of handles, so callbacks may add,
// remove or destroy objects without disturbing it. Not for game code.

#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Collider;
class Component;
class SceneObject;
struct Collision;

class Lifecycle {
 public:
  /// `awake` if it has not run, then `onEnable` when enabled; only on objects active in the
  /// hierarchy, and not while a template is being built.
  static void wake(Component& component);
  /// `onDisable` when the component had been enabled.
  static void sleep(Component& component);

  /// Wakes every component of the objects of this hierarchy that are active in it.
  static void activateHierarchy(SceneObject& root);
  /// Sleeps every live component of this hierarchy and stops their routines.
  static void deactivateHierarchy(SceneObject& root);

  /// Immediate destruction: `onDisable` and `onDestroy` for the whole hierarchy, then the handles
  /// go null and the objects are freed by their owner. A hook that throws does not stop it: the
  /// whole hierarchy is destroyed, then the first exception is rethrown.
  static void destroyHierarchy(SceneObject& root);
  static void destroyComponent(Component& component);
  /// Marks a component, or an object and its components, dead without any lifecycle call: what
  /// was refused because it would have joined something being destroyed.
  static void stillborn(Component& component);
  static void stillborn(SceneObject& object);
  /// Ends a component's lifetime: it leaves the registry, and its handles read null.
  static void retire(Component& component);

  /// Something that the frame loop's walks depend on changed (an object or component became live
  /// or not, moved, or was destroyed): the engine rebuilds its walk lists before the next walk.
  static void noteStructureChange();

  /// True while the component's `onEnable` has run without a matching `onDisable`.
  static bool isLive(const Component& component);
  static bool hasStarted(const Component& component);
  static void callQuit(Component& component);
  static void callPause(Component& component, bool paused);
  static void callFocus(Component& component, bool focused);
  static void callTriggerEnter(Component& component, Collider& other);
  static void callTriggerExit(Component& component, Collider& other);
  static void callCollisionEnter(Component& component, const Collision& collision);
  static void callCollisionExit(Component& component, const Collision& collision);
  static bool hasAwoken(const Component& component);
  /// The component, its object or one of its ancestors waits for destruction at the frame end:
  /// the frame loop calls it no more.
  static bool isDoomed(const Component& component);

  /// Handles of the components of `root`'s hierarchy, in hierarchy order.
  static std::vector<Ref<Component>> snapshot(const SceneObject& root, bool includeInactive);
};

}  // namespace platform
