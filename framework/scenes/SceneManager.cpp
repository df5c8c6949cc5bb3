/*
 * Replaces the main scene behind a full-screen transition and keeps additive scenes loaded on top
 * of it. A replacement starts loading with activation held back, covers the screen, lets the scene
 * activate, polls progress in a routine and uncovers when the completion event arrives.
 * `_sceneOperation` stays set from acceptance until the uncovering has ended, which keeps
 * replacements from overlapping. Additive scenes are tracked twice, as an ordered list of names
 * and as a map from name to load operation, and the two must change together. Completion handlers
 * compare operations, not names, to tell whether their load is still wanted.
 */
#include "framework/scenes/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "framework/core/Dispatcher.h"
#include "framework/core/EventHandler.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/scenes/DefaultTransition.h"
#include "framework/scenes/SceneEvents.h"
#include "framework/scenes/TransitionAgent.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace Orvel {

namespace {
using CompleteHandler = EventHandler<platform::AsyncOperation*>;
}  // namespace

// Scene replacement --------------------------------------------------------------------------------

void SceneManager::pushScene(const std::string& sceneName, bool loadAsync) {
  (void)loadAsync;
  loadSceneAsync(sceneName, DefaultTransition::defaultTransition(), true);
}

// Unlike the overload without a transition, this one leaves running tweens alone. `loadAsync` has
// no effect in either.
void SceneManager::pushScene(const std::string& sceneName, std::shared_ptr<ISceneTransition> transition,
                             bool loadAsync) {
  (void)loadAsync;
  loadSceneAsync(sceneName, std::move(transition), false);
}

// The additive scenes are dropped before the checks, so they go even when the replacement is then
// refused. The current scene, the start time and the operation change only after the engine has
// accepted the load.
void SceneManager::loadSceneAsync(const std::string& sceneName, std::shared_ptr<ISceneTransition> transition,
                                  bool stopTweens) {
  destroyAdditiveScenes();
  // Still set while the previous scene is being uncovered, so a request during that animation is
  // refused too.
  if (_sceneOperation) {
    platform::Log::warning(
        "[SceneManager::loadSceneAsync] There is an active scene operation. Cannot execute operations concurrently.");
    return;
  }
  platform::SceneLoading* loading = sceneLoading("loadSceneAsync");
  TransitionAgent* agent = transitionAgent();
  if (!loading) return;
  if (!agent || !transition || !Dispatcher::instance()) {
    platform::Log::error(
        "[SceneManager::loadSceneAsync] Scene: {0} needs a transition, a transition agent and the event bus.",
        sceneName);
    return;
  }

  std::shared_ptr<platform::AsyncOperation> operation = loading->loadSceneAsync(sceneName);
  if (operation->failed()) {
    // Refused by the engine (its log says why): the screen stays uncovered and the manager idle.
    platform::Log::error("[SceneManager::loadSceneAsync] Scene: {0} could not be loaded.", sceneName);
    return;
  }
  // Loading and covering run side by side; holding activation back keeps the new scene from
  // appearing before the screen is covered.
  operation->setAllowSceneActivation(false);
  // Only an accepted replacement stops the tweens, and before its own transition starts: a refused
  // one leaves them alone, and one refused because another runs would stall that one's transition.
  if (stopTweens) platform::Tween::killAll(false);
  // Set before the transition starts, because a transition with a duration of 0 may call its
  // action at once.
  _sceneOperation = operation;
  // Holds the start time until onSceneLoadingComplete turns it into a duration: started at 12.0
  // and completed at 14.5 gives 2.5 seconds, the covering included.
  _sceneTotalLoadTime = platform::Time::realtimeSinceStartup();
  _currentScene = ActiveScene(sceneName, transition);

  // `_currentScene` keeps its own share of the transition for the uncovering, so this one can be
  // moved away. The action may run after the manager is gone, hence the Ref and the null check.
  agent->transitionIn(std::move(transition), [self = platform::Ref<SceneManager>(this), operation] {
    SceneManager* manager = self.get();
    if (!manager) return;
    operation->setAllowSceneActivation(true);
    // Added anew for each replacement and removed in onSceneLoadingComplete; it must be in place
    // before the routine sends the event.
    OrvelExtensions::addListener(*manager, SceneEvents::SceneLoadingComplete,
                                 CompleteHandler::bind(manager, &SceneManager::onSceneLoadingComplete));
    manager->startRoutine(manager->checkSceneLoading(operation));
  });
}

platform::Routine SceneManager::checkSceneLoading(std::shared_ptr<platform::AsyncOperation> operation) {
  float currentProgress = 0.0f;
  bool keepPolling = true;
  while (true) {
    OrvelExtensions::dispatchEvent(*this, Event<float>(SceneEvents::SceneLoadingProgress, currentProgress), false);
    co_await platform::waitForSecondsRealtime(0.1f);
    const float progress = operation->progress();
    // Full progress alone does not end the loop; the operation must also report that it is done.
    // The round is still finished, so one more frame passes before the completion event.
    if (progress >= 1.0f && operation->isDone()) keepPolling = false;
    if (std::fabs(progress - currentProgress) > std::numeric_limits<float>::denorm_min()) {
      platform::Log::info("[SceneManager::sceneLoading] Loading progess: {0}%", progress * 100.0f);
      currentProgress = progress;
    }
    co_await platform::nextFrame();
    if (!keepPolling) break;
  }
  OrvelExtensions::dispatchEvent(
      *this, Event<platform::AsyncOperation*>(SceneEvents::SceneLoadingComplete, operation.get()), true);
}

void SceneManager::onSceneLoadingComplete(platform::Object*, Event<platform::AsyncOperation*>&) {
  _sceneTotalLoadTime = platform::Time::realtimeSinceStartup() - _sceneTotalLoadTime;
  OrvelExtensions::dispatchEvent(*this, Event<float>(SceneEvents::SceneLoadingProgress, 1.0f), false);
  platform::Log::info("[SceneManager::onSceneLoadingComplete] Scenename: {0} Load Cost: {1}sec. ",
                      _currentScene.sceneName, _sceneTotalLoadTime);
  const platform::Ref<SceneManager> self(this);
  // Frees the manager for the next replacement, once the screen is uncovered.
  const auto finished = [self] {
    if (SceneManager* manager = self.get()) manager->_sceneOperation.reset();
  };
  if (TransitionAgent* agent = transitionAgent()) {
    agent->transitionOut(_currentScene.transition, finished);
  } else {
    // With no agent nothing would call back, and the operation left set would block later
    // replacements.
    finished();
  }
  // Bound to the same object and method as at registration, so that the two handlers match.
  OrvelExtensions::removeListener(*this, SceneEvents::SceneLoadingComplete,
                                  CompleteHandler::bind(this, &SceneManager::onSceneLoadingComplete));
}

// Additive scenes ----------------------------------------------------------------------------------

void SceneManager::addScene(const std::string& sceneName) { loadAdditiveScene(sceneName); }

// A name is listed as soon as its load is accepted, so a second request is turned away even while
// the first is still loading.
void SceneManager::loadAdditiveScene(const std::string& sceneName) {
  if (isListed(sceneName)) {
    platform::Log::info("[SceneManager::loadAdditiveScene] Scene: {0} already loaded.", sceneName);
    return;
  }
  platform::SceneLoading* loading = sceneLoading("loadAdditiveScene");
  if (!loading) return;
  std::shared_ptr<platform::AsyncOperation> operation =
      loading->loadSceneAsync(sceneName, platform::LoadSceneMode::Additive);
  if (operation->failed()) {
    platform::Log::error("[SceneManager::loadAdditiveScene] Scene: {0} could not be loaded.", sceneName);
    return;
  }
  // Both entries are made before the completion handler is attached, since that handler looks its
  // operation up in them.
  _loadedAdditiveScenes.push_back(sceneName);
  _additiveLoads[sceneName] = operation;
  operation->onCompleted([self = platform::Ref<SceneManager>(this)](platform::AsyncOperation& done) {
    if (SceneManager* manager = self.get()) manager->onAdditiveLoadCompleted(done);
  });
}

void SceneManager::onAdditiveLoadCompleted(platform::AsyncOperation& operation) {
  const std::string& sceneName = operation.sceneName();
  platform::Scene* scene = operation.scene();
  // The name may be listed for a later load: unloaded and added again while this one ran.
  const auto listedLoad = _additiveLoads.find(sceneName);
  // Example: a scene is added (load 1), unloaded while loading and added again (load 2). When load
  // 1 completes, the map holds load 2, so load 1 counts as not listed and its scene is unloaded;
  // load 2 stays untouched.
  const bool listed = listedLoad != _additiveLoads.end() && listedLoad->second.get() == &operation;
  if (operation.failed() || !scene) {
    // Its builder failed: the name must not block a later attempt.
    if (listed) {
      _additiveLoads.erase(listedLoad);
      // The result of find is used unchecked: this relies on a name with a load entry also being
      // in the list.
      _loadedAdditiveScenes.erase(std::find(_loadedAdditiveScenes.begin(), _loadedAdditiveScenes.end(), sceneName));
    }
    return;
  }
  platform::SceneLoading* loading = sceneLoading("loadAdditiveScene");
  if (!loading) return;
  if (!listed) {
    // Unloaded (or replaced) while it was loading.
    loading->unloadSceneAsync(*scene);
    return;
  }
  // The scene that finishes loading last becomes the active one, whatever the order of the
  // requests.
  loading->setActiveScene(*scene);
}

// An empty name takes the most recently requested scene: with A, B, C listed it unloads C. A name
// that is not listed does nothing.
void SceneManager::unloadAdditiveScene(const std::string& sceneName) {
  if (_loadedAdditiveScenes.empty()) return;
  std::string name;
  if (sceneName.empty()) {
    name = _loadedAdditiveScenes.back();
    _loadedAdditiveScenes.pop_back();
  } else {
    const auto listed = std::find(_loadedAdditiveScenes.begin(), _loadedAdditiveScenes.end(), sceneName);
    if (listed == _loadedAdditiveScenes.end()) return;
    // Copied before the erase destroys the listed string.
    name = *listed;
    _loadedAdditiveScenes.erase(listed);
  }
  requestAdditiveUnload(name);
}

void SceneManager::destroyAdditiveScenes() {
  const std::vector<std::string> names = std::move(_loadedAdditiveScenes);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  _loadedAdditiveScenes.clear();
  for (const std::string& name : names) requestAdditiveUnload(name);
}

// Handles both stages of a load. A finished one has its scene unloaded here; for a running one,
// erasing the entry is enough, because onAdditiveLoadCompleted then finds it unlisted and unloads
// the scene itself.
void SceneManager::requestAdditiveUnload(const std::string& sceneName) {
  const auto load = _additiveLoads.find(sceneName);
  if (load == _additiveLoads.end()) return;
  // A copy of the pointer, since erasing the entry drops the map's share of the operation.
  const std::shared_ptr<platform::AsyncOperation> operation = load->second;
  _additiveLoads.erase(load);
  // The scene this load made, not another of the same name.
  platform::Scene* scene = operation->isDone() ? operation->scene() : nullptr;
  if (!scene) return;
  if (platform::SceneLoading* loading = sceneLoading("unloadAdditiveScene")) loading->unloadSceneAsync(*scene);
}

bool SceneManager::isListed(const std::string& sceneName) const {
  return std::find(_loadedAdditiveScenes.begin(), _loadedAdditiveScenes.end(), sceneName) !=
         _loadedAdditiveScenes.end();
}

// Set-up -------------------------------------------------------------------------------------------

void SceneManager::setTransitionAgent(TransitionAgent* agent) { _transitionAgent = agent; }

// The agent set through setTransitionAgent wins over the singleton. The result may be null, so
// callers check it.
TransitionAgent* SceneManager::transitionAgent() const {
  if (TransitionAgent* authored = _transitionAgent.get()) return authored;
  return TransitionAgent::instance();
}

void SceneManager::start() { initialSceneOperations(); }

// Records the main scene as current without loading it. Without a SceneLoading module the counts
// keep their earlier values.
void SceneManager::initialSceneOperations() {
  _currentScene = ActiveScene(platform::SceneCatalog::kMainScene, DefaultTransition::defaultTransition());
  if (platform::SceneLoading* loading = sceneLoading("initialSceneOperations")) {
    _sceneCount = loading->sceneCount();
    _sceneCountInBuildSettings = loading->catalog().count();
  }
  platform::Log::info("[SceneManager::initialSceneOperations] Scene count: {0}, Scene count in BuildSettings: {1}",
                      _sceneCount, _sceneCountInBuildSettings);
}

// Engine notifications -----------------------------------------------------------------------------

void SceneManager::onEnable() {
  // Asks the engine directly instead of through sceneLoading(), which would log an error in an
  // application that loads no scenes.
  auto* loading = platform::Engine::current().module<platform::SceneLoading>();
  if (!loading) return;
  _sceneLoadedToken = loading->sceneLoaded().subscribe(
      *this, [this](platform::Scene& scene, platform::LoadSceneMode mode) { onSceneLoaded(scene, mode); });
  _activeSceneChangedToken = loading->activeSceneChanged().subscribe(
      *this, [this](platform::Scene* current, platform::Scene& next) { onActiveSceneChanged(current, next); });
}

void SceneManager::onDisable() {
  auto* loading = platform::Engine::current().module<platform::SceneLoading>();
  if (!loading) return;
  loading->sceneLoaded().unsubscribe(_sceneLoadedToken);
  loading->activeSceneChanged().unsubscribe(_activeSceneChangedToken);
}

void SceneManager::onSceneLoaded(platform::Scene& scene, platform::LoadSceneMode mode) {
  platform::Log::info("[SceneManager::OnSceneLoaded] {0}, Mode: {1}", scene.name(), mode);
}

void SceneManager::onActiveSceneChanged(platform::Scene* current, platform::Scene& next) {
  // There may be no previous active scene; its name is then logged as empty.
  platform::Log::info("[SceneManager::onActiveSceneChanged] Current: {0}, Next: {1}",
                      current ? current->name() : std::string(), next.name());
}

// Logs the absence under the caller's name, so callers can simply return on null.
platform::SceneLoading* SceneManager::sceneLoading(const char* method) {
  auto* loading = platform::Engine::current().module<platform::SceneLoading>();
  if (!loading) platform::Log::error("[SceneManager::{0}] The application loads no scenes: it added no SceneLoading.", method);
  return loading;
}

}  // namespace Orvel
