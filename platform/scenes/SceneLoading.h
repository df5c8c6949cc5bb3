#pragma once
// Loads and unloads the scenes of a SceneCatalog, keeps the active scene, and tells listeners
// about loaded, unloaded and newly active scenes. An engine module: the application adds it, and
// code reaches it through `SceneLoading::current()`.
//
//   Loading         loadScene, loadSceneAsync, unloadSceneAsync
//   Loaded scenes   activeScene, setActiveScene, sceneCount, getSceneAt, getSceneByName
//   Notifications   sceneLoaded, sceneUnloaded, activeSceneChanged
//
// Timing. Work asked for in frame N starts in frame N + 1, in this module's `afterInput` hook:
// after input is applied and before any start, fixed step or update, so a new scene's objects
// start and update in the very frame they appear. An asynchronous load then "loads" for
// `loadSeconds` of real time (the time scale does not slow it), its progress climbing evenly from
// 0 to 0.9; in the hook where it reaches 0.9 with activation allowed, the scene is built and
// activated and the operation reads 1 and done. With activation held it stays at 0.9 and
// activates in the first hook after it is allowed. An unload happens in the hook of the next frame.
//
// Activating a load: the builder fills a fresh scene (meanwhile the active scene, so objects it
// makes without naming a scene land there too); in Single mode every other loaded scene is then
// unloaded, in load order, its objects getting onDisable and onDestroy; objects marked persistent
// stay. Only then do the new objects wake (awake, onEnable), in creation order, so creation steps
// see the whole new scene and none of the old one. Then, in this order: `sceneUnloaded` for each
// replaced scene, `sceneLoaded`, `activeSceneChanged` (Single loads, or any first load), and the
// operation's completion callbacks.
//
// Listeners and completion callbacks may ask for loads and unloads. Asynchronous requests start in
// the next frame as always; `loadScene` and `setActiveScene` from inside one run once the change
// being reported has been reported to everyone, before the outermost call returns.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/scenes/AsyncOperation.h"
#include "platform/scenes/LoadSceneMode.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneEvent.h"

namespace platform {

class Scene;

struct SceneLoadingOptions {
  /// Real seconds an asynchronous load spends before it can activate. Scenes are built from code
  /// within one frame, so this is the pace a loading screen shows, not work that needs the time.
  double loadSeconds = 0.5;
};

class SceneLoading final : public EngineModule {
 public:
  using Operation = std::shared_ptr<AsyncOperation>;

  explicit SceneLoading(SceneCatalog catalog = {}, SceneLoadingOptions options = {});

  /// The module of the running engine; throws std::logic_error when the application added none.
  static SceneLoading& current();

  SceneCatalog& catalog() { return catalog_; }
  const SceneCatalog& catalog() const { return catalog_; }
  const SceneLoadingOptions& options() const { return options_; }

  // Loading --------------------------------------------------------------------------------------
  // A scene that is not registered (or not loaded, for an unload) is a logged error naming it: the
  // operation is done and failed at once, and nothing else happens.

  /// Builds and activates the scene before returning (see above for calls from inside a
  /// notification; asked for while a template is being built, it activates in the next frame's
  /// hook instead). From a component of a scene it replaces, prefer `loadSceneAsync`: the caller
  /// is destroyed before this returns. An exception from the builder leaves the loaded scenes as
  /// they were and reaches the caller.
  Operation loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  Operation loadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Unloading the only loaded scene or the persistent scene is refused with a logged error. When
  /// the active scene goes, the first scene left in load order becomes active. A scene already
  /// gone when the unload comes due (replaced by a Single load) just completes the operation.
  Operation unloadSceneAsync(Scene& scene);
  /// The first loaded scene of that name.
  Operation unloadSceneAsync(const std::string& name);

  // Loaded scenes (the persistent scene is not one of them) --------------------------------------

  /// Null while no scene is loaded.
  Scene* activeScene() const;
  /// Refused with a logged error for the persistent scene or a scene that is not loaded. Setting
  /// the active scene through the engine directly tells no listener.
  bool setActiveScene(Scene& scene);
  int sceneCount() const;
  /// In load order; null (and a logged error) outside 0 to sceneCount() - 1.
  Scene* getSceneAt(int index) const;
  /// The first loaded scene of that name, or null.
  Scene* getSceneByName(std::string_view name) const;
  /// The scene's place in the catalog, or -1.
  int buildIndex(const Scene& scene) const;

  // Notifications --------------------------------------------------------------------------------

  /// After the scene's objects woke.
  SceneEvent<Scene&, LoadSceneMode>& sceneLoaded() { return sceneLoaded_; }
  /// After the scene's objects were destroyed; the scene reads as not loaded and no `Ref` reaches
  /// it. Keep its name, not the scene.
  SceneEvent<Scene&>& sceneUnloaded() { return sceneUnloaded_; }
  /// `previous` is null when no scene was active before; it may be a scene that was just unloaded.
  SceneEvent<Scene*, Scene&>& activeSceneChanged() { return activeSceneChanged_; }

  // Frame hooks ----------------------------------------------------------------------------------

  void afterInput() override;
  /// Operations still running never complete; later requests fail with a logged warning.
  void shutdown() override;

 private:
  using Step = void (SceneLoading::*)(AsyncOperation&);

  Operation refuse(Operation operation);
  bool refusedAfterShutdown(const Operation& operation, const char* caller);
  void advancePending();
  void removeDone();
  /// Runs `step`; when it throws, the operation ends as failed and the exception goes on.
  void perform(AsyncOperation& operation, Step step);
  void activate(AsyncOperation& operation);
  void unload(AsyncOperation& operation);
  void changeActive(Scene& next);
  void runOrDefer(std::function<void()> job);
  void runExclusive(const std::function<void()>& job);

  SceneCatalog catalog_;
  SceneLoadingOptions options_;
  SceneEvent<Scene&, LoadSceneMode> sceneLoaded_;
  SceneEvent<Scene&> sceneUnloaded_;
  SceneEvent<Scene*, Scene&> activeSceneChanged_;
  std::vector<Operation> pending_;                // asynchronous operations in request order
  std::vector<std::function<void()>> deferred_;   // immediate work asked for while busy
  bool busy_ = false;                             // a scene change is being made or reported
  bool shutDown_ = false;
};

}  // namespace platform
