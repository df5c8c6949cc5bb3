#include "game/content/PuzzleScene.h"

#include "framework/core/Dispatcher.h"
#include "game/content/PipeTemplates.h"
#include "game/content/PowerReadout.h"
#include "game/content/PuzzleStarter.h"
#include "game/puzzle/PipePanel.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/scenes/SceneCatalog.h"

using platform::SceneObject;
using platform::Vector3;

void registerPuzzleScene(platform::SceneCatalog& catalog) {
  catalog.add(kPuzzleScene, [](platform::Scene& scene) { buildPuzzleScene(scene); });
}

void buildPuzzleScene(platform::Scene& scene, const std::string& bagName) {
  // The bus; when the game's first scene already placed one, this copy removes itself.
  SceneObject::create("Dispatcher", scene).addComponent<Orvel::Dispatcher>();

  // The board's face looks along +z; the camera looks back at it from in front, centred on the
  // grid and the bag below it.
  SceneObject& camera = SceneObject::create("Main Camera", scene);
  camera.setTag(platform::Camera::kMainCameraTag);
  camera.transform().setPosition(Vector3(0.0f, -3.0f, 12.0f));
  camera.transform().setRotation(platform::Quaternion::euler(0.0f, 180.0f, 0.0f));
  camera.addComponent<platform::Camera>().setFieldOfView(60.0f);

  SceneObject& light = SceneObject::create("Light", scene);
  light.transform().setRotation(platform::Quaternion::euler(30.0f, 200.0f, 0.0f));
  light.addComponent<platform::Light>().setType(platform::LightType::Directional);

  SceneObject& board = platform::instantiate(PipeTemplates::pipeBoard(), scene);

  SceneObject& director = SceneObject::create("Puzzle", scene);
  director.addComponent<PowerReadout>();
  auto& starter = director.addComponent<PuzzleStarter>();
  starter.setBoard(board.getComponent<PipePanel>());
  starter.setBagName(bagName);
}
