#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/FirstFailure.h"
#include "platform/log/Log.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"

namespace platform {

namespace {
// The one running engine. Static accessors (Time, Input, scene lookups) read it.
Engine* runningEngine = nullptr;

std::uint64_t nextRunId() {
  static std::uint64_t next = 0;
  return ++next;
}

// Fixed steps absorb rounding: 3 frames of 1/150 s add up to one 0.02 s step, and a step length
// set as a float (0.05f is 0.05 + 7e-10) still fits twice into a 0.1 s frame. A microsecond is far
// above both errors and far below any frame.
constexpr double kFixedStepTolerance = 1e-6;

// However long a frame or large the time scale, one frame runs no more fixed steps than this; the
// rest of the time is dropped, so physics falls behind instead of the frame never ending.
constexpr int kMaximumFixedStepsPerFrame = 1000;

/// Handles of the components of every object active in the hierarchy, loaded scenes first.
std::vector<Ref<Component>> liveComponents(const Engine& engine) {
  std::vector<Ref<Component>> components;
  auto add = [&](const Scene& scene) {
    for (SceneObject* root : scene.rootObjects()) {
      std::vector<Ref<Component>> more = Lifecycle::snapshot(*root, false);
      components.insert(components.end(), more.begin(), more.end());
    }
  };
  for (const Scene* scene : engine.loadedScenes()) add(*scene);
  add(engine.persistentScene());
  return components;
}

// Over handles: an onDestroy may destroy another root of the same scene at once. Until the scene
// is empty: a hook may move a child of a root not yet destroyed up to the root. A hook that throws
// does not keep the other roots alive; its exception follows once all are destroyed.
void destroyRoots(const Scene& scene) {
  FirstFailure failure;
  std::vector<Ref<SceneObject>> roots;
  bool progressed = true;
  while (scene.rootCount() > 0 && progressed) {
    progressed = false;
    roots.clear();
    for (SceneObject* root : scene.rootObjects()) roots.emplace_back(root);
    for (const Ref<SceneObject>& root : roots) {
      SceneObject* live = root.get();
      if (!live) continue;
      failure.run([live] { Object::destroyImmediate(*live); });
      // Still alive: its destruction was running already, further up the call chain.
      if (!root) progressed = true;
    }
  }
  failure.rethrow();
}

// Only a destructor's caller could see it, and it must not throw.
void logShutdownFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    Log::error("[Engine::shutdown] A component failed while the engine shut down: {0}", error.what());
  } catch (...) {
    Log::error("[Engine::shutdown] A component failed while the engine shut down");
  }
}
}  // namespace

Engine::Engine(EngineOptions options, std::unique_ptr<Clock> clock)
    : runId_(nextRunId()),
      options_(options),
      clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()),
      random_(options.randomSeed),
      routines_(std::make_unique<Routines>()),
      tweens_(std::make_unique<TweenManager>()),
      persistent_(std::make_unique<Scene>("Persistent")) {
  if (runningEngine) throw std::logic_error("Engine: another engine is already running");
  runningEngine = this;
  startClock_ = lastClock_ = clock_->now();
  if (!std::isfinite(options_.fixedDeltaTime) || options_.fixedDeltaTime < Time::kMinimumFixedDeltaTime) {
    Log::error("[Engine] The fixed step must be a finite number of seconds, at least {0}, not {1}; it stays {2}",
               Time::kMinimumFixedDeltaTime, options_.fixedDeltaTime, EngineOptions{}.fixedDeltaTime);
    options_.fixedDeltaTime = EngineOptions{}.fixedDeltaTime;
  }
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  time_.maximumDeltaTime = options_.maximumDeltaTime;
}

Engine::~Engine() {
  FirstFailure failure;
  forEachModule([&failure](EngineModule& module) { failure.run([&module] { module.shutdown(); }); });
  // Scenes go in load order, the persistent one last; their components still see a running engine.
  // A scene made by a hook meanwhile is unloaded in turn; objects made meanwhile are refused.
  while (!scenes_.empty()) {
    Scene& scene = *scenes_.front();
    failure.run([&] { unloadScene(scene); });
  }
  persistent_->unloading_ = true;
  failure.run([&] { destroyRoots(*persistent_); });
  if (failure.failed()) logShutdownFailure(failure.first());
  graveyard_.clear();
  tweens_.reset();
  routines_.reset();
  modules_.clear();
  runningEngine = nullptr;
}

Engine& Engine::current() {
  if (!runningEngine) throw std::logic_error("Engine: no engine is running");
  return *runningEngine;
}

Engine* Engine::currentOrNull() { return runningEngine; }

// Frames -------------------------------------------------------------------------------------------

void Engine::frame() {
  const double now = clock_->now();
  runFrame(now, std::max(0.0, now - lastClock_));
}

void Engine::runFrame(double now, double realDelta) {
  lastClock_ = now;
  time_.realDeltaTime = realDelta;

  const double unscaledDelta = std::min(realDelta, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = unscaledDelta;
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDelta;
  time_.realtimeSinceStartup = frameRealtime_ ? time_.realtimeSinceStartup + realDelta : now - startClock_;
  ++time_.frameCount;

  input_.beginFrame();
  try {
    forEachModule([](EngineModule& module) { module.afterInput(); });
    runPendingStarts();
    runFixedSteps();
    runPendingStarts();
    walkHook(kUpdateHook, [](Component& component) { component.update(); });
    routines_->resume(time_.time, time_.realtimeSinceStartup, time_.frameCount);
    tweens_->update(static_cast<float>(time_.deltaTime), static_cast<float>(time_.unscaledDeltaTime));
    walkHook(kLateUpdateHook, [](Component& component) { component.lateUpdate(); });
    forEachModule([](EngineModule& module) { module.afterLateUpdate(); });
    destroyDue();
    std::vector<std::unique_ptr<Object>>().swap(graveyard_);
    forEachModule([](EngineModule& module) { module.frameEnd(); });
  } catch (...) {
    // A failure ends this frame, not the engine: the next frame must not read a fixed step or
    // this frame's presses again.
    time_.inFixedStep = false;
    input_.endFrame();
    throw;
  }
  input_.endFrame();
}

void Engine::advance(double seconds) {
  auto* manual = dynamic_cast<ManualClock*>(clock_.get());
  if (!manual) throw std::logic_error("Engine::advance needs an engine built with a ManualClock");
  manual->advance(seconds);
  // The frame lasts `seconds` exactly, not the difference of two clock readings, which rounds
  // differently as the clock grows: a recording of these frames holds one length, not many.
  runFrame(manual->now(), std::max(0.0, seconds));
}

void Engine::runFrames(int count, double secondsPerFrame) {
  for (int i = 0; i < count; ++i) advance(secondsPerFrame);
}

void Engine::runFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + kFixedStepTolerance >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0.0) {
    if (steps == kMaximumFixedStepsPerFrame) {
      if (!fixedStepsCapped_) {
        fixedStepsCapped_ = true;
        Log::warning("[Engine::frame] A frame asked for more than {0} fixed steps; the rest of its time is dropped",
                     kMaximumFixedStepsPerFrame);
      }
      fixedAccumulator_ = 0.0;
      break;
    }
    ++steps;
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    walkHook(kFixedUpdateHook, [](Component& component) { component.fixedUpdate(); });
    const auto step = static_cast<float>(time_.fixedDeltaTime);
    forEachModule([step](EngineModule& module) { module.fixedStep(step); });
    time_.inFixedStep = false;
  }
  fixedAccumulator_ = std::max(0.0, fixedAccumulator_);
}

// Depth-first in hierarchy order, loaded scenes first, then the persistent one. Inactive objects
// and those waiting for destruction are passed over with their subtrees, so what is listed is
// neither; transforms are left out, as their per-frame hooks do nothing.
void Engine::rebuildWalkList(std::vector<Component*>& list) {
  list.clear();
  auto addScene = [&](const Scene& scene) {
    const auto& roots = scene.roots_.slots();
    for (const auto& root : roots) {
      if (!root) continue;
      walkStack_.clear();
      walkStack_.push_back(root.get());
      while (!walkStack_.empty()) {
        const SceneObject* object = walkStack_.back();
        walkStack_.pop_back();
        if (!object->activeInHierarchy() || object->isPendingDestroy()) continue;
        for (const auto& component : object->components_) {
          Component* candidate = component.get();
          if (candidate->live_ && !candidate->isPendingDestroy() && candidate != object->transform_) list.push_back(candidate);
        }
        const auto& children = SceneObject::childSlots(*object);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
          if (*it) walkStack_.push_back(it->get());
        }
      }
    }
  };
  for (const auto& scene : scenes_) addScene(*scene);
  addScene(*persistent_);
}

void Engine::rebuildWalks() {
  walksDirty_ = false;
  rebuildWalkList(walkList_);
  fixedUpdateWalk_.clear();
  updateWalk_.clear();
  lateUpdateWalk_.clear();
  for (Component* component : walkList_) {
    const WalkEntry entry{component, component->started_};
    if (component->frameHooks_ & kFixedUpdateHook) fixedUpdateWalk_.push_back(entry);
    if (component->frameHooks_ & kUpdateHook) updateWalk_.push_back(entry);
    if (component->frameHooks_ & kLateUpdateHook) lateUpdateWalk_.push_back(entry);
  }
}

// A walk from inside a walk (a frame run from a hook) must not rebuild the outer one's lists.
std::vector<Component*> Engine::nestedWalkList() {
  std::vector<Component*> nested;
  std::vector<const SceneObject*> outerStack;
  outerStack.swap(walkStack_);
  rebuildWalkList(nested);
  walkStack_.swap(outerStack);
  return nested;
}

bool Engine::isWalkable(const Component& component) {
  return component.isAlive() && component.live_ && !Lifecycle::isDoomed(component);
}

namespace {
constexpr std::size_t kWalkPrefetchDistance = 8;

// The component's first two cache lines: its virtual table pointer and its own first fields.
void prefetchComponent(const Component* component) {
  const char* bytes = reinterpret_cast<const char*>(component);
  __builtin_prefetch(bytes);
  __builtin_prefetch(bytes + 64);
}

struct Walking {
  bool& flag;
  explicit Walking(bool& walking) : flag(walking) { flag = true; }
  ~Walking() { flag = false; }
};
}  // namespace

// The lists are snapshots: what a call adds joins from the next walk on. While nothing changes,
// all their components are live and not doomed; after a change each is checked again before its
// call, so one destroyed, disabled or doomed during the walk is not called. A component whose type
// leaves the hook as it is is not visited at all: the hook would do nothing.
template <typename Call>
void Engine::walkHook(FrameHook hook, Call call) {
  if (walking_) {
    for (Component* component : nestedWalkList()) {
      if ((component->frameHooks_ & hook) && component->started_ && isWalkable(*component)) call(*component);
    }
    return;
  }
  if (walksDirty_) rebuildWalks();
  std::vector<WalkEntry>& list = hook == kFixedUpdateHook ? fixedUpdateWalk_ : hook == kUpdateHook ? updateWalk_ : lateUpdateWalk_;
  Walking walking(walking_);
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Components lie apart in memory, each beside its object and transform: asking for the ones a
    // few calls ahead overlaps their cache misses with the calls before them.
    if (i + kWalkPrefetchDistance < count) prefetchComponent(list[i + kWalkPrefetchDistance].component);
    WalkEntry& entry = list[i];
    if (!entry.started) {
      // Started since the list was made (a start walk runs between hooks): from now on it is read here.
      if (!entry.component->started_) continue;
      entry.started = true;
    }
    Component& component = *entry.component;
    if (walksDirty_ && !isWalkable(component)) continue;
    call(component);
  }
}

// Every live component waiting for its start, whatever hooks it overrides: `start` itself is not
// among the per-frame hooks.
void Engine::runPendingStarts() {
  if (!startsPending_) return;
  startsPending_ = false;
  auto startOne = [](Component& component) {
    if (component.started_) return;
    component.started_ = true;
    component.start();
  };
  try {
    if (walking_) {
      for (Component* component : nestedWalkList()) {
        if (isWalkable(*component)) startOne(*component);
      }
    } else {
      if (walksDirty_) rebuildWalks();
      Walking walking(walking_);
      const std::size_t count = walkList_.size();
      for (std::size_t i = 0; i < count; ++i) {
        Component& component = *walkList_[i];
        if (walksDirty_ && !isWalkable(component)) continue;
        startOne(component);
      }
    }
  } catch (...) {
    startsPending_ = true;  // the components after the failing one still wait for their start
    throw;
  }
}

void Engine::broadcast(void (*call)(Component&, bool), bool value) {
  for (const Ref<Component>& handle : liveComponents(*this)) {
    Component* component = handle.get();
    if (component && Lifecycle::hasAwoken(*component)) call(*component, value);
  }
}

// Application events -------------------------------------------------------------------------------

void Engine::quit() {
  if (quitting_) return;
  quitting_ = true;
  for (const Ref<Component>& handle : liveComponents(*this)) {
    Component* component = handle.get();
    if (component && Lifecycle::hasAwoken(*component)) Lifecycle::callQuit(*component);
  }
  forEachModule([](EngineModule& module) { module.applicationQuitting(); });
}

void Engine::setPaused(bool paused) {
  broadcast(&Lifecycle::callPause, paused);
  forEachModule([paused](EngineModule& module) { module.applicationPaused(paused); });
}

void Engine::setFocused(bool focused) {
  broadcast(&Lifecycle::callFocus, focused);
  forEachModule([focused](EngineModule& module) { module.applicationFocused(focused); });
}

// Scenes -------------------------------------------------------------------------------------------

Scene& Engine::createScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  invalidateWalks();
  Scene& created = *scenes_.back();
  if (!active_) active_ = &created;
  return created;
}

Scene& Engine::activeScene() const {
  if (!active_) throw std::logic_error("Engine: no scene is loaded");
  return *active_;
}

void Engine::setActiveScene(Scene& scene) {
  if (&scene == persistent_.get() || !scene.isLoaded()) throw std::logic_error("Engine: that scene cannot be active");
  active_ = &scene;
}

void Engine::unloadScene(Scene& scene) { releaseScene(scene); }

std::unique_ptr<Scene> Engine::releaseScene(Scene& scene) {
  if (&scene == persistent_.get()) throw std::logic_error("Engine: the persistent scene cannot be unloaded");
  if (scene.unloading_) return nullptr;  // asked again from one of its own hooks
  scene.unloading_ = true;
  FirstFailure failure;
  failure.run([&] { destroyRoots(scene); });
  // Roots whose destruction runs further up the call chain (a hook unloads its own scene): their
  // memory must outlast that call, not go with the scene.
  for (SceneObject* root : scene.rootObjects()) bury(scene.releaseRoot(*root));
  scene.loaded_ = false;
  scene.markDead();
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& owned) { return owned.get() == &scene; });
  std::unique_ptr<Scene> unloaded;
  if (it != scenes_.end()) {
    unloaded = std::move(*it);
    scenes_.erase(it);
  }
  if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  invalidateWalks();
  failure.rethrow();
  return unloaded;
}

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> scenes;
  for (const auto& scene : scenes_) scenes.push_back(scene.get());
  return scenes;
}

// Destruction --------------------------------------------------------------------------------------

void Engine::scheduleDestroy(Object& object, float delaySeconds) {
  if (!(delaySeconds > 0.0f)) {
    ++deferredMarks_;
    invalidateWalks();
  }
  pendingDestroys_.push_back({Ref<Object>(object), time_.time + std::max(0.0f, delaySeconds)});
}

void Engine::destroyDue() {
  // An onDestroy may ask for more destructions; those that are due go in this frame too. The
  // passes are bounded so that a handler that keeps asking cannot hold the frame forever. A hook
  // that throws does not keep the rest alive: its exception follows once the batch is done.
  constexpr int kMaximumPasses = 16;
  FirstFailure failure;
  for (int pass = 0; pass < kMaximumPasses; ++pass) {
    auto split = std::stable_partition(pendingDestroys_.begin(), pendingDestroys_.end(), [&](const PendingDestroy& pending) {
      return !FrameTime::isDue(pending.dueTime, time_.time);
    });
    if (split == pendingDestroys_.end()) break;
    std::vector<PendingDestroy> due(std::make_move_iterator(split), std::make_move_iterator(pendingDestroys_.end()));
    pendingDestroys_.erase(split, pendingDestroys_.end());
    for (const PendingDestroy& pending : due) {
      if (Object* object = pending.object.get()) failure.run([object] { Object::destroyImmediate(*object); });
    }
  }
  deferredMarks_ = static_cast<int>(std::count_if(pendingDestroys_.begin(), pendingDestroys_.end(), [](const PendingDestroy& pending) {
    const Object* object = pending.object.get();
    return object && object->isPendingDestroy();
  }));
  failure.rethrow();
}

// Construction of templates ------------------------------------------------------------------------

void Engine::endBuild(SceneObject& root) {
  noteBuilt(root);
  buildStarts_.pop_back();
  if (!isBuilding()) wakeBuilt();
}

void Engine::abortBuild(SceneObject& root) {
  const auto start = builtObjects_.begin() + static_cast<std::ptrdiff_t>(buildStarts_.back());
  buildStarts_.pop_back();
  std::vector<Ref<SceneObject>> made(start, builtObjects_.end());
  builtObjects_.erase(start, builtObjects_.end());
  FirstFailure failure;
  failure.run([&] { Object::destroyImmediate(root); });
  for (const Ref<SceneObject>& object : made) {
    if (SceneObject* live = object.get()) failure.run([live] { Object::destroyImmediate(*live); });
  }
  if (!isBuilding()) failure.run([this] { wakeBuilt(); });
  failure.rethrow();
}

void Engine::endBuild() {
  buildStarts_.pop_back();
  if (!isBuilding()) wakeBuilt();
}

void Engine::abortBuild() {
  const auto start = builtObjects_.begin() + static_cast<std::ptrdiff_t>(buildStarts_.back());
  buildStarts_.pop_back();
  std::vector<Ref<SceneObject>> made(start, builtObjects_.end());
  builtObjects_.erase(start, builtObjects_.end());
  FirstFailure failure;
  for (const Ref<SceneObject>& object : made) {
    if (SceneObject* live = object.get()) failure.run([live] { Object::destroyImmediate(*live); });
  }
  if (!isBuilding()) failure.run([this] { wakeBuilt(); });
  failure.rethrow();
}

void Engine::noteBuilt(SceneObject& object) { builtObjects_.emplace_back(object); }

void Engine::deferWake(Component& component) { deferredWakes_.emplace_back(component); }

void Engine::wakeBuilt() {
  std::vector<Ref<SceneObject>> built;
  built.swap(builtObjects_);
  std::vector<Ref<Component>> deferred;
  deferred.swap(deferredWakes_);
  // In the order they were made: a template's root before its children and before the templates
  // its builder instantiated. An awoken transform tells a hierarchy that was already walked.
  std::stable_sort(built.begin(), built.end(), [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
    return (a ? a->instanceId() : 0) < (b ? b->instanceId() : 0);
  });
  // A creation step that throws fails the whole build: what it made is destroyed (those already
  // awoken get their onDisable and onDestroy), and the exception follows.
  FirstFailure failure;
  for (const Ref<SceneObject>& object : built) {
    SceneObject* live = object.get();
    if (!live || Lifecycle::hasAwoken(live->transform())) continue;
    failure.run([live] { Lifecycle::activateHierarchy(*live); });
    if (failure.failed()) break;
  }
  if (failure.failed()) {
    for (const Ref<SceneObject>& object : built) {
      if (SceneObject* live = object.get()) failure.run([live] { Object::destroyImmediate(*live); });
    }
  }
  // Components a builder added elsewhere (to objects that already existed).
  for (const Ref<Component>& component : deferred) {
    if (Component* live = component.get()) failure.run([live] { Lifecycle::wake(*live); });
  }
  failure.rethrow();
}

}  // namespace platform
