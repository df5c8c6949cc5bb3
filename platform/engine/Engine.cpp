#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>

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

// Over handles: an onDestroy may destroy another root of the same scene at once.
void destroyRoots(const Scene& scene) {
  std::vector<Ref<SceneObject>> roots;
  for (SceneObject* root : scene.rootObjects()) roots.emplace_back(root);
  for (const Ref<SceneObject>& root : roots) {
    if (SceneObject* live = root.get()) Object::destroyImmediate(*live);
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
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  time_.maximumDeltaTime = options_.maximumDeltaTime;
}

Engine::~Engine() {
  forEachModule([](EngineModule& module) { module.shutdown(); });
  // Scenes go in load order, the persistent one last; their components still see a running engine.
  while (!scenes_.empty()) unloadScene(*scenes_.front());
  destroyRoots(*persistent_);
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
  const double realDelta = std::max(0.0, now - lastClock_);
  lastClock_ = now;

  const double unscaledDelta = std::min(realDelta, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = unscaledDelta;
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDelta;
  time_.realtimeSinceStartup = now - startClock_;
  ++time_.frameCount;

  input_.beginFrame();
  try {
    forEachModule([](EngineModule& module) { module.afterInput(); });
    runPendingStarts();
    runFixedSteps();
    runPendingStarts();
    walkComponents(&Lifecycle::callUpdate, true);
    routines_->resume(time_.time, time_.realtimeSinceStartup, time_.frameCount);
    tweens_->update(static_cast<float>(time_.deltaTime), static_cast<float>(time_.unscaledDeltaTime));
    walkComponents(&Lifecycle::callLateUpdate, true);
    forEachModule([](EngineModule& module) { module.afterLateUpdate(); });
    destroyDue();
    std::vector<std::unique_ptr<Object>>().swap(graveyard_);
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
  frame();
}

void Engine::runFrames(int count, double secondsPerFrame) {
  for (int i = 0; i < count; ++i) advance(secondsPerFrame);
}

void Engine::runFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  while (fixedAccumulator_ + kFixedStepTolerance >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0.0) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    walkComponents(&Lifecycle::callFixedUpdate, true);
    const auto step = static_cast<float>(time_.fixedDeltaTime);
    forEachModule([step](EngineModule& module) { module.fixedStep(step); });
    time_.inFixedStep = false;
  }
  fixedAccumulator_ = std::max(0.0, fixedAccumulator_);
}

void Engine::walkComponents(void (*call)(Component&), bool startedOnly) {
  for (const Ref<Component>& handle : liveComponents(*this)) {
    Component* component = handle.get();
    if (!component || !Lifecycle::isLive(*component) || Lifecycle::isDoomed(*component)) continue;
    if (startedOnly && !Lifecycle::hasStarted(*component)) continue;
    call(*component);
  }
}

void Engine::runPendingStarts() {
  for (const Ref<Component>& handle : liveComponents(*this)) {
    Component* component = handle.get();
    if (!component || !Lifecycle::isLive(*component) || Lifecycle::hasStarted(*component) ||
        Lifecycle::isDoomed(*component)) {
      continue;
    }
    Lifecycle::callStart(*component);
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
}

void Engine::setPaused(bool paused) { broadcast(&Lifecycle::callPause, paused); }

void Engine::setFocused(bool focused) { broadcast(&Lifecycle::callFocus, focused); }

// Scenes -------------------------------------------------------------------------------------------

Scene& Engine::createScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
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
  destroyRoots(scene);
  scene.loaded_ = false;
  scene.markDead();
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& owned) { return owned.get() == &scene; });
  std::unique_ptr<Scene> unloaded;
  if (it != scenes_.end()) {
    unloaded = std::move(*it);
    scenes_.erase(it);
  }
  if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  return unloaded;
}

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> scenes;
  for (const auto& scene : scenes_) scenes.push_back(scene.get());
  return scenes;
}

// Destruction --------------------------------------------------------------------------------------

void Engine::scheduleDestroy(Object& object, float delaySeconds) {
  pendingDestroys_.push_back({Ref<Object>(object), time_.time + std::max(0.0f, delaySeconds)});
}

void Engine::destroyDue() {
  // An onDestroy may ask for more destructions; those that are due go in this frame too. The
  // passes are bounded so that a handler that keeps asking cannot hold the frame forever.
  constexpr int kMaximumPasses = 16;
  for (int pass = 0; pass < kMaximumPasses; ++pass) {
    auto split = std::stable_partition(pendingDestroys_.begin(), pendingDestroys_.end(), [&](const PendingDestroy& pending) {
      return !FrameTime::isDue(pending.dueTime, time_.time);
    });
    if (split == pendingDestroys_.end()) return;
    std::vector<PendingDestroy> due(std::make_move_iterator(split), std::make_move_iterator(pendingDestroys_.end()));
    pendingDestroys_.erase(split, pendingDestroys_.end());
    for (const PendingDestroy& pending : due) {
      if (Object* object = pending.object.get()) Object::destroyImmediate(*object);
    }
  }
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
  Object::destroyImmediate(root);
  for (const Ref<SceneObject>& object : made) {
    if (SceneObject* live = object.get()) Object::destroyImmediate(*live);
  }
  if (!isBuilding()) wakeBuilt();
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
  for (const Ref<SceneObject>& object : made) {
    if (SceneObject* live = object.get()) Object::destroyImmediate(*live);
  }
  if (!isBuilding()) wakeBuilt();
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
  for (const Ref<SceneObject>& object : built) {
    SceneObject* live = object.get();
    if (live && !Lifecycle::hasAwoken(live->transform())) Lifecycle::activateHierarchy(*live);
  }
  // Components a builder added elsewhere (to objects that already existed).
  for (const Ref<Component>& component : deferred) {
    if (Component* live = component.get()) Lifecycle::wake(*live);
  }
}

}  // namespace platform
