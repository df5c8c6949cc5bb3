#include "game/content/PuzzleScene.h"

#include <memory>

#include "framework/core/Dispatcher.h"
#include "game/content/GameScreenTemplates.h"
#include "game/content/PipeTemplates.h"
#include "game/content/PowerReadout.h"
#include "game/content/PuzzleStarter.h"
#include "game/puzzle/PipePanel.h"
#include "game/ui/PipeLabelsUI.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {
/// Where the board stands: away from the game's world, which may be loaded under this scene.
const Vector3 kPuzzleStage(0.0f, 0.0f, -2000.0f);
/// Above the game's cameras (depth 0 and up by ones).
constexpr float kPuzzleCameraDepth = 50.0f;

/// The power across the top of the screen, above the board; it lets touches through to the parts.
platform::Text& buildPowerText(platform::Scene& scene) {
  SceneObject& canvasObject = SceneObject::create<platform::RectTransform>("PowerCanvas", scene);
  canvasObject.addComponent<platform::Canvas>();
  auto& scaler = canvasObject.addComponent<platform::CanvasScaler>();
  scaler.setUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution(GameScreenTemplates::kReferenceResolution);
  scaler.setMatchWidthOrHeight(0.5f);

  SceneObject& textObject = SceneObject::create<platform::RectTransform>("PowerText", canvasObject.transform());
  auto& rect = static_cast<platform::RectTransform&>(textObject.transform());
  rect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect.setPivot({0.5f, 1.0f});
  rect.setSizeDelta({900.0f, 140.0f});
  rect.setAnchoredPosition({0.0f, -80.0f});
  auto& text = textObject.addComponent<platform::Text>();
  text.setFontSize(96);
  text.setColor(platform::Color::white());
  text.setAlignment(platform::TextAnchor::MiddleCenter);
  text.setRaycastTarget(false);
  return text;
}
}  // namespace

void registerPuzzleScene(platform::SceneCatalog& catalog) {
  catalog.add(kPuzzleScene, [](platform::Scene& scene) { buildPuzzleScene(scene); });
}

void buildPuzzleScene(platform::Scene& scene, const std::string& bagName) {
  // The bus; when the game's first scene already placed one, this copy removes itself.
  SceneObject::create("Dispatcher", scene).addComponent<Orvel::Dispatcher>();

  // The shown scene's sky: a clear day behind the board.
  auto sky = std::make_shared<platform::Material>("Puzzle Sky", "SkyGradient");
  sky->setColor("_TopColor", platform::Color(0.16f, 0.32f, 0.68f, 1.0f));
  sky->setColor("_BottomColor", platform::Color(0.62f, 0.80f, 0.96f, 1.0f));
  platform::RenderSettings::setSkybox(sky);

  // The board's face looks along +z; the camera looks back at it from the game's puzzle view,
  // the grid and the bag below it in the picture. Drawn after any other camera (loaded over the
  // game, the game's world is far behind it, out of sight), and the one the board takes for
  // touches.
  SceneObject& camera = SceneObject::create("Main Camera", scene);
  camera.setTag(platform::Camera::kMainCameraTag);
  camera.transform().setPosition(kPuzzleStage + PipeTemplates::VIEW_OFFSET);
  camera.transform().setRotation(platform::Quaternion::euler(PipeTemplates::VIEW_PITCH, 180.0f, 0.0f));
  auto& lens = camera.addComponent<platform::Camera>();
  lens.setFieldOfView(60.0f);
  lens.setDepth(kPuzzleCameraDepth);

  SceneObject& light = SceneObject::create("Light", scene);
  light.transform().setRotation(platform::Quaternion::euler(30.0f, 200.0f, 0.0f));
  light.addComponent<platform::Light>().setType(platform::LightType::Directional);

  SceneObject& board = platform::instantiate(PipeTemplates::pipeBoard(), scene);
  board.transform().setPosition(kPuzzleStage);

  // The bag's parts are placed under it.
  SceneObject& director = SceneObject::create("Puzzle", scene);
  director.transform().setPosition(kPuzzleStage);
  director.addComponent<PowerReadout>().setText(&buildPowerText(scene));
  auto& starter = director.addComponent<PuzzleStarter>();
  starter.setBoard(board.getComponent<PipePanel>());
  starter.setBagName(bagName);
  PipeLabelsUI::build(scene).setBoard(board.getComponent<PipePanel>());
}
