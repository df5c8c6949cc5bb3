#include "game/content/MainScene.h"

#include "framework/core/Dispatcher.h"
#include "framework/persistence/DBMigrationManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TransitionAgent.h"
#include "game/content/AudioRig.h"
#include "game/content/DebugPanelTemplates.h"
#include "game/content/GameInitializer.h"
#include "game/content/GameScene.h"
#include "game/content/LoadingScreenTemplates.h"
#include "game/flow/Database.h"
#include "game/flow/GameData.h"
#include "game/ui/GameLocalization.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scenes/SceneCatalog.h"

void registerMainScene(platform::SceneCatalog& catalog, MainSceneSettings settings) {
  catalog.add(platform::SceneCatalog::kMainScene, [settings](platform::Scene& scene) { buildMainScene(scene, settings); });
}

void buildMainScene(platform::Scene& scene, const MainSceneSettings& settings) {
  // Before any label is made: the screens take their texts from the tables as they are built.
  GameLocalization::initialize();

  platform::SceneObject::create("Dispatcher", scene).addComponent<Orvel::Dispatcher>();

  // The scene flow's persistent singletons, next to the bus; copies made by a later load of this
  // scene remove themselves.
  platform::SceneObject::create("SceneManager", scene).addComponent<Orvel::SceneManager>();
  // The agent shares its object with the loading screen's canvas, which a copy would leave behind
  // (a duplicate removes only itself), covering the game: a reload makes no second one.
  if (!Orvel::TransitionAgent::instance()) platform::instantiate(LoadingScreenTemplates::loadingScreen(), scene);
  platform::SceneObject::create("ApplicationInitializer", scene).addComponent<GameInitializer>();

  // The manager wakes before the database, whose creation step runs the start-up that uses it.
  platform::SceneObject& databaseObject = platform::SceneObject::create("Database", scene);
  auto& migrations = databaseObject.addComponent<Orvel::DBMigrationManager>();
  migrations.setVersionTemplate(migrationStepsTemplate());
  auto& database = databaseObject.addComponent<Database>();
  database.setSaveData(GameData::current().saveData());
  database.setMigrationManager(&migrations);

  if (settings.gameScene) {
    buildGameScene(scene);
  } else {
    AudioRig::build(scene);  // the shown scene's sounds and vibrations
  }

  auto& debugPanel = platform::instantiate(DebugPanelTemplates::debugPanel(), scene);
  debugPanel.getComponent<ControlPanelController>()->gestureEnabled = settings.debugPanelGesture;
}

const platform::Template& migrationStepsTemplate() {
  // A later release adds its steps here: root.addComponent<V101>();
  static const platform::Template versions("Versions", [](platform::SceneObject&) {});
  return versions;
}
