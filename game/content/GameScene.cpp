#include "game/content/GameScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/cameras/HorizontalCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/FOVController.h"
#include "game/cameras/MainCamera.h"
#include "game/cameras/TransitionCamera.h"
#include "game/content/AudioRig.h"
#include "game/content/EffectGroup.h"
#include "game/content/GameScreenTemplates.h"
#include "game/content/LevelTemplates.h"
#include "game/content/PipeCatalog.h"
#include "game/content/PipeTemplates.h"
#include "game/content/RocketTemplates.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/LevelManager.h"
#include "game/flow/RocketBuilder.h"
#include "game/flow/UpgradeSystem.h"
#include "game/race/DynamicAtmosphere.h"
#include "game/ui/PipeLabelsUI.h"
#include "game/ui/UIManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Environment.h"
#include "platform/storage/TextAssets.h"

using platform::SceneObject;
using platform::Vector3;
using FollowCamera = Orvel::BaseCamera<CameraType>;

namespace {

template <typename Camera>
Camera& addCamera(const char* name, SceneObject& parent, CameraType type) {
  SceneObject& object = SceneObject::create(name, parent.transform());
  // Inactive while it is put together, so that the creation step sees the settings.
  object.setActive(false);
  object.addComponent<platform::Camera>().setFieldOfView(60.0f);
  object.addComponent<platform::AudioListener>();
  auto& camera = object.addComponent<Camera>();
  camera.setType(type);
  return camera;
}

void activate(FollowCamera& camera) { camera.sceneObject().setActive(true); }

/// Confetti in the palette's colours falling from above the rocket, one effect per colour under
/// a lead that the camera plays when a level is completed. Its own generators: the confetti draws
/// nothing from the engine's random sequence.
void addConfetti(SceneObject& camera) {
  static constexpr platform::Color kColors[] = {{0.91f, 0.28f, 0.24f, 1.0f}, {0.17f, 0.7f, 0.65f, 1.0f},
                                                {0.95f, 0.66f, 0.23f, 1.0f}, {0.56f, 0.42f, 0.85f, 1.0f},
                                                {0.55f, 0.76f, 0.29f, 1.0f}, {0.25f, 0.66f, 0.96f, 1.0f},
                                                {1.0f, 0.82f, 0.35f, 1.0f}};
  SceneObject* lead = nullptr;
  std::uint32_t seed = 0xC0F7u;
  for (const platform::Color& color : kColors) {
    SceneObject& object = SceneObject::create("Confetti", lead ? lead->transform() : camera.transform());
    if (!lead) {
      // Above and ahead of the camera, falling through the picture.
      object.transform().setLocalPosition(Vector3(0.0f, 9.0f, 18.0f));
      object.transform().setLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    }
    platform::ParticleSettings settings;
    settings.playOnAwake = false;
    settings.looping = false;
    settings.duration = 1.5f;
    settings.rateOverTime = 6.0f;
    settings.bursts.push_back(platform::ParticleBurst{0.0f, 6});
    settings.startLifetime = lead ? platform::FloatRange(2.4f, 3.3f) : platform::FloatRange(3.4f);
    settings.startSpeed = platform::FloatRange(2.0f, 6.0f);
    settings.startSize = platform::FloatRange(0.22f, 0.38f);
    settings.startColor = color;
    settings.gravityModifier = 0.3f;
    settings.simulationSpace = platform::ParticleSpace::World;
    settings.shape.radius = 7.0f;
    settings.shape.angle = 30.0f;
    settings.colorOverLifetime = platform::Gradient{{0.0f, platform::Color::white()}, {0.85f, platform::Color::white()},
                                                    {1.0f, platform::Color(1.0f, 1.0f, 1.0f, 0.0f)}};
    settings.maxParticles = 48;
    settings.useAutoRandomSeed = false;
    settings.randomSeed = seed++;
    object.addComponent<platform::ParticleSystem>(settings);
    if (!lead) {
      object.addComponent<EffectGroup>();
      lead = &object;
    }
  }
}

/// The screen shape the views are authored for: portrait 9:16.
constexpr float kAuthoredAspect = 9.0f / 16.0f;

/// Keeps the view's sides where the authored shape shows them with `verticalDegrees`: a taller
/// screen sees more above and below, a wider one more at the sides, and none sees less height. The
/// `Main` camera is left to the FOVController, which sets it once: each camera has one owner of
/// its field of view.
void keepSides(FollowCamera& camera, float verticalDegrees) {
  using platform::Mathf;
  auto& sides = camera.sceneObject().addComponent<Orvel::HorizontalCamera>();
  sides.setFovMinMax({verticalDegrees, 170.0f});
  const float halfVertical = verticalDegrees * Mathf::Deg2Rad / 2.0f;
  sides.setFieldOfView(2.0f * std::atan(std::tan(halfVertical) * kAuthoredAspect) * Mathf::Rad2Deg);
}

std::shared_ptr<platform::Material> skyMaterial() {
  auto sky = std::make_shared<platform::Material>("Sky", "SkyGradient");
  sky->setColor("_TopColor", platform::Color(0.3f, 0.5f, 0.9f, 1.0f));
  sky->setColor("_BottomColor", platform::Color(0.8f, 0.9f, 1.0f, 1.0f));
  // High up every level's sky deepens to the same indigo (#1E2160), where the stars come out.
  sky->setColor("_HighColor", platform::Color(0.118f, 0.129f, 0.376f, 1.0f));
  sky->setFloat("_Distance", 0.0f);
  sky->setFloat("_CurrentDistance", 0.0f);
  sky->setFloat("_VehicleSpeed", 0.0f);
  return sky;
}

// Behind the rocket, whose board is mounted on the far side, high enough that the flight from
// here to the puzzle's view passes over the rocket's nose; looking down a little, so that the
// rocket stands under the level's messages, between them and the upgrade panel.
constexpr Vector3 kMainOffset(-2.5f, 11.0f, -30.0f);
constexpr Vector3 kMainAngles(7.0f, 5.0f, 0.0f);

void addCameras(platform::Scene& scene) {
  SceneObject& parent = SceneObject::create("Cameras", scene);
  parent.setTag(CameraManager::CameraTag);

  auto& main = addCamera<MainCamera>("Main", parent, CameraType::Main);
  main.sceneObject().setTag(platform::Camera::kMainCameraTag);
  main.setSmoothFollow(true);
  main.setSmoothTime(0.15f);
  main.setPositionOffset(kMainOffset);
  main.setRotationOffset(kMainAngles);
  main.transform().setPosition(kMainOffset);
  main.transform().setRotation(platform::Quaternion::euler(kMainAngles));
  addConfetti(main.sceneObject());
  activate(main);

  // In front of the board's face, above the rocket's nose: where the standalone puzzle puts its
  // camera.
  auto& puzzle = addCamera<FollowCamera>("Puzzle", parent, CameraType::Puzzle);
  puzzle.transform().setPosition(Vector3(0.0f, RocketTemplates::BOARD_HEIGHT, RocketTemplates::BOARD_DEPTH) +
                                 PipeTemplates::VIEW_OFFSET);
  puzzle.transform().setRotation(platform::Quaternion::euler(PipeTemplates::VIEW_PITCH, 180.0f, 0.0f));
  // The board and the bag across the screen's width, as close as their sides allow, on every
  // phone.
  keepSides(puzzle, 48.6f);
  activate(puzzle);

  // Like the main camera it takes the player rocket as its target when the rocket is built, so
  // the race keeps the rocket in view.
  auto& race = addCamera<MainCamera>("Race", parent, CameraType::Race);
  // Follows in the frame step, before tweens advance, so the start shake (a tween on this, the
  // live camera) shows on top of the follow instead of being overwritten by a late follow.
  race.setUpdateMethod(Orvel::CameraUpdateMethod::Default);
  race.setPositionOffset(Vector3(-4.0f, 10.0f, -34.0f));
  race.setRotationOffset(Vector3(14.0f, 6.0f, 0.0f));
  race.transform().setPosition(Vector3(-4.0f, 10.0f, -34.0f));
  // Wider than the others, so the opponents on the pads beside the player's stay in the picture.
  keepSides(race, 74.0f);
  addConfetti(race.sceneObject());
  activate(race);

  auto& transition = addCamera<TransitionCamera>("Transition", parent, CameraType::Transition);
  transition.setIsTransitionCamera(true);
  activate(transition);
}

}  // namespace

TemplateLibrary authoredTemplates() {
  TemplateLibrary library;
  library.level = [](const std::string& name) { return LevelTemplates::level(name); };
  library.rocket = [](const std::string& name) {
    if (name == "RocketAI") return RocketTemplates::aiRocket();
    return RocketTemplates::playerRocket(name);
  };
  library.pipeBag = [](const std::string& name) {
    PipeCatalog::load().bag(name);  // read and checked now, not when the bag is built
    return PipeTemplates::pipeBag(name);
  };
  return library;
}

void buildGameScene(platform::Scene& scene) {
  GameData& data = GameData::current();
  platform::RenderSettings::setSkybox(skyMaterial());
  // Enough ambient light that the shaded sides keep their colours against a bright sky.
  platform::RenderSettings::setAmbientLight(platform::Color(0.55f, 0.55f, 0.6f, 1.0f));
  RocketTemplates::configureLayers();

  SceneObject& light = SceneObject::create("Light", scene);
  // From high on the rocket's -x side and a little in front: the board's face in the puzzle, and
  // the rocket's -x flank that the cameras behind it look at, are both lit.
  light.transform().setRotation(platform::Quaternion::euler(45.0f, 130.0f, 0.0f));
  auto& sun = light.addComponent<platform::Light>();
  sun.setType(platform::LightType::Directional);
  sun.setColor(platform::Color(1.0f, 0.96f, 0.9f, 1.0f));  // a warm key light
  sun.setCastsShadows(true);
  sun.setShadowStrength(0.35f);
  platform::RenderSettings::setShadowPlaneHeight(0.0f);  // the pads' tops

  addCameras(scene);
  SceneObject& uiContainer = SceneObject::create("UI", scene);
  uiContainer.setTag(UIManager::UITag);

  const TemplateLibrary templates = authoredTemplates();
  SceneObject& managers = SceneObject::create("Managers", scene);
  auto& ui = managers.addComponent<UIManager>();
  auto& cameras = managers.addComponent<CameraManager>();
  managers.addComponent<FOVController>();
  auto& levels = managers.addComponent<LevelManager>();
  levels.setLevels(data.levels());
  levels.setDataSO(data.data());
  auto& generator = managers.addComponent<LevelGenerator>();
  generator.setTemplates(templates.level);
  auto& gameplay = managers.addComponent<GameplayManager>();
  gameplay.setGameStateSO(data.gameState());
  auto& inventory = managers.addComponent<InventoryManager>();
  inventory.setDataSO(data.data());
  auto& upgrades = managers.addComponent<UpgradeSystem>();
  upgrades.setDataSO(data.data());
  upgrades.setConfigSO(data.config());
  auto& builder = managers.addComponent<RocketBuilder>();
  builder.setTemplates(templates.rocket);
  managers.addComponent<DynamicAtmosphere>();
  AudioRig::build(scene);

  auto& game = managers.addComponent<GameManager>();
  GameManager::References references;
  references.uiManager = &ui;
  references.cameraManager = &cameras;
  references.levelManager = &levels;
  references.levelGenerator = &generator;
  references.gameplayManager = &gameplay;
  references.inventoryManager = &inventory;
  references.upgradeManager = &upgrades;
  references.rocketBuilder = &builder;
  references.configSO = &data.config();
  references.rocketMarketSO = &data.rocketMarket();
  game.setReferences(references);
  game.setPipeBagTemplates(templates.pipeBag);
  PipeLabelsUI::build(scene);  // over the player rocket's board, once it is built

  // The screen registers with the menu manager as it wakes, so it comes after the managers.
  platform::instantiate(GameScreenTemplates::gameScreen(), &uiContainer.transform());
}
