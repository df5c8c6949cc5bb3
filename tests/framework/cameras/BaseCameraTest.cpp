/*
 * Checks where a follow camera stands after known frame steps, with targets that stay still, are
 * set by hand or are moved by a Mover. makeCamera() sets a camera up before its first placement; a
 * test then steps the engine and compares the pose. A second fixture adds three targets and
 * changes between them: a smooth changeTarget() makes the camera follow its own transition target
 * for a second and then the new target. Many expected values rest on the order within a frame:
 * physics steps, then frame steps, then late steps.
 */
#include "framework/cameras/BaseCamera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/cameras/FollowCameraRig.h"
#include "framework/core/ConfigurationError.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/math/MathAssertions.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace base_camera_test {

using math_test::near;
using math_test::sameRotation;
using Orvel::CameraUpdateMethod;
using platform::Quaternion;
using platform::SceneObject;
using platform::Transform;
using platform::Vector3;

enum class View { Close, Wide };
using FollowCamera = Orvel::BaseCamera<View>;

/// Moves `moved` by `perFrame` in every frame step. Made after a camera, it steps after it.
class Mover : public platform::Component {
 public:
  platform::Ref<Transform> moved;
  Vector3 perFrame;

 protected:
  void update() override { moved->setPosition(moved->position() + perFrame); }
};

class BaseCameraTest : public EngineFixture {
 protected:
  Transform& makeTarget(const std::string& name, Vector3 position = {}, Vector3 eulerDegrees = {}) {
    Transform& target = SceneObject::create(name).transform();
    target.setPosition(position);
    target.setEulerAngles(eulerDegrees);
    return target;
  }

  /// A camera following `target` from its creation on, authored by `author`.
  FollowCamera& makeCamera(const std::string& name, Transform* target,
                           const std::function<void(FollowCamera&)>& author = {}) {
    // The target and the offsets are set in the callback, not on the returned camera, because
    // creation already places the camera: its pose is right before any step. `author` runs after
    // setTarget(), and an empty function is skipped.
    return addFollowCamera<FollowCamera>(name, nullptr, View::Close, [&](FollowCamera& camera) {
      camera.setTarget(target);
      if (author) author(camera);
    });
  }

  // Call it after makeCamera(): the mover then steps behind the camera, and a camera that follows
  // in the frame step lags it by one move.
  Mover& move(Transform& target, Vector3 perFrame) {
    auto& mover = SceneObject::create("Mover").addComponent<Mover>();
    mover.moved = target;
    mover.perFrame = perFrame;
    return mover;
  }

  static Vector3 position(const FollowCamera& camera) { return camera.transform().position(); }
};

TEST_F(BaseCameraTest, CreationPlacesTheCameraRigidlyAndMakesItsTransitionTarget) {
  Transform& target = makeTarget("Rocket", Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 90.0f, 0.0f));
  FollowCamera& camera = makeCamera("Main", &target, [](FollowCamera& c) {
    c.setPositionOffset(Vector3(0.0f, 5.0f, -10.0f));
    c.setRotationOffset(Vector3(20.0f, 0.0f, 0.0f));
  });

  // The offset turns with the target: yaw 90 takes its back (-z) to the world's left (-x).
  EXPECT_TRUE(near(position(camera), Vector3(-9.0f, 7.0f, 3.0f), 1e-4f));
  // The target's rotation stands on the left, so the pitch of 20 degrees turns about the target's
  // own x axis. The other order would turn about the world's x axis, which at yaw 90 is a roll.
  EXPECT_TRUE(sameRotation(camera.transform().rotation(), Quaternion::euler(0.0f, 90.0f, 0.0f) * Quaternion::euler(20.0f, 0.0f, 0.0f)));

  Transform* handOver = camera.transitionTarget();
  ASSERT_NE(handOver, nullptr);
  EXPECT_EQ(handOver->sceneObject().name(), "__TransitionTarget_Main");
  EXPECT_EQ(handOver->parent(), &camera.transform());
  EXPECT_EQ(camera.target(), &target);
}

TEST_F(BaseCameraTest, ACameraWithoutATargetNeverMoves) {
  FollowCamera& camera = makeCamera("Still", nullptr, [](FollowCamera& c) { c.setPositionOffset(Vector3(0.0f, 5.0f, -10.0f)); });
  camera.transform().setPosition(Vector3(4.0f, 4.0f, 4.0f));
  engine.runFrames(30);
  EXPECT_EQ(position(camera), Vector3(4.0f, 4.0f, 4.0f));
}

TEST_F(BaseCameraTest, ACameraWithoutAnEngineCameraIsAConfigurationError) {
  SceneObject& object = SceneObject::create("Bare");
  try {
    // The check runs as the component is added, so the error comes out of addComponent() itself
    // and no step is needed.
    object.addComponent<FollowCamera>();
    FAIL() << "no error raised";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_STREQ(error.what(), "[BaseCamera::Awake] 'Bare' carries no camera component!");
  }
}

TEST_F(BaseCameraTest, EachUpdateMethodFollowsInItsOwnStep) {
  // The target moves one unit along x in every frame step, after the camera's own frame step.
  // Frames of 0.02, 0.01 and 0.01 s: physics steps in the first and the third only.
  struct Case {
    const char* name;
    CameraUpdateMethod method;
    // Each x counts the moves the camera has seen. Fixed stands still in the second frame, which
    // has no physics step; in the third it runs before the mover again and finds the two moves
    // made so far, which gives 0, 0, 2. Late sees each frame's own move: 1, 2, 3.
    std::vector<float> cameraXAfterEachFrame;
  };
  const Case cases[] = {
      {"every frame, before the target's move", CameraUpdateMethod::Default, {0.0f, 1.0f, 2.0f}},
      {"every physics step, which comes before any frame step", CameraUpdateMethod::Fixed, {0.0f, 0.0f, 2.0f}},
      {"late in the frame, after the target's move", CameraUpdateMethod::Late, {1.0f, 2.0f, 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& target = makeTarget("Target");
    FollowCamera& camera = makeCamera("Camera", &target, [&](FollowCamera& f) { f.setUpdateMethod(c.method); });
    Mover& mover = move(target, Vector3(1.0f, 0.0f, 0.0f));
    const double frames[] = {0.02, 0.01, 0.01};
    for (std::size_t i = 0; i < 3; ++i) {
      step(frames[i]);
      EXPECT_FLOAT_EQ(position(camera).x, c.cameraXAfterEachFrame[i]) << "frame " << i + 1;
    }
    platform::Object::destroyImmediate(mover.sceneObject());
    platform::Object::destroyImmediate(camera.sceneObject());
    platform::Object::destroyImmediate(target.sceneObject());
  }
}

TEST_F(BaseCameraTest, AnAxisThatIsNotFollowedHoldsTheTargetsCreationCoordinate) {
  Transform& target = makeTarget("Rocket", Vector3(0.0f, 1.0f, 0.0f));
  FollowCamera& camera = makeCamera("Main", &target, [](FollowCamera& c) {
    c.setPositionOffset(Vector3(0.0f, 3.0f, -10.0f));
    c.changeFollowStates(true, false, true);
  });
  move(target, Vector3(0.5f, 2.0f, 0.0f));
  // Ten moves take the target to (5, 21, 0). Nine of them came before the camera's last step,
  // hence x = 9 * 0.5 = 4.5.
  engine.runFrames(10);

  // x follows (one frame behind: the camera steps before the mover), y stays at 1 + 3.
  EXPECT_TRUE(near(position(camera), Vector3(4.5f, 4.0f, -10.0f), 1e-4f));
  EXPECT_FLOAT_EQ(target.position().y, 21.0f);
}

TEST_F(BaseCameraTest, SmoothFollowTakesTheDampedStepAndTurnsByTheStepOverTheRotationTime) {
  Transform& target = makeTarget("Target");
  FollowCamera& camera = makeCamera("Camera", &target, [](FollowCamera& c) { c.setSmoothFollow(true); });
  // Moved only after creation, which placed the camera rigidly on the target at the origin.
  // Smoothing therefore starts from rest with a gap of 10 units.
  target.setPosition(Vector3(10.0f, 0.0f, 0.0f));
  target.setEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  step();

  // Smoothing time 0.1 s over 1/60 s from 10 units away: omega 20, x 1/3, k = 1 / 1.3953704,
  // and 10 - (10 + 10 / 3) k.
  EXPECT_NEAR(position(camera).x, 0.444592f, 1e-4f);
  // 1/60 s over the rotation time of 0.5 s: a thirtieth of the 90 degrees.
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), camera.transform().rotation()), 3.0f, 1e-3f);
}

TEST_F(BaseCameraTest, SmoothFollowSettlesOnTheGoalWithoutOvershoot) {
  Transform& target = makeTarget("Target");
  FollowCamera& camera = makeCamera("Camera", &target, [](FollowCamera& c) {
    c.setSmoothFollow(true);
    c.setPositionOffset(Vector3(0.0f, 2.0f, 0.0f));
  });
  target.setPosition(Vector3(10.0f, 0.0f, -4.0f));
  const Vector3 goal(10.0f, 2.0f, -4.0f);

  // The camera starts at (0, 2, 0), where the height is already right, so x only has to rise and z
  // to fall. That gives the one-sided checks their direction: x may not exceed 10, and z may not
  // drop below -4.
  float previousDistance = (goal - position(camera)).magnitude();
  for (int frame = 0; frame < 120; ++frame) {
    step();
    const Vector3 now = position(camera);
    ASSERT_LE(now.x, goal.x) << "passed the goal at frame " << frame;
    ASSERT_GE(now.z, goal.z) << "passed the goal at frame " << frame;
    const float distance = (goal - now).magnitude();
    ASSERT_LE(distance, previousDistance) << "moved away at frame " << frame;
    previousDistance = distance;
  }
  // On it (to the last bit of a float), and it stays there.
  const Vector3 settled = position(camera);
  EXPECT_TRUE(near(settled, goal, 1e-5f));
  // The comparison after these frames is exact: once settled, a step must give back the same
  // floats, without drift or trembling.
  engine.runFrames(30);
  EXPECT_EQ(position(camera), settled);
}

TEST_F(BaseCameraTest, APausedCameraKeepsItsPoseUntilFollowingStartsAgain) {
  Transform& target = makeTarget("Target");
  FollowCamera& camera = makeCamera("Camera", &target);
  camera.stopFollow();
  target.setPosition(Vector3(0.0f, 8.0f, 0.0f));
  camera.transform().setPosition(Vector3(1.0f, 1.0f, 1.0f));  // a shake may move a paused camera
  engine.runFrames(5);
  EXPECT_EQ(position(camera), Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_TRUE(camera.isFollowPaused());

  camera.startFollow();
  step();
  // Without smoothing, the first step after the restart jumps straight onto the target; the pose
  // set during the pause leaves no trace.
  EXPECT_EQ(position(camera), Vector3(0.0f, 8.0f, 0.0f));
}

TEST_F(BaseCameraTest, DisablingSwitchesCameraAndListenerOffAndFollowingGoesOn) {
  Transform& target = makeTarget("Target");
  FollowCamera& camera = makeCamera("Camera", &target);
  auto* listener = camera.getComponent<platform::AudioListener>();

  camera.disableCamera();
  EXPECT_FALSE(camera.camera()->enabled());
  EXPECT_FALSE(listener->enabled());
  // Only picture and sound are off. The camera still tracks, so it is in place at the moment it is
  // switched on again.
  target.setPosition(Vector3(0.0f, 3.0f, 0.0f));
  step();
  EXPECT_EQ(position(camera), Vector3(0.0f, 3.0f, 0.0f));

  camera.enableCamera();
  EXPECT_TRUE(camera.camera()->enabled());
  EXPECT_TRUE(listener->enabled());
  camera.setFOV(48.0f);
  EXPECT_FLOAT_EQ(camera.camera()->fieldOfView(), 48.0f);
  EXPECT_FLOAT_EQ(camera.FOV(), 48.0f);
}

// `camera` is declared last because it is created on `first`. The other two targets lie on
// different axes, so a pose shows which of them is being approached.
class HandOverTest : public BaseCameraTest {
 protected:
  // Rigid follow without offsets: the camera's pose is the followed pose of its step.
  Transform& first = makeTarget("First", Vector3(0.0f, 0.0f, 0.0f));
  Transform& second = makeTarget("Second", Vector3(10.0f, 0.0f, 0.0f), Vector3(0.0f, 90.0f, 0.0f));
  Transform& third = makeTarget("Third", Vector3(0.0f, 20.0f, 0.0f));
  FollowCamera& camera = makeCamera("Camera", &first);
};

TEST_F(HandOverTest, ASmoothChangeMovesFromTheOldPoseToTheNewTargetsLivePoseInOneSecond) {
  step();
  camera.changeTarget(&second, false);
  EXPECT_TRUE(camera.isHandingOver());
  // During a hand-over target() is the camera's own transition target, which travels between the
  // two poses; the new target appears here only once the hand-over is done.
  EXPECT_EQ(camera.target(), camera.transitionTarget());
  EXPECT_EQ(camera.previousTarget(), &first);

  // 30 frames reach t = 29/60: the first step of a hand-over places it at t = 0.
  engine.runFrames(30);
  // Gives 10 * 29 / 60 = 4.83 units and a yaw of 43.5 degrees.
  const float t = 29.0f / 60.0f;
  EXPECT_TRUE(near(position(camera), Vector3(10.0f * t, 0.0f, 0.0f), 1e-3f));
  EXPECT_TRUE(sameRotation(camera.transform().rotation(), Quaternion::euler(0.0f, 90.0f * t, 0.0f), 0.05f));

  // The new target's pose is read live: moving it now is tracked.
  second.setPosition(Vector3(10.0f, 6.0f, 0.0f));
  // This makes 62 steps. The 61st brings t to 60/60, and the one to spare lets the camera follow
  // the new target directly.
  engine.runFrames(32);
  EXPECT_FALSE(camera.isHandingOver());
  EXPECT_EQ(camera.target(), &second);
  EXPECT_TRUE(near(position(camera), Vector3(10.0f, 6.0f, 0.0f), 1e-4f));
  EXPECT_EQ(second.position(), Vector3(10.0f, 6.0f, 0.0f)) << "the target itself is never moved";
}

TEST_F(HandOverTest, ASecondChangeDuringAHandOverStartsFromWhereTheHandOverWas) {
  step();
  camera.changeTarget(&second, false);
  engine.runFrames(31);  // t = 0.5 at the last step
  const Vector3 handedOverTo = position(camera);
  EXPECT_TRUE(near(handedOverTo, Vector3(5.0f, 0.0f, 0.0f), 1e-3f));

  camera.changeTarget(&third, false);
  // The second hand-over starts from the transition target itself, which stands at (5, 0, 0) with
  // a yaw of 45 degrees. Starting from `first` would make the camera jump back by 5 units.
  EXPECT_EQ(camera.previousTarget(), camera.transitionTarget());
  step();  // t = 0: the pose the first hand-over had reached, not the first target's
  EXPECT_TRUE(near(position(camera), handedOverTo, 1e-4f));
  EXPECT_TRUE(sameRotation(camera.transform().rotation(), Quaternion::euler(0.0f, 45.0f, 0.0f), 0.05f));

  engine.runFrames(62);
  EXPECT_EQ(camera.target(), &third);
  EXPECT_TRUE(near(position(camera), Vector3(0.0f, 20.0f, 0.0f), 1e-4f));
  EXPECT_TRUE(sameRotation(camera.transform().rotation(), Quaternion::identity()));
}

TEST_F(HandOverTest, AnInstantChangeEndsARunningHandOver) {
  step();
  camera.changeTarget(&second, false);
  engine.runFrames(20);
  camera.changeTarget(&third, true);
  EXPECT_FALSE(camera.isHandingOver());
  EXPECT_EQ(camera.target(), &third);

  // The dropped hand-over had about 40 frames left. 120 outlast it, so a late write to the third
  // target or a late change to the second would show.
  engine.runFrames(120);
  EXPECT_EQ(third.position(), Vector3(0.0f, 20.0f, 0.0f)) << "the hand-over must not move the new target";
  EXPECT_EQ(position(camera), Vector3(0.0f, 20.0f, 0.0f));
}

TEST_F(HandOverTest, ASmoothChangeWithoutATargetActsAsAnInstantOne) {
  FollowCamera& loose = makeCamera("Loose", nullptr);
  platform::LogCapture log;
  // There is no pose to start from, so the call falls back to an instant change and logs a warning
  // instead of raising an error.
  loose.changeTarget(&second, false);
  EXPECT_FALSE(loose.isHandingOver());
  EXPECT_EQ(loose.target(), &second);
  EXPECT_EQ(log.count(platform::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.contains("[BaseCamera::changeTarget] 'Loose' has no target to hand over from"));
  step();
  EXPECT_EQ(position(loose), Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(HandOverTest, TheNewTargetDestroyedDuringAHandOverLeavesTheCameraWhereItIs) {
  step();
  camera.changeTarget(&second, false);
  engine.runFrames(10);
  // Ten steps reach t = 9/60, a pose 1.5 units out that matches neither target. Staying put can
  // thus be told apart from returning to `first` or jumping to where `second` was.
  const Vector3 before = position(camera);
  platform::Object::destroyImmediate(second.sceneObject());
  engine.runFrames(5);
  EXPECT_FALSE(camera.isHandingOver());
  // With its target gone the camera acts like one that never had a target: further steps leave its
  // pose alone.
  EXPECT_EQ(camera.target(), nullptr);
  EXPECT_EQ(position(camera), before);
}

}  // namespace base_camera_test
