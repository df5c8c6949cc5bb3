#include "game/content/MainScene.h"

#include "framework/core/Dispatcher.h"
#include "framework/persistence/DBMigrationManager.h"
#include "game/content/GameScene.h"
#include "game/flow/Database.h"
#include "game/flow/GameData.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scenes/SceneCatalog.h"

void registerMainScene(platform::SceneCatalog& catalog) {
  catalog.add(platform::SceneCatalog::kMainScene, buildMainScene);
}

void buildMainScene(platform::Scene& scene) {
  platform::SceneObject::create("Dispatcher", scene).addComponent<Orvel::Dispatcher>();

  // The manager wakes before the database, whose creation step runs the start-up that uses it.
  platform::SceneObject& databaseObject = platform::SceneObject::create("Database", scene);
  auto& migrations = databaseObject.addComponent<Orvel::DBMigrationManager>();
  migrations.setVersionTemplate(migrationStepsTemplate());
  auto& database = databaseObject.addComponent<Database>();
  database.setSaveData(GameData::current().saveData());
  database.setMigrationManager(&migrations);

  buildGameScene(scene);
}

const platform::Template& migrationStepsTemplate() {
  // A later release adds its steps here: root.addComponent<V101>();
  static const platform::Template versions("Versions", [](platform::SceneObject&) {});
  return versions;
}
