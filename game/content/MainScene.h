#pragma once
// The game's first scene, "Main": the localization tables, the event bus, the scene flow's
// persistent singletons (scene manager, loading screen, application initializer), the save database
// (with its migration manager, whose authored template carries no steps in this release), then the
// game scene (GameScene) and its hidden debug panel. The data objects come from the run's GameData, which the app adds to the engine
// before loading the scene.

#include "game/ui/ControlPanelController.h"

namespace platform {
class Scene;
class SceneCatalog;
class Template;
}  // namespace platform

/// What the app decides about the first scene.
struct MainSceneSettings {
  /// The debug panel's gesture opens it (the app's --debug-panel turns it on in a release build).
  bool debugPanelGesture = ControlPanelController::kGestureByDefault;
  /// The game itself: its world, managers and screens. Off for a scene shown over "Main" on its
  /// own (the app's --scene), which then has the screen and the pointer to itself; "Main" keeps
  /// the bus, the scene flow, the save and the sound rig for it.
  bool gameScene = true;
};

/// Registers "Main" in the catalog; the app registers it before any other scene.
void registerMainScene(platform::SceneCatalog& catalog, MainSceneSettings settings = {});
/// Fills `scene` with the objects of "Main".
void buildMainScene(platform::Scene& scene, const MainSceneSettings& settings = {});
/// The template whose root carries the save migration steps.
const platform::Template& migrationStepsTemplate();
