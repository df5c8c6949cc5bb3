#pragma once
// Replaces the running scene by another one behind a transition and the loading screen, one
// replacement at a time, and adds and removes additive scenes. While a replacement loads it polls
// the engine's load and broadcasts "SceneLoadingProgress"; it logs every scene the engine loads
// and every change of the active scene. A persistent singleton.
//
//   SceneManager::instance()->pushScene("Level2", true);   // default transition, tweens stopped
//   SceneManager::instance()->addScene("Shop");
//   SceneManager::instance()->unloadAdditiveScene("");      // the one added last
//
// A replacement goes Idle -> Covering (load started, held; transition in) -> Loading (activation
// allowed, polling) -> Uncovering (transition out) -> Idle. Polling and waits run in real time, so
// a replacement asked for at time scale 0 completes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/SingletonDontDestroy.h"
#include "framework/scenes/ActiveScene.h"
#include "framework/scenes/ISceneTransition.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scenes/AsyncOperation.h"
#include "platform/scenes/LoadSceneMode.h"
#include "platform/scenes/SceneEvent.h"

namespace platform {
class Object;
class Scene;
class SceneLoading;
}  // namespace platform

namespace Orvel {

class TransitionAgent;

class SceneManager : public SingletonDontDestroy<SceneManager> {
 public:
  // Scene replacement ------------------------------------------------------------------------------
  // Every replacement first unloads the additive scenes, also one that is refused because another
  // replacement runs. `loadAsync` is accepted and not consulted: every replacement is asynchronous.

  /// Replaces the scene behind a new default transition, stopping every running tween first; a
  /// refused replacement stops none.
  void pushScene(const std::string& sceneName, bool loadAsync = true);
  /// Replaces the scene behind `transition`; running tweens are left alone.
  void pushScene(const std::string& sceneName, std::shared_ptr<ISceneTransition> transition, bool loadAsync = true);

  // Additive scenes --------------------------------------------------------------------------------

  /// Loads the scene next to the loaded ones and makes it the active scene once loaded.
  void addScene(const std::string& sceneName);
  /// The empty name means the one added last; a name that was not added is ignored.
  void unloadAdditiveScene(const std::string& sceneName);

  // Set-up and queries -----------------------------------------------------------------------------

  /// The agent that covers the screen; without one the singleton agent is used.
  void setTransitionAgent(TransitionAgent* agent);
  /// A replacement is running: another one would be refused.
  bool isReplacing() const { return _sceneOperation != nullptr; }
  const ActiveScene& currentScene() const { return _currentScene; }
  const std::vector<std::string>& loadedAdditiveScenes() const { return _loadedAdditiveScenes; }
  /// Seconds the last replacement took, once it has loaded.
  float sceneTotalLoadTime() const { return _sceneTotalLoadTime; }

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void initialSceneOperations();
  /// `stopTweens`: stop every running tween, without completing it, once the replacement is accepted.
  void loadSceneAsync(const std::string& sceneName, std::shared_ptr<ISceneTransition> transition, bool stopTweens);
  void destroyAdditiveScenes();
  void loadAdditiveScene(const std::string& sceneName);
  /// Unloads the scene the listed load of `sceneName` made, now if it is loaded; one still loading
  /// is unloaded when it completes, as it is no longer the name's listed load then.
  void requestAdditiveUnload(const std::string& sceneName);
  void onAdditiveLoadCompleted(platform::AsyncOperation& operation);
  bool isListed(const std::string& sceneName) const;
  platform::Routine checkSceneLoading(std::shared_ptr<platform::AsyncOperation> operation);
  void onSceneLoadingComplete(platform::Object* sender, Event<platform::AsyncOperation*>& e);
  void onSceneLoaded(platform::Scene& scene, platform::LoadSceneMode mode);
  void onActiveSceneChanged(platform::Scene* current, platform::Scene& next);
  TransitionAgent* transitionAgent() const;
  /// The engine's scene loading; null, with a log line naming `method`, when the app added none.
  static platform::SceneLoading* sceneLoading(const char* method);

  platform::Ref<TransitionAgent> _transitionAgent;
  std::shared_ptr<platform::AsyncOperation> _sceneOperation;  // the running replacement
  ActiveScene _currentScene{"", nullptr};
  /// Real seconds since start when a replacement starts; its duration once it has loaded.
  float _sceneTotalLoadTime = 0.0f;
  std::vector<std::string> _loadedAdditiveScenes;
  /// The load behind each listed additive name.
  std::map<std::string, std::shared_ptr<platform::AsyncOperation>> _additiveLoads;
  int _sceneCount = 0;
  int _sceneCountInBuildSettings = 0;
  platform::ListenerToken _sceneLoadedToken = 0;
  platform::ListenerToken _activeSceneChangedToken = 0;
};

}  // namespace Orvel
