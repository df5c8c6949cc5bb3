#pragma once
// The game's first scene, "Main": the event bus and the save database (with its migration
// manager, whose authored template carries no steps in this release), then the game scene
// (GameScene). The data objects come from the run's GameData, which the app adds to the engine
// before loading the scene.

namespace platform {
class Scene;
class SceneCatalog;
class Template;
}  // namespace platform

/// Registers "Main" in the catalog; the app registers it before any other scene.
void registerMainScene(platform::SceneCatalog& catalog);
/// Fills `scene` with the objects of "Main".
void buildMainScene(platform::Scene& scene);
/// The template whose root carries the save migration steps.
const platform::Template& migrationStepsTemplate();
