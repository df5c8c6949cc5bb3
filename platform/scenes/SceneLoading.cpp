/*
 * Carries out scene loads, unloads and active scene changes, one at a time. Asynchronous requests
 * wait in `pending_` until the frame hook advances them; immediate ones run on the spot or, during
 * another change, queue in `deferred_`. Both paths go through `runExclusive`, which holds `busy_`
 * while a change is made and reported, then drains the queue. `activate` and `unload` do the work
 * and finish the operation last, after any notifications.
 */
#include "platform/scenes/SceneLoading.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
using Kind = AsyncOperation::Kind;

/// Loading progress after `seconds` of a load that takes `loadSeconds`.
float loadProgress(double seconds, double loadSeconds) {
  // Written as a negation so that a NaN duration, like zero or a negative one, counts as ready at
  // once and never reaches the division.
  if (!(loadSeconds > 0.0) || FrameTime::isDue(loadSeconds, seconds)) return AsyncOperation::kReadyProgress;
  return static_cast<float>(AsyncOperation::kReadyProgress * seconds / loadSeconds);
}

long long currentFrame() { return Engine::current().time().frameCount; }

// Clears the flag on destruction, so a builder or listener that throws cannot leave the module
// busy, which would make `afterInput` skip every later frame.
struct BusyScope {
  explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
  ~BusyScope() { busy_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& busy_;
};
}  // namespace

SceneLoading::SceneLoading(SceneCatalog catalog, SceneLoadingOptions options)
    : catalog_(std::move(catalog)), options_(options) {}

SceneLoading& SceneLoading::current() {
  auto* found = Engine::current().module<SceneLoading>();
  if (!found) throw std::logic_error("SceneLoading: the engine has no scene loading module");
  return *found;
}

// Loading ------------------------------------------------------------------------------------------

SceneLoading::Operation SceneLoading::loadScene(const std::string& name, LoadSceneMode mode) {
  Operation operation = AsyncOperation::make(Kind::Load, name, mode, currentFrame());
  if (refusedAfterShutdown(operation, "loadScene")) return operation;
  if (!catalog_.contains(name)) {
    Log::error("[SceneLoading::loadScene] No scene named '{0}' is registered", name);
    return refuse(operation);
  }
  if (!busy_ && Engine::current().isBuilding()) {
    // Activating now would report the scene before its objects woke, at the end of that build.
    Log::warning(
        "[SceneLoading::loadScene] '{0}' was asked for while a template is being built: it loads in the next frame",
        name);
    // Starting at the ready mark skips the `loadSeconds` wait: `advancePending` can activate the
    // load in the first hook of a later frame.
    operation->progress_ = AsyncOperation::kReadyProgress;
    pending_.push_back(operation);
    return operation;
  }
  // The job captures the shared pointer, so a deferred load keeps its operation alive even when
  // the caller drops the returned one.
  runOrDefer([this, operation] { perform(*operation, &SceneLoading::activate); });
  return operation;
}

SceneLoading::Operation SceneLoading::loadSceneAsync(const std::string& name, LoadSceneMode mode) {
  Operation operation = AsyncOperation::make(Kind::Load, name, mode, currentFrame());
  if (refusedAfterShutdown(operation, "loadSceneAsync")) return operation;
  if (!catalog_.contains(name)) {
    Log::error("[SceneLoading::loadSceneAsync] No scene named '{0}' is registered", name);
    return refuse(operation);
  }
  pending_.push_back(operation);
  return operation;
}

SceneLoading::Operation SceneLoading::unloadSceneAsync(Scene& scene) {
  Operation operation = AsyncOperation::make(Kind::Unload, scene.name(), LoadSceneMode::Single, currentFrame());
  if (refusedAfterShutdown(operation, "unloadSceneAsync")) return operation;
  if (&scene == &Engine::current().persistentScene()) {
    Log::error("[SceneLoading::unloadSceneAsync] The persistent scene is never unloaded");
    return refuse(operation);
  }
  if (!scene.isLoaded()) {
    Log::error("[SceneLoading::unloadSceneAsync] The scene '{0}' is not loaded", scene.name());
    return refuse(operation);
  }
  operation->target_ = Ref<Scene>(scene);
  pending_.push_back(operation);
  return operation;
}

SceneLoading::Operation SceneLoading::unloadSceneAsync(const std::string& name) {
  if (Scene* scene = getSceneByName(name)) return unloadSceneAsync(*scene);
  Operation operation = AsyncOperation::make(Kind::Unload, name, LoadSceneMode::Single, currentFrame());
  if (refusedAfterShutdown(operation, "unloadSceneAsync")) return operation;
  Log::error("[SceneLoading::unloadSceneAsync] No loaded scene is named '{0}'", name);
  return refuse(operation);
}

SceneLoading::Operation SceneLoading::refuse(Operation operation) {
  // Nobody else holds the operation yet, so no callback is waiting; one added by the caller
  // afterwards is called at once with the failure.
  operation->finish(true, nullptr);
  return operation;
}

bool SceneLoading::refusedAfterShutdown(const Operation& operation, const char* caller) {
  if (!shutDown_) return false;
  Log::warning("[SceneLoading::{0}] The engine is shutting down: '{1}' is left alone", caller, operation->sceneName());
  refuse(operation);
  return true;
}

// Frame step ---------------------------------------------------------------------------------------

void SceneLoading::afterInput() {
  // Running inside a change still under way would nest `runExclusive`, and the inner scope would
  // clear `busy_` too early.
  if (busy_ || shutDown_) return;
  runExclusive([this] { advancePending(); });
}

void SceneLoading::shutdown() {
  shutDown_ = true;
  pending_.clear();
  deferred_.clear();
}

void SceneLoading::advancePending() {
  // An exception from a step leaves this method before its closing `removeDone`, so an operation
  // that ended that way is dropped here, in the next hook. Operations behind it wait until then
  // too.
  removeDone();
  const FrameTime& time = Engine::current().time();
  // A snapshot: listeners add requests, which start next frame.
  const std::vector<Operation> operations = pending_;
  for (const Operation& operation : operations) {
    if (operation->isDone() || operation->requestFrame_ >= time.frameCount) continue;
    if (operation->kind() == Kind::Unload) {
      perform(*operation, &SceneLoading::unload);
      continue;
    }
    if (operation->progress_ < AsyncOperation::kReadyProgress) {
      // With `loadSeconds` at 0.5 and steady frames of 0.2 seconds, progress reads 0.36, then
      // 0.72, then 0.9 once 0.6 seconds are counted, so the third hook activates the load if
      // allowed.
      operation->loadedSeconds_ += time.unscaledDeltaTime;
      operation->progress_ = loadProgress(operation->loadedSeconds_, options_.loadSeconds);
    }
    if (operation->progress_ >= AsyncOperation::kReadyProgress && operation->allowActivation_) {
      perform(*operation, &SceneLoading::activate);
    }
  }
  removeDone();
}

void SceneLoading::removeDone() {
  const auto done = [](const Operation& operation) { return operation->isDone(); };
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), done), pending_.end());
}

void SceneLoading::perform(AsyncOperation& operation, Step step) {
  try {
    (this->*step)(operation);
  } catch (...) {
    // Has no effect when a completion callback threw: `finish` set `done_` before calling it, so
    // the operation keeps its earlier result.
    operation.finish(true, nullptr);
    throw;
  }
}

// Relies on the name being registered: requests check it first and the catalog has no way to
// remove an entry, so the lookup is dereferenced without a null test.
void SceneLoading::activate(AsyncOperation& operation) {
  Engine& engine = Engine::current();
  // A copy: the builder may register more scenes.
  const SceneCatalog::Builder build = *catalog_.find(operation.sceneName());
  const LoadSceneMode mode = operation.mode();
  const Ref<Scene> previousHandle(activeScene());
  // Kept beside the handle because the handle reads null once the scene is released, while the id
  // can still pick it out of `unloaded`.
  const int previousId = previousHandle ? previousHandle->instanceId() : 0;
  std::vector<Ref<Scene>> replaced;
  // Collected before the new scene is created, so the list of scenes to release cannot contain it.
  if (mode == LoadSceneMode::Single) {
    for (Scene* scene : engine.loadedScenes()) replaced.emplace_back(scene);
  }

  Scene& scene = engine.createScene(operation.sceneName());
  const Ref<Scene> made(scene);
  engine.setActiveScene(scene);
  engine.beginBuild();
  try {
    build(scene);
  } catch (...) {
    // No old scene has been released yet, so undoing the load takes three steps: drop the open
    // build, give the active role back, remove the half-filled scene. `made` is tested because the
    // builder may itself have caused that scene to go.
    engine.abortBuild();
    if (Scene* restored = previousHandle.get()) engine.setActiveScene(*restored);
    if (made) engine.unloadScene(scene);
    throw;
  }
  // The new scene was active only for its builder's sake. If no scene was active before, there is
  // nothing to restore and it stays active.
  if (mode == LoadSceneMode::Additive) {
    if (Scene* restored = previousHandle.get()) engine.setActiveScene(*restored);
  }

  // The build stays open while the old scenes go, so nothing new wakes beside them.
  std::vector<std::unique_ptr<Scene>> unloaded;
  // Tells the handler whether `endBuild` was already entered. A throw while releasing scenes must
  // still close the build, but a throw out of `endBuild` must not close it twice.
  bool building = true;
  try {
    for (const Ref<Scene>& old : replaced) {
      // Hooks of one released scene may unload another, so each handle is resolved only when its
      // turn comes.
      Scene* live = old.get();
      if (!live) continue;
      // Null when the scene is already being unloaded further up the call chain (this load
      // comes from one of its hooks): that unload finishes and reports it.
      if (std::unique_ptr<Scene> gone = engine.releaseScene(*live)) unloaded.push_back(std::move(gone));
    }
    building = false;
    engine.endBuild();
  } catch (...) {
    if (building) engine.endBuild();
    throw;
  }

  // A replaced scene stays readable (kept in `unloaded`) until everyone has heard of the change.
  Scene* reportedPrevious = previousHandle.get();
  // Matches by id, since the handle no longer reaches a released scene. If scene 12 was active and
  // now sits in `unloaded`, listeners receive that object; with no earlier scene the pointer stays
  // null.
  for (const auto& gone : unloaded) {
    if (gone->instanceId() == previousId) reportedPrevious = gone.get();
  }
  // Read after the new objects woke and before any listener runs. The id comparison below keeps
  // the event silent when the active scene is unchanged, as after an Additive load beside an
  // active scene.
  Scene* const next = activeScene();
  for (const auto& gone : unloaded) sceneUnloaded_.notify(*gone);
  // A waking object or an `sceneUnloaded` listener may already have removed the new scene. Then
  // this event is skipped, and the operation still succeeds but carries a null scene.
  if (made) sceneLoaded_.notify(scene, mode);
  if (next && next->instanceId() != previousId) activeSceneChanged_.notify(reportedPrevious, *next);
  operation.finish(false, made.get());
}

void SceneLoading::unload(AsyncOperation& operation) {
  Engine& engine = Engine::current();
  Scene* target = operation.target_.get();
  if (!target) {
    operation.finish(false, nullptr);
    return;
  }
  // Checked when the unload is due, since the count can change after the request. With two scenes
  // loaded and both asked to unload in one frame, the first goes and the second is refused here.
  if (engine.loadedScenes().size() == 1) {
    Log::error("[SceneLoading::unloadSceneAsync] '{0}' is the only loaded scene: load another one first",
               operation.sceneName());
    operation.finish(true, nullptr);
    return;
  }
  // Must be read before the release, which can pass the active role to another scene.
  const Scene* previous = activeScene();
  const bool wasActive = previous == target;
  std::unique_ptr<Scene> gone = engine.releaseScene(*target);
  if (!gone) {
    // Already being unloaded further up the call chain, which reports it.
    operation.finish(false, nullptr);
    return;
  }
  // `gone` owns the released scene until this method returns, so listeners of both events can
  // still read its name.
  Scene* const next = activeScene();
  sceneUnloaded_.notify(*gone);
  if (wasActive && next) activeSceneChanged_.notify(gone.get(), *next);
  operation.finish(false, nullptr);
}

// Loaded scenes ------------------------------------------------------------------------------------

Scene* SceneLoading::activeScene() const {
  const Engine& engine = Engine::current();
  // The engine returns its active scene by reference and so cannot express "none"; the list is
  // tested first.
  return engine.loadedScenes().empty() ? nullptr : &engine.activeScene();
}

bool SceneLoading::setActiveScene(Scene& scene) {
  if (&scene == &Engine::current().persistentScene()) {
    Log::error("[SceneLoading::setActiveScene] The persistent scene cannot be the active scene");
    return false;
  }
  if (!scene.isLoaded()) {
    Log::error("[SceneLoading::setActiveScene] The scene '{0}' is not loaded", scene.name());
    return false;
  }
  // True means accepted, not yet done: during another change the job waits in `deferred_`, and it
  // does nothing if the scene is gone by then.
  runOrDefer([this, target = Ref<Scene>(scene)] {
    if (Scene* live = target.get()) changeActive(*live);
  });
  return true;
}

void SceneLoading::changeActive(Scene& next) {
  Scene* previous = activeScene();
  // Choosing the scene that is active already tells no listener.
  if (previous == &next) return;
  Engine::current().setActiveScene(next);
  activeSceneChanged_.notify(previous, next);
}

int SceneLoading::sceneCount() const { return static_cast<int>(Engine::current().loadedScenes().size()); }

Scene* SceneLoading::getSceneAt(int index) const {
  const std::vector<Scene*> scenes = Engine::current().loadedScenes();
  if (index < 0 || index >= static_cast<int>(scenes.size())) {
    Log::error("[SceneLoading::getSceneAt] Index {0} is outside 0 to {1}", index, static_cast<int>(scenes.size()) - 1);
    return nullptr;
  }
  return scenes[static_cast<std::size_t>(index)];
}

Scene* SceneLoading::getSceneByName(std::string_view name) const {
  for (Scene* scene : Engine::current().loadedScenes()) {
    if (scene->name() == name) return scene;
  }
  return nullptr;
}

int SceneLoading::buildIndex(const Scene& scene) const {
  // The catalog is searched by name alone, so two loaded copies of a scene share one index. The
  // persistent scene is ruled out first, in case its name matches an entry.
  if (&scene == &Engine::current().persistentScene()) return -1;
  return catalog_.buildIndex(scene.name());
}

// Re-entrancy --------------------------------------------------------------------------------------

void SceneLoading::runOrDefer(std::function<void()> job) {
  if (busy_) {
    deferred_.push_back(std::move(job));
    return;
  }
  runExclusive(job);
}

// Must not be entered while busy. If a job throws, the jobs behind it stay queued and run after
// the next exclusive job.
void SceneLoading::runExclusive(const std::function<void()>& job) {
  const BusyScope busy(busy_);
  job();
  // Work asked for while this ran, in request order; it may ask for more.
  while (!deferred_.empty()) {
    // Moved out and erased before it runs, because the job may append to `deferred_` and so
    // relocate its elements.
    std::function<void()> next = std::move(deferred_.front());
    deferred_.erase(deferred_.begin());
    next();
  }
}

}  // namespace platform
