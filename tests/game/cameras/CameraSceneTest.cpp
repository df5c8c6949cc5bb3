// The game's cameras in a scene of their own, loaded and run through the engine's frame loop: the
// main camera follows a climbing rocket, and a timed switch flies the transition camera over to
// the race camera, which the player then sees.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/cameras/BaseCamera.h"
#include "framework/cameras/FollowCameraRig.h"
#include "framework/core/ConfigurationError.h"
#include "framework/core/Dispatcher.h"
#include "framework/core/Event.h"
#include "framework/core/OrvelExtensions.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/FOVController.h"
#include "game/cameras/MainCamera.h"
#include "game/cameras/TransitionCamera.h"
#include "game/flow/Events.h"
#include "platform/math/MathAssertions.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace camera_scene_test {

using math_test::near;
using platform::SceneObject;
using platform::Vector3;
using FollowCamera = Orvel::BaseCamera<CameraType>;

/// Climbs at `speed` units per second in the physics step once launched, as a rocket does.
class Climber : public platform::Component {
 public:
  bool launched = false;
  float speed = 20.0f;

 protected:
  void fixedUpdate() override {
    if (launched) transform().translate(Vector3(0.0f, speed * platform::Time::deltaTime(), 0.0f), platform::Space::World);
  }
};

/// What the game manager does at a level's start, for the cameras: set them up, then announce the
/// new player rocket.
class LevelStart : public platform::Component {
 public:
  platform::Ref<platform::Transform> playerRocket;

 protected:
  void start() override {
    CameraManager::instance()->initialize();
    Orvel::OrvelExtensions::dispatchEvent(
        *this, Orvel::Event<Events::Payload::PLAYER_CREATED>(Events::PLAYER_CREATED, playerRocket.get()), false);
  }
};

constexpr float kMainHeightAboveRocket = 3.0f;
constexpr float kSmoothTime = 0.1f;
const Vector3 kRaceOffset(8.0f, 0.0f, -20.0f);

void buildRaceScene(platform::Scene& scene) {
  SceneObject::create("Dispatcher", scene).addComponent<Orvel::Dispatcher>();

  SceneObject& parent = SceneObject::create("Cameras", scene);
  parent.setTag(CameraManager::CameraTag);
  addFollowCamera<MainCamera>("Main", &parent.transform(), CameraType::Main, [](MainCamera& c) {
    c.sceneObject().setTag(platform::Camera::kMainCameraTag);  // the engine's main camera, as in the game
    c.setUpdateMethod(Orvel::CameraUpdateMethod::Fixed);
    c.setSmoothFollow(true);
    c.setSmoothTime(kSmoothTime);
    c.setPositionOffset(Vector3(0.0f, kMainHeightAboveRocket, -12.0f));
  });
  addFollowCamera<FollowCamera>("Puzzle", &parent.transform(), CameraType::Puzzle, [](FollowCamera& c) {
    c.transform().setPosition(Vector3(0.0f, 2.0f, -5.0f));
  });
  addFollowCamera<TransitionCamera>("Transition", &parent.transform(), CameraType::Transition,
                                          [](TransitionCamera& c) { c.setIsTransitionCamera(true); });

  // An AI rocket comes first in the scene: the cameras must still follow the player's.
  SceneObject::create("AI Rocket", scene).addComponent<Climber>().launched = true;
  SceneObject& rocket = SceneObject::create("Player Rocket", scene);
  rocket.transform().setPosition(Vector3(0.0f, 1.0f, 0.0f));
  rocket.addComponent<Climber>();

  addFollowCamera<FollowCamera>("Race", &parent.transform(), CameraType::Race, [&](FollowCamera& c) {
    c.setUpdateMethod(Orvel::CameraUpdateMethod::Late);
    c.setTarget(&rocket.transform());
    c.setPositionOffset(kRaceOffset);
    c.setRotationOffset(Vector3(0.0f, -20.0f, 0.0f));
  });

  SceneObject& managers = SceneObject::create("Managers", scene);
  managers.addComponent<CameraManager>();
  managers.addComponent<FOVController>();
  managers.addComponent<LevelStart>().playerRocket = rocket.transform();
}

class CameraSceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    platform::Screen::setSize(1125, 2436);
    platform::SceneCatalog catalog;
    catalog.add("Race", buildRaceScene);
    engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
    platform::SceneLoading::current().loadScene("Race");
    step();  // the level starts
  }

  template <typename T>
  T& camera(const std::string& name) {
    return *platform::findObject(name)->getComponent<T>();
  }

  /// The camera the player sees.
  static SceneObject* seen() {
    platform::Camera* live = platform::Camera::live();
    return live ? &live->sceneObject() : nullptr;
  }
};

TEST_F(CameraSceneTest, TheMainCameraFollowsTheClimbingRocketAndATimedSwitchFliesToTheRaceCamera) {
  platform::Transform& rocket = platform::findObject("Player Rocket")->transform();
  MainCamera& mainCamera = camera<MainCamera>("Main");
  FollowCamera& race = camera<FollowCamera>("Race");
  TransitionCamera& transition = camera<TransitionCamera>("Transition");
  ASSERT_EQ(seen(), &mainCamera.sceneObject()) << "the first camera is live after the level's start";
  EXPECT_FLOAT_EQ(mainCamera.FOV(), 65.0f) << "a tall phone's field of view";

  // Launch, and climb for two seconds.
  rocket.getComponent<Climber>()->launched = true;
  const float speed = rocket.getComponent<Climber>()->speed;
  float previousHeight = mainCamera.transform().position().y;
  for (int frame = 0; frame < 120; ++frame) {
    step();
    const float height = mainCamera.transform().position().y;
    ASSERT_GE(height, previousHeight) << "frame " << frame;
    ASSERT_LE(height, rocket.position().y + kMainHeightAboveRocket) << "frame " << frame;
    previousHeight = height;
  }
  // It trails by a steady gap, less than the spring's lag behind a goal one physics step old.
  const float gap = rocket.position().y + kMainHeightAboveRocket - mainCamera.transform().position().y;
  EXPECT_GT(gap, 0.0f);
  EXPECT_LT(gap, speed * (kSmoothTime + platform::Time::fixedDeltaTime()));
  EXPECT_EQ(seen(), &mainCamera.sceneObject());

  // The race phase's switch: the transition camera shows the flight, then the race camera.
  CameraManager& cameras = static_cast<CameraManager&>(*CameraManager::instance());
  std::vector<std::string> arrived;
  cameras.switchCamera(CameraType::Race, 1.0f, platform::Ease::OutCubic,
                       [&](FollowCamera& camera) { arrived.push_back(camera.sceneObject().name()); });
  EXPECT_EQ(cameras.activeCamera(), race.camera());
  float previousDistance = (race.transform().position() - transition.transform().position()).magnitude();
  for (int frame = 1; frame < 60; ++frame) {
    step();
    ASSERT_EQ(seen(), &transition.sceneObject()) << "frame " << frame;
    const float distance = (race.transform().position() - transition.transform().position()).magnitude();
    ASSERT_LT(distance, previousDistance) << "the flight closes in on the climbing race camera, frame " << frame;
    previousDistance = distance;
  }
  EXPECT_TRUE(arrived.empty());
  step();
  EXPECT_EQ(arrived, std::vector<std::string>{"Race"});
  EXPECT_EQ(seen(), &race.sceneObject());
  EXPECT_TRUE(near(transition.transform().position(), race.transform().position(), 1e-3f));
  EXPECT_TRUE(near(race.transform().position(), rocket.position() + kRaceOffset, 1e-3f));

  // The main camera went on following while switched off.
  engine.runFrames(30);
  EXPECT_NEAR(rocket.position().y + kMainHeightAboveRocket - mainCamera.transform().position().y, gap, 0.01f);
  EXPECT_EQ(seen(), &race.sceneObject());
}

TEST_F(CameraSceneTest, AnUnknownCameraTypeNamesTheType) {
  try {
    CameraManager::instance()->bringCamera(CameraType::Far);
    FAIL() << "no error raised";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_STREQ(error.what(), "[CameraManager::bringCamera] 'Far' camera cannot be found!");
  }
}

}  // namespace camera_scene_test
