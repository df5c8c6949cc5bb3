/*
 * Drives the main camera through the event bus alone: a test dispatches a game event, then looks
 * at the camera's target, position or confetti. The fixture makes the dispatcher before the camera
 * and hangs a confetti system under the camera. Effects on the target and the clearing of confetti
 * are checked straight after the dispatch, while movement and new particles need frames to run.
 */
#include "game/cameras/MainCamera.h"

#include <gtest/gtest.h>

#include "framework/cameras/FollowCameraRig.h"
#include "framework/core/Dispatcher.h"
#include "framework/core/Event.h"
#include "game/flow/Events.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace main_camera_test {

using platform::SceneObject;
using platform::Vector3;

class MainCameraTest : public EngineFixture {
 protected:
  Orvel::Dispatcher& bus = SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
  SceneObject& rig = SceneObject::create("Cameras");
  MainCamera& camera = addFollowCamera<MainCamera>("Main", &rig.transform(), CameraType::Main, [](MainCamera& c) {
    c.setPositionOffset(Vector3(0.0f, 2.0f, -10.0f));
    // Follow x and y but not z.
    c.changeFollowStates(true, true, false);
    platform::ParticleSettings confetti;
    // Without this the confetti could start by itself, and the tests could not tell that from a
    // start by the event.
    confetti.playOnAwake = false;
    // Dense enough that a few frames must yield particles: ten frames at 60 per second give about
    // 33.
    confetti.rateOverTime = 200.0f;
    SceneObject::create("Confetti", c.transform()).addComponent<platform::ParticleSystem>(confetti);
  });
  SceneObject& sender = SceneObject::create("GameManager");
};

TEST_F(MainCameraTest, FollowsThePlayerRocketGivenWithTheEvent) {
  // An AI rocket is made first, so a lookup by kind would find it before the player's.
  SceneObject::create("AI Rocket").transform().setPosition(Vector3(-6.0f, 40.0f, 0.0f));
  platform::Transform& player = SceneObject::create("Player Rocket").transform();
  player.setPosition(Vector3(3.0f, 5.0f, 7.0f));

  bus.dispatch(&sender, Orvel::Event<Events::Payload::PLAYER_CREATED>(Events::PLAYER_CREATED, &player), false);
  // The target changes within the dispatch; the position follows at the next step, with x = 3 + 0
  // and y = 5 + 2.
  EXPECT_EQ(camera.target(), &player);
  step();
  // z is not followed: it keeps the creation-time target's 0 (no target then) plus the offset.
  EXPECT_EQ(camera.transform().position(), Vector3(3.0f, 7.0f, -10.0f));
}

TEST_F(MainCameraTest, ConfettiPlaysWhenTheLevelIsCompletedAndIsClearedWhenTheNextLoads) {
  platform::ParticleSystem* confetti = camera.confetti();
  ASSERT_NE(confetti, nullptr);
  EXPECT_FALSE(confetti->isPlaying());

  bus.dispatch(&sender, Orvel::Event<Events::Payload::LEVEL_COMPLETED>(Events::LEVEL_COMPLETED, &sender), false);
  engine.runFrames(10);
  EXPECT_TRUE(confetti->isEmitting());
  EXPECT_GT(confetti->particleCount(), 0);

  bus.dispatch(&sender, Orvel::Event<Events::Payload::LEVEL_LOADED>(Events::LEVEL_LOADED, &sender), false);
  EXPECT_FALSE(confetti->isEmitting());
  EXPECT_EQ(confetti->particleCount(), 0);
  // More frames show that emission has stopped for good, not just that the live particles were
  // removed.
  engine.runFrames(10);
  EXPECT_EQ(confetti->particleCount(), 0);
}

TEST_F(MainCameraTest, ADisabledCameraNoLongerListens) {
  camera.setEnabled(false);
  bus.dispatch(&sender, Orvel::Event<Events::Payload::LEVEL_COMPLETED>(Events::LEVEL_COMPLETED, &sender), false);
  EXPECT_FALSE(camera.confetti()->isPlaying());
  platform::Transform& player = SceneObject::create("Player Rocket").transform();
  bus.dispatch(&sender, Orvel::Event<Events::Payload::PLAYER_CREATED>(Events::PLAYER_CREATED, &player), false);
  // No target was set before, so null means the event was ignored.
  EXPECT_EQ(camera.target(), nullptr);
}

TEST_F(MainCameraTest, WithoutConfettiTheLevelEventsChangeNothing) {
  MainCamera& plain = addFollowCamera<MainCamera>("Plain", &rig.transform(), CameraType::Main);
  EXPECT_EQ(plain.confetti(), nullptr);
  bus.dispatch(&sender, Orvel::Event<Events::Payload::LEVEL_COMPLETED>(Events::LEVEL_COMPLETED, &sender), false);
  bus.dispatch(&sender, Orvel::Event<Events::Payload::LEVEL_LOADED>(Events::LEVEL_LOADED, &sender), false);
  // The fixture's camera hears the same two events, so its confetti has been started and cleared
  // again.
  EXPECT_EQ(camera.confetti()->particleCount(), 0);
}

}  // namespace main_camera_test
