#pragma once
// The steppable frame loop and owner of the run's state: scenes, time, input, routines, tweens,
// the random generator and the modules. A backend calls `frame()` once per display frame; nothing
// here blocks or loops on its own, so a browser can drive it from its animation callback.
//
// One frame: time advances -> input is applied -> modules' afterInput -> pending starts -> zero or
// more fixed steps (fixedUpdate, then modules' fixedStep) -> pending starts -> update -> routines
// -> tweens and delayed calls -> lateUpdate -> modules' afterLateUpdate -> deferred destructions ->
// modules' frameEnd -> per-frame input flags cleared.
//
// There is one running engine at a time; `Engine::current()` reaches it, as the static accessors
// of Time, Input and the scene lookups do.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/engine/EngineModule.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FrameHook.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace platform {

class Component;
class EngineModule;
class Routines;
class Scene;
class SceneObject;
class TweenManager;

struct EngineOptions {
  /// Seconds of game time per fixed step; a value that is not finite or below
  /// Time::kMinimumFixedDeltaTime is refused (logged) for the default.
  double fixedDeltaTime = 0.02;
  /// A longer frame (a hitch, a breakpoint) advances game time by this much only.
  double maximumDeltaTime = 1.0 / 3.0;
  std::uint64_t randomSeed = 0x5eed;
};

class Engine {
 public:
  /// Without a clock the engine reads the system clock.
  explicit Engine(EngineOptions options = {}, std::unique_ptr<Clock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine; throws std::logic_error when there is none.
  static Engine& current();
  static Engine* currentOrNull();
  /// Distinguishes engines created one after another in the same process (tests do): state kept
  /// per application run compares it to know when a new run began.
  std::uint64_t runId() const { return runId_; }

  // Frames ---------------------------------------------------------------------------------------

  void frame();
  /// Tests and tools: advances the manual clock by `seconds`, then runs one frame lasting exactly
  /// `seconds`. Throws when the engine was not given a ManualClock.
  void advance(double seconds);
  /// `count` frames of `secondsPerFrame` each, on the manual clock.
  void runFrames(int count, double secondsPerFrame = 1.0 / 60.0);

  // Application events ---------------------------------------------------------------------------

  /// Tells every component that the application quits; afterwards `isQuitting` is true and the
  /// backend stops calling `frame`.
  void quit();
  bool isQuitting() const { return quitting_; }
  void setPaused(bool paused);
  void setFocused(bool focused);

  // Scenes ---------------------------------------------------------------------------------------

  /// A new, empty, loaded scene; the first one becomes the active scene.
  Scene& createScene(std::string name);
  Scene& activeScene() const;
  void setActiveScene(Scene& scene);
  /// Destroys every object of the scene (lifecycle calls included) and forgets it. The persistent
  /// scene cannot be unloaded.
  void unloadScene(Scene& scene);
  /// Unloads like `unloadScene` but hands the scene over instead of freeing it: no `Ref` reaches it
  /// any more, yet its name stays readable while the caller reports the unload. Null when asked
  /// again from a hook of the same unload (the outer call hands it over). Objects made in the scene
  /// while it unloads are refused; a hook's exception follows once every root is destroyed.
  std::unique_ptr<Scene> releaseScene(Scene& scene);
  /// Loaded scenes in load order, without the persistent scene.
  std::vector<Scene*> loadedScenes() const;
  /// Holds objects marked persistent; never unloaded.
  Scene& persistentScene() const { return *persistent_; }

  // Services -------------------------------------------------------------------------------------

  FrameTime& time() { return time_; }
  const FrameTime& time() const { return time_; }
  InputState& input() { return input_; }
  Random& random() { return random_; }
  Routines& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }
  Clock& clock() const { return *clock_; }
  /// Real seconds since the engine was created, read from the clock now; with frame real time,
  /// the frame's.
  double realtimeSinceStartup() const { return frameRealtime_ ? time_.realtimeSinceStartup : clock_->now() - startClock_; }
  /// From now on real time advances only with the frames, by the sum of their real lengths, and
  /// reads the same all through a frame: the frame lengths a recording keeps are then all the
  /// real time the game saw, and its replay sees the same to the last bit.
  void setFrameRealtime(bool on) { frameRealtime_ = on; }

  /// Adds a module; the engine owns it. Returns it for convenience.
  template <typename M>
  M& addModule(std::unique_ptr<M> module) {
    M& added = *module;
    modules_.push_back(std::move(module));
    return added;
  }
  /// The first module of type M, or null.
  template <typename M>
  M* module() const {
    for (const auto& candidate : modules_) {
      if (auto* found = dynamic_cast<M*>(candidate.get())) return found;
    }
    return nullptr;
  }

  // Destruction ----------------------------------------------------------------------------------

  /// Destroys `object` at the end of the frame in which `delaySeconds` of game time have passed.
  void scheduleDestroy(Object& object, float delaySeconds);
  /// Keeps the memory of an object destroyed at once until the end of the frame (see Lifecycle).
  void bury(std::unique_ptr<Object> object) {
    invalidateWalks();
    graveyard_.push_back(std::move(object));
  }
  /// True while some object waits for its deferred destruction: only then can a component be
  /// doomed by an ancestor rather than by a mark of its own (Lifecycle::isDoomed).
  bool hasDeferredMarks() const { return deferredMarks_ > 0; }

  // Walk lists (for the lifecycle) ---------------------------------------------------------------

  /// The frame's walks keep a list of the live components in hierarchy order and rebuild it only
  /// after a change; Lifecycle reports every change that matters.
  void invalidateWalks() {
    walksDirty_ = true;
    registry_.noteHierarchyChange();
  }
  /// The components of the types looked up every frame (cameras, canvases, ...).
  ComponentRegistry& registry() { return registry_; }
  /// A component became live before its `start`: the next pending-start walk has work.
  void noteStartPending() { startsPending_ = true; }

  // Construction of templates --------------------------------------------------------------------

  /// While at least one build is open, no component is awoken; closing the last one wakes the
  /// hierarchies made meanwhile in hierarchy order, then every other component held back.
  void beginBuild() { buildStarts_.push_back(builtObjects_.size()); }
  void endBuild(SceneObject& root);
  /// Closes a build that failed and destroys what it made: its root and every object made during it.
  void abortBuild(SceneObject& root);
  /// A build without a single root (a whole scene): closing it wakes what it made in creation
  /// order; aborting it destroys every object made during it.
  void endBuild();
  void abortBuild();
  bool isBuilding() const { return !buildStarts_.empty(); }
  /// During a build: an object made by it (SceneObject::create reports them).
  void noteBuilt(SceneObject& object);
  /// During a build: a component that will be woken when the last build closes.
  void deferWake(Component& component);

 private:
  struct PendingDestroy {
    Ref<Object> object;
    double dueTime;
  };

  /// One frame at clock reading `now`, `realDelta` real seconds after the last one.
  void runFrame(double now, double realDelta);
  /// One entry of a per-hook walk: the flag the walk reads beside the pointer, so that a steady
  /// frame touches only the components it calls.
  struct WalkEntry {
    Component* component;
    bool started;
  };
  /// Calls `call` on every started live component whose type overrides `hook`.
  template <typename Call>
  void walkHook(FrameHook hook, Call call);
  void rebuildWalkList(std::vector<Component*>& list);
  void rebuildWalks();
  std::vector<Component*> nestedWalkList();
  /// Still live and not doomed: checked again once something changed during a walk.
  static bool isWalkable(const Component& component);
  void runPendingStarts();
  void runFixedSteps();
  void destroyDue();
  void broadcast(void (*call)(Component&, bool), bool value);
  /// Modules added meanwhile (a facility that installs itself on first use) join from the next
  /// hook on; indices, not iterators, because adding may move the list.
  template <typename Call>
  void forEachModule(Call call) {
    const std::size_t count = modules_.size();
    for (std::size_t i = 0; i < count; ++i) call(*modules_[i]);
  }
  void wakeBuilt();

  std::uint64_t runId_;
  EngineOptions options_;
  std::unique_ptr<Clock> clock_;
  double startClock_ = 0.0;
  double lastClock_ = 0.0;
  double fixedAccumulator_ = 0.0;
  FrameTime time_;
  InputState input_;
  Random random_;
  ComponentRegistry registry_;  // before the scenes, whose components leave it as they go
  std::unique_ptr<Routines> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  int deferredMarks_ = 0;  // deferred destroys asked for since the last end of frame
  // The live components of every active object in walk order, valid while !walksDirty_. Its
  // pointers stay readable through a frame: what is destroyed meanwhile waits in graveyard_.
  std::vector<Component*> walkList_;
  std::vector<WalkEntry> fixedUpdateWalk_;  // the entries of walkList_ that override each hook
  std::vector<WalkEntry> updateWalk_;
  std::vector<WalkEntry> lateUpdateWalk_;
  std::vector<const SceneObject*> walkStack_;
  bool walksDirty_ = true;
  bool walking_ = false;
  bool startsPending_ = false;
  bool fixedStepsCapped_ = false;  // the warning about dropped fixed steps was logged
  std::vector<std::size_t> buildStarts_;  // size of builtObjects_ when each open build began
  std::vector<Ref<SceneObject>> builtObjects_;
  std::vector<Ref<Component>> deferredWakes_;
  bool quitting_ = false;
  bool frameRealtime_ = false;
};

}  // namespace platform
