/*
 * Runs a camera manager against a small rig of real follow cameras and steps the engine frame by
 * frame. The fixture builds the rig and the manager, then the tests switch, push and pop cameras
 * and check three things: which cameras show, which callbacks have run, and where the transition
 * camera stands in a flight. Sixty frames make one second, so frame counts translate directly into
 * flight progress. Cameras added after the fixture's setup are known to the manager once it is
 * initialized again.
 */
#include "framework/cameras/BaseCameraManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/cameras/BaseCamera.h"
#include "framework/cameras/FollowCameraRig.h"
#include "framework/core/ConfigurationError.h"
#include "framework/core/Dispatcher.h"
#include "framework/core/Event.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/Device.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/math/MathAssertions.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "support/EngineFixture.h"

namespace camera_manager_test {

using math_test::near;
using platform::Ease;
using platform::SceneObject;
using platform::Vector3;

// The fixture gives Spare no camera, so it stands for a type that was never registered.
enum class Shot { Wide = 0, Close = 1, Top = 2, Transition = 3, Spare = 4 };

// The expected text of the missing-camera error is built from these names, so they must match what
// the manager writes. The final return covers values outside the enumeration.
std::string toLogText(Shot shot) {
  switch (shot) {
    case Shot::Wide: return "Wide";
    case Shot::Close: return "Close";
    case Shot::Top: return "Top";
    case Shot::Transition: return "Transition";
    case Shot::Spare: return "Spare";
  }
  return "?";
}

using FollowCamera = Orvel::BaseCamera<Shot>;
class ShotManager : public Orvel::BaseCameraManager<Shot> {};

/// Names of the cameras each callback received, in calling order.
struct Calls {
  std::vector<std::string> names;
  // The callback keeps a pointer to this object, so the record must outlive any switch that holds
  // it. The label is copied. An entry joins the label and the camera's object name, as in
  // "close:Close".
  ShotManager::Callback record(const std::string& label) {
    return [this, label](FollowCamera& camera) { names.push_back(label + ":" + camera.sceneObject().name()); };
  }
};

/// Moves `moved` by `perFrame` in every frame step.
class Mover : public platform::Component {
 public:
  // Must be set before the first frame step, because update() dereferences it unchecked.
  platform::Ref<platform::Transform> moved;
  Vector3 perFrame;

 protected:
  void update() override { moved->setPosition(moved->position() + perFrame); }
};

class BaseCameraManagerTest : public EngineFixture {
 protected:
  // Activation comes before initialize() so that the manager has been through its creation step,
  // where it looks up the tagged parent, by the time it registers the cameras.
  void SetUp() override {
    managerObject.setActive(true);
    manager.initialize();
  }

  SceneObject& makeRig() {
    SceneObject& parent = SceneObject::create("Rig");
    parent.setTag(ShotManager::CameraTag);
    return parent;
  }

  // The lambda may capture the arguments by reference because it runs before addFollowCamera
  // returns. It sets pose, field of view and role while the object is still inactive.
  FollowCamera& addCamera(const std::string& name, Shot type, Vector3 position, float fov, bool transition = false) {
    return addFollowCamera<FollowCamera>(name, &rig.transform(), type, [&](FollowCamera& camera) {
      camera.transform().setPosition(position);
      camera.getComponent<platform::Camera>()->setFieldOfView(fov);
      camera.setIsTransitionCamera(transition);
    });
  }

  /// Names of the rig's cameras that show: object active, engine camera on. Their audio listeners
  /// must follow their cameras.
  std::vector<std::string> liveCameras() const {
    std::vector<std::string> live;
    for (int i = 0; i < rig.transform().childCount(); ++i) {
      SceneObject& object = rig.transform().child(i).sceneObject();
      auto* camera = object.getComponent<platform::Camera>();
      auto* listener = object.getComponent<platform::AudioListener>();
      // Compared for hidden cameras too, so a listener left on behind a switched-off camera fails
      // here in whichever test calls this.
      EXPECT_EQ(camera->enabled(), listener->enabled()) << object.name();
      // Both conditions matter: a camera can be enabled on an inactive object, or disabled on an
      // active one, and shows in neither case.
      if (object.activeInHierarchy() && camera->enabled()) live.push_back(object.name());
    }
    return live;
  }

  using Names = std::vector<std::string>;

  Orvel::Dispatcher& bus = SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
  // The manager comes first in the frame's walk: its flights must still see the cameras' moves.
  SceneObject& managerObject = [] () -> SceneObject& {
    SceneObject& object = SceneObject::create("Cameras");
    // Keeps the manager's creation step from running while the members are still being built;
    // SetUp activates the object.
    object.setActive(false);
    return object;
  }();
  // Members are initialized in declaration order, and the cameras below are created under this
  // object, so it must stay above them.
  SceneObject& rig = makeRig();
  FollowCamera& wide = addCamera("Wide", Shot::Wide, Vector3(0.0f, 0.0f, 0.0f), 60.0f);
  FollowCamera& close = addCamera("Close", Shot::Close, Vector3(12.0f, 0.0f, 0.0f), 40.0f);
  FollowCamera& top = addCamera("Top", Shot::Top, Vector3(0.0f, 30.0f, 0.0f), 80.0f);
  // Starts away from the other cameras, so a flight that wrongly set off from the transition
  // camera's own pose would show up in its position.
  FollowCamera& flyer = addCamera("Flyer", Shot::Transition, Vector3(-5.0f, -5.0f, -5.0f), 70.0f, true);
  ShotManager& manager = managerObject.addComponent<ShotManager>();
  Calls calls;
};

// Setup --------------------------------------------------------------------------------------------

TEST_F(BaseCameraManagerTest, InitializeRegistersTheChildrenAndMakesTheFirstOneLive) {
  EXPECT_EQ(liveCameras(), Names{"Wide"});
  EXPECT_EQ(manager.currentCamera(), &wide);
  EXPECT_EQ(manager.activeCamera(), wide.camera());
  EXPECT_EQ(manager.transitionCamera(), &flyer);
  EXPECT_EQ(&manager.bringCamera(Shot::Top), &top);
  EXPECT_EQ(ShotManager::instance(), &manager);
}

TEST_F(BaseCameraManagerTest, ALaterCameraOfATypeReplacesTheEarlierAndTheLastTransitionCameraWins) {
  FollowCamera& secondClose = addCamera("Close 2", Shot::Close, Vector3(), 60.0f);
  // Its type is Spare, not Transition: the flag makes a camera the transition camera, whatever its
  // type.
  FollowCamera& secondFlyer = addCamera("Flyer 2", Shot::Spare, Vector3(), 60.0f, true);
  manager.initialize();
  EXPECT_EQ(&manager.bringCamera(Shot::Close), &secondClose);
  EXPECT_EQ(manager.transitionCamera(), &secondFlyer);
  // Looking cameras up with bringCamera did not change which one shows.
  EXPECT_EQ(liveCameras(), Names{"Wide"});
}

TEST_F(BaseCameraManagerTest, InitializingAgainRegistersAfreshAndKeepsEveryFollowCamera) {
  // Moves away from the first camera, so that the return to Wide below is the work of the second
  // initialize().
  manager.switchCamera(Shot::Top, 0.0f, Ease::Linear);
  platform::LogCapture log;
  manager.initialize();

  for (const char* name : {"Wide", "Close", "Top", "Flyer"}) {
    // Exactly one message per camera: a registration kept from the first run and repeated would
    // raise the count.
    EXPECT_EQ(log.countOf(std::string("Camera: ") + name + " added list."), 1u) << name;
  }
  step();  // a destroyed component would be gone by now
  EXPECT_EQ(top.sceneObject().getComponent<FollowCamera>(), &top);
  EXPECT_EQ(&manager.bringCamera(Shot::Top), &top);
  EXPECT_EQ(manager.currentCamera(), &wide);
  EXPECT_EQ(liveCameras(), Names{"Wide"});
}

using CameraManagerSetupTest = EngineFixture;

TEST_F(CameraManagerSetupTest, SetupMistakesAreConfigurationErrors) {
  struct Case {
    const char* name;
    void (*arrange)(SceneObject& rig);
    const char* message;
  };
  const Case cases[] = {
      {"no tagged parent", [](SceneObject& rig) { rig.setTag(SceneObject::kUntagged); },
       "[CameraManager::initialize] No object tagged 'CameraParentTag' was found when the manager was created!"},
      {"a parent without children", [](SceneObject&) {}, "[CameraManager::initialize] 'Rig' has no cameras!"},
      {"a child without a follow camera", [](SceneObject& rig) { SceneObject::create("Prop", rig.transform()); },
       "[CameraManager::getCamerasFromParent] 'Prop' carries no follow camera!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& rig = SceneObject::create("Rig");
    rig.setTag(ShotManager::CameraTag);
    c.arrange(rig);
    // The object is active, so the creation step runs here, after the case has arranged the rig.
    // The error is nevertheless expected from initialize().
    auto& manager = SceneObject::create("Cameras").addComponent<ShotManager>();
    try {
      manager.initialize();
      ADD_FAILURE() << "no error raised";
    } catch (const Orvel::ConfigurationError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    // Removed at once, not at some later step, so that the next case's manager cannot find this
    // rig by its tag.
    platform::Object::destroyImmediate(manager.sceneObject());
    platform::Object::destroyImmediate(rig);
  }
}

TEST_F(CameraManagerSetupTest, TheParentsTagIsSetBeforeTheManagerIsCreated) {
  const std::string authored = ShotManager::CameraTag;
  ShotManager::CameraTag = "ShotRig";
  SceneObject& rig = SceneObject::create("Rig");
  rig.setTag("ShotRig");
  FollowCamera& only = addFollowCamera<FollowCamera>("Only", &rig.transform(), Shot::Wide, [](FollowCamera&) {});
  auto& manager = SceneObject::create("Cameras").addComponent<ShotManager>();
  // Put back before initialize(), which shows that the tag was read when the manager was created.
  // It also keeps the changed static value from reaching later tests.
  ShotManager::CameraTag = authored;
  EXPECT_NO_THROW(manager.initialize());
  EXPECT_EQ(manager.currentCamera(), &only);
}

// Queries ------------------------------------------------------------------------------------------

TEST_F(BaseCameraManagerTest, BringCameraRaisesForATypeWithoutALiveCamera) {
  // Top was registered and then destroyed, while Spare never had a camera. Both must give the same
  // error, so a stale registration counts as a missing one.
  platform::Object::destroyImmediate(top.sceneObject());
  for (Shot missing : {Shot::Spare, Shot::Top}) {
    SCOPED_TRACE(toLogText(missing));
    const std::string message = "[CameraManager::bringCamera] '" + toLogText(missing) + "' camera cannot be found!";
    try {
      manager.bringCamera(missing);
      ADD_FAILURE() << "no error raised";
    } catch (const Orvel::ConfigurationError& error) {
      EXPECT_EQ(error.what(), message);
    }
    // A switch to it fails before anything changes.
    EXPECT_THROW(manager.switchCamera(missing, 1.0f, Ease::Linear, calls.record("switch")), Orvel::ConfigurationError);
    EXPECT_EQ(manager.currentCamera(), &wide);
    EXPECT_EQ(manager.pendingTransitions(), 0u);
    EXPECT_EQ(liveCameras(), Names{"Wide"});
  }
  EXPECT_TRUE(calls.names.empty());
}

// Instant switches ---------------------------------------------------------------------------------

TEST_F(BaseCameraManagerTest, ASwitchWithoutDurationOrToTheCurrentCameraCompletesAtOnce) {
  struct Case {
    const char* name;
    Shot type;
    float duration;
    Names live;
  };
  // Applied one after another, each from where the one before left off.
  const Case cases[] = {
      {"no duration", Shot::Close, 0.0f, {"Close"}},
      {"a negative duration", Shot::Top, -1.0f, {"Top"}},
      {"the current camera, timed", Shot::Top, 1.0f, {"Top"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.names.clear();
    manager.switchCamera(c.type, c.duration, Ease::OutCubic, calls.record("done"));
    // Checked without stepping a frame: the callback has to run inside switchCamera itself.
    EXPECT_EQ(calls.names, Names{"done:" + c.live.front()});
    EXPECT_EQ(liveCameras(), c.live);
    EXPECT_EQ(manager.currentCamera(), &manager.bringCamera(c.type));
    EXPECT_FALSE(manager.isBusy());
    EXPECT_EQ(manager.pendingTransitions(), 0u);
  }
  // Longer than the 60 frames that the last case's one-second duration would take, so a flight
  // started by mistake would have called back by now. The record was cleared for each case, hence
  // the count of one.
  engine.runFrames(70);
  EXPECT_EQ(calls.names.size(), 1u) << "nothing calls back later";
}

TEST_F(BaseCameraManagerTest, ADurationThatCouldNeverEndSwitchesAtOnceAndSaysSo) {
  const float durations[] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (float duration : durations) {
    SCOPED_TRACE(duration);
    // Back to Wide first: if Close were still current, the switch would complete at once for that
    // reason and prove nothing about the duration.
    manager.switchCamera(Shot::Wide, 0.0f, Ease::Linear);
    calls.names.clear();
    platform::LogCapture log;
    manager.switchCamera(Shot::Close, duration, Ease::Linear, calls.record("endless"));
    EXPECT_TRUE(log.contains("[CameraManager::switchCamera] A duration of "));
    EXPECT_EQ(calls.names, Names{"endless:Close"});
    EXPECT_EQ(liveCameras(), Names{"Close"});
    EXPECT_EQ(manager.pendingTransitions(), 0u);

    // A timed switch after it flies at once instead of waiting behind it.
    manager.switchCamera(Shot::Top, 1.0f, Ease::Linear, calls.record("timed"));
    engine.runFrames(60);
    EXPECT_EQ(calls.names, (Names{"endless:Close", "timed:Top"}));
    EXPECT_EQ(liveCameras(), Names{"Top"});
  }
}

// Timed switches -----------------------------------------------------------------------------------

TEST_F(BaseCameraManagerTest, ATimedSwitchFliesTheTransitionCameraFromPoseToPose) {
  close.transform().setEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  close.camera()->setCullingMask(0b1011);
  // Wide stands at the origin with a field of view of 60, Close at x = 12 with 40 and a quarter
  // turn. The midpoint is therefore x = 6, a field of view of 50 and a turn of 45 degrees.
  manager.switchCamera(Shot::Close, 1.0f, Ease::Linear, calls.record("close"));

  // The target is current at once; the transition camera shows what the target will show.
  EXPECT_EQ(manager.currentCamera(), &close);
  EXPECT_EQ(manager.activeCamera(), close.camera());
  EXPECT_EQ(liveCameras(), Names{"Flyer"});
  EXPECT_EQ(flyer.camera()->cullingMask(), 0b1011);
  EXPECT_EQ(manager.pendingTransitions(), 1u);

  step();
  EXPECT_TRUE(manager.isBusy());
  // One frame is a sixtieth of the flight: 12 / 60 = 0.2 along x.
  EXPECT_TRUE(near(flyer.transform().position(), Vector3(12.0f / 60.0f, 0.0f, 0.0f), 1e-4f));
  engine.runFrames(29);
  EXPECT_TRUE(near(flyer.transform().position(), Vector3(6.0f, 0.0f, 0.0f), 1e-4f));
  EXPECT_NEAR(flyer.FOV(), 50.0f, 1e-3f);
  EXPECT_NEAR(platform::Quaternion::angle(platform::Quaternion::identity(), flyer.transform().rotation()), 45.0f, 0.1f);
  EXPECT_EQ(liveCameras(), Names{"Flyer"});
  EXPECT_TRUE(calls.names.empty());

  // Frames 31 to 60. The callback and the handover to the target both fall in the last of them.
  engine.runFrames(30);  // one second
  EXPECT_EQ(calls.names, Names{"close:Close"});
  EXPECT_EQ(liveCameras(), Names{"Close"});
  EXPECT_FALSE(manager.isBusy());
  EXPECT_EQ(manager.pendingTransitions(), 0u);
  EXPECT_TRUE(near(flyer.transform().position(), close.transform().position(), 1e-4f));
  EXPECT_NEAR(flyer.FOV(), 40.0f, 1e-3f);
}

// With reduced motion a flight sets off gently, whatever ease it was asked for, and still lands
// on time: a tenth of the way into an ease-out is most of the way, along a sine a fortieth.
TEST_F(BaseCameraManagerTest, WithReducedMotionAFlightEasesInAndOutAlongASine) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    platform::Device::of(engine).setPrefersReducedMotion(reduced);
    // Returns to the start pose without a flight, so both rounds cover the same 12 units.
    manager.switchCamera(Shot::Wide, 0.0f, Ease::Linear);
    manager.switchCamera(Shot::Close, 1.0f, Ease::OutCubic, calls.record("close"));
    // Six frames are a tenth of a second. There OutCubic gives 1 - 0.9^3 = 0.271, about x = 3.25,
    // while InOutSine gives about 0.024, or x = 0.29.
    engine.runFrames(6);
    const float expected = 12.0f * platform::evaluateEase(reduced ? Ease::InOutSine : Ease::OutCubic, 0.1f);
    EXPECT_NEAR(flyer.transform().position().x, expected, 1e-3f);
    engine.runFrames(54);
    EXPECT_EQ(liveCameras(), Names{"Close"});
  }
  EXPECT_EQ(calls.names, (Names{"close:Close", "close:Close"}));
}

TEST_F(BaseCameraManagerTest, TwoTimedSwitchesInOneFrameFlyOneAfterTheOther) {
  manager.switchCamera(Shot::Close, 1.0f, Ease::Linear, calls.record("first"));
  manager.switchCamera(Shot::Top, 0.5f, Ease::Linear, calls.record("second"));
  // The current camera is the target of the latest request, even while the earlier flight is still
  // running.
  EXPECT_EQ(manager.currentCamera(), &top);
  EXPECT_EQ(manager.pendingTransitions(), 2u);
  EXPECT_EQ(liveCameras(), Names{"Flyer"});

  engine.runFrames(59);
  EXPECT_TRUE(calls.names.empty());
  step();  // the first flight ends and hands over to its own target
  EXPECT_EQ(calls.names, Names{"first:Close"});
  EXPECT_EQ(liveCameras(), Names{"Close"});
  EXPECT_EQ(manager.pendingTransitions(), 1u);

  // Frame 61 is the first of the second flight's 30 frames, so the pose is one thirtieth of the
  // way from Close to Top: x = 11.6 and y = 1.
  step();  // the second starts from the first one's target
  EXPECT_EQ(liveCameras(), Names{"Flyer"});
  EXPECT_TRUE(near(flyer.transform().position(), Vector3(12.0f, 0.0f, 0.0f) * (1.0f - 1.0f / 30.0f) +
                                                      Vector3(0.0f, 30.0f, 0.0f) * (1.0f / 30.0f),
                   1e-3f));
  // Brings the second flight to 29 of its 30 frames, one short of its callback.
  engine.runFrames(28);
  EXPECT_EQ(calls.names.size(), 1u);
  step();  // half a second
  EXPECT_EQ(calls.names, (Names{"first:Close", "second:Top"}));
  EXPECT_EQ(liveCameras(), Names{"Top"});
  EXPECT_EQ(manager.pendingTransitions(), 0u);
}

TEST_F(BaseCameraManagerTest, CurvesThatLeaveTheUnitRangeKeepThePoseBetweenTheCameras) {
  struct Case {
    const char* name;
    Ease ease;
    /// The frame at which the flight ends: the first at which the curve reaches 1.
    int endFrame;
  };
  const Case cases[] = {
      // OutBack passes 1 at t = 1 - 1.70158 / 2.70158 = 0.370, in the 23rd frame.
      {"overshooting end: over early", Ease::OutBack, 23},
      {"undershooting start: held at the start pose", Ease::InBack, 60},
      // InOutBack dips below 0, then passes 1 at t = 1 - 2.59491 / 3.59491 / 2 = 0.639.
      {"under and then over", Ease::InOutBack, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.switchCamera(Shot::Wide, 0.0f, Ease::Linear);
    calls.names.clear();
    manager.switchCamera(Shot::Close, 1.0f, c.ease, calls.record("close"));
    int frame = 0;
    // The bound ends the loop if the flight never calls back; the frame count then differs from
    // endFrame and the case fails.
    while (frame < 120) {
      step();
      ++frame;
      // Leaves before the pose checks, so the count stops on the frame in which the flight ended.
      if (!calls.names.empty()) break;
      const float x = flyer.transform().position().x;
      ASSERT_GE(x, 0.0f) << "before the start pose at frame " << frame;
      ASSERT_LE(x, 12.0f) << "past the end pose at frame " << frame;
      // Where the curve is negative the pose must sit exactly on Wide's x = 0. InBack stays below
      // 0 until t = 1.70158 / 2.70158 = 0.630, which covers frames 1 to 37.
      if (platform::evaluateEase(c.ease, static_cast<float>(frame) / 60.0f) < 0.0f) {
        ASSERT_EQ(x, 0.0f) << "frame " << frame;
      }
    }
    EXPECT_EQ(frame, c.endFrame);
    EXPECT_EQ(liveCameras(), Names{"Close"});
  }
}

TEST_F(BaseCameraManagerTest, AnInstantSwitchDropsTheFlightsWithoutTheirCallbacks) {
  struct Case {
    const char* name;
    int framesBefore;
    Names calledBefore;
  };
  const Case cases[] = {
      {"during the first flight", 10, {}},
      {"between the two flights, the first target live", 60, {"first:Close"}},
      {"during the second flight", 80, {"first:Close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.switchCamera(Shot::Wide, 0.0f, Ease::Linear);
    calls.names.clear();
    manager.switchCamera(Shot::Close, 1.0f, Ease::Linear, calls.record("first"));
    // Queued behind the first flight, so it covers frames 61 to 120. The cases stop at frame 10,
    // at frame 60 between the flights, and at frame 80, twenty frames into this one.
    manager.switchCamera(Shot::Top, 1.0f, Ease::Linear, calls.record("second"));
    engine.runFrames(c.framesBefore);
    EXPECT_EQ(calls.names, c.calledBefore);

    manager.switchCamera(Shot::Wide, 0.0f, Ease::Linear, calls.record("instant"));
    // Callbacks that ran before the instant switch stay in the record; the switch adds its own and
    // none for the flights it dropped.
    Names expected = c.calledBefore;
    expected.push_back("instant:Wide");
    EXPECT_EQ(calls.names, expected);
    EXPECT_EQ(liveCameras(), Names{"Wide"});
    EXPECT_FALSE(manager.isBusy());
    EXPECT_EQ(manager.pendingTransitions(), 0u);

    // More than the 120 frames both flights would have needed together, so a flight that survived
    // would have reported by now.
    engine.runFrames(150);
    EXPECT_EQ(calls.names, expected) << "a dropped flight never calls back";
    EXPECT_EQ(liveCameras(), Names{"Wide"});
    EXPECT_EQ(manager.currentCamera(), &wide);
  }
}

TEST_F(BaseCameraManagerTest, AFlightReadsThePosesTheCamerasTookLateInTheSameFrame) {
  // The target camera follows a climbing object in the late step, and its object comes after
  // the manager's in the frame's walk: the flight still ends exactly on this frame's pose.
  platform::Transform& climber = SceneObject::create("Climber").transform();
  // Placed where Close already stands, so the climb along y is the movement to watch.
  climber.setPosition(Vector3(12.0f, 0.0f, 0.0f));
  auto& mover = SceneObject::create("Mover").addComponent<Mover>();
  mover.moved = climber;
  mover.perFrame = Vector3(0.0f, 0.25f, 0.0f);
  close.setUpdateMethod(Orvel::CameraUpdateMethod::Late);
  close.changeTarget(&climber, true);

  manager.switchCamera(Shot::Close, 0.5f, Ease::Linear, calls.record("arrived"));
  engine.runFrames(15);
  // Close started at y = 0, as did Wide. A flight that remembered the target's first pose would
  // still be at y = 0 here, so the height shows that the end pose is read anew as the flight goes
  // on.
  EXPECT_NEAR(flyer.transform().position().y, close.transform().position().y / 2.0f, 1e-4f) << "halfway";
  engine.runFrames(15);
  EXPECT_EQ(calls.names, Names{"arrived:Close"});
  // Thirty frames at 0.25 each make 7.5, with no frame of lag in the follow camera.
  EXPECT_FLOAT_EQ(close.transform().position().y, 30 * 0.25f);
  EXPECT_TRUE(near(flyer.transform().position(), close.transform().position())) << "the last pose of the flight";
}

TEST_F(BaseCameraManagerTest, ADisabledManagerHoldsTheFlightWhereItIs) {
  manager.switchCamera(Shot::Close, 1.0f, Ease::Linear, calls.record("close"));
  engine.runFrames(30);
  const Vector3 held = flyer.transform().position();
  manager.setEnabled(false);
  // Twice the 30 frames the flight still needs, so a flight that kept counting time would have
  // finished here.
  engine.runFrames(60);
  EXPECT_EQ(flyer.transform().position(), held);
  EXPECT_TRUE(calls.names.empty());
  EXPECT_TRUE(manager.isBusy());

  manager.setEnabled(true);
  // The remaining half second is enough: the time spent disabled was neither added to the flight
  // nor lost from it.
  engine.runFrames(30);
  EXPECT_EQ(calls.names, Names{"close:Close"});
}

TEST_F(BaseCameraManagerTest, ACameraDestroyedDuringAFlightEndsItWithoutACallback) {
  manager.switchCamera(Shot::Close, 1.0f, Ease::Linear, calls.record("close"));
  engine.runFrames(10);
  platform::LogCapture log;
  // This destroys the camera the flight set out from. Its target still exists, so the manager
  // shows Close straight away in the next frame.
  platform::Object::destroyImmediate(wide.sceneObject());
  step();
  EXPECT_TRUE(log.contains("[CameraManager::updateTransitions] A camera of the running switch was destroyed"));
  EXPECT_FALSE(manager.isBusy());
  EXPECT_EQ(liveCameras(), Names{"Close"});
  engine.runFrames(60);
  EXPECT_TRUE(calls.names.empty());
}

TEST_F(BaseCameraManagerTest, ATimedSwitchWithoutATransitionCameraIsAConfigurationError) {
  platform::Object::destroyImmediate(flyer.sceneObject());
  // Registers afresh without the destroyed flyer, which leaves the manager with no transition
  // camera.
  manager.initialize();
  try {
    manager.switchCamera(Shot::Close, 1.0f, Ease::Linear, calls.record("close"));
    ADD_FAILURE() << "no error raised";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_STREQ(error.what(), "[CameraManager::dynamicTransition] No transition camera is registered for a timed switch!");
  }
  // The error is raised before the switch takes effect, so the earlier camera stays current and
  // visible.
  EXPECT_EQ(manager.currentCamera(), &wide);
  EXPECT_EQ(liveCameras(), Names{"Wide"});
}

// Push and pop -------------------------------------------------------------------------------------

TEST_F(BaseCameraManagerTest, PushCoversTheCurrentCameraAndPopUncoversIt) {
  manager.pushCamera(Shot::Close);
  // Covering deactivates the whole object and not just its engine camera; popping does the same to
  // the camera that was pushed.
  EXPECT_FALSE(wide.sceneObject().activeSelf());
  EXPECT_EQ(liveCameras(), Names{"Close"}) << "the pushed camera is switched on, not only activated";
  EXPECT_EQ(manager.activeCamera(), close.camera());

  manager.popCamera();
  EXPECT_FALSE(close.sceneObject().activeSelf());
  EXPECT_EQ(liveCameras(), Names{"Wide"});
  EXPECT_EQ(manager.currentCamera(), &wide);

  platform::LogCapture log;
  // Nothing is covered any more. The extra pop is a warning, not an error, and leaves the camera
  // as it was.
  manager.popCamera();
  EXPECT_EQ(log.countOf("[CameraManager::popCamera] No camera was pushed; there is nothing to pop."), 1u);
  EXPECT_EQ(log.last().level, platform::LogLevel::Warning);
  EXPECT_EQ(liveCameras(), Names{"Wide"});
  EXPECT_EQ(manager.currentCamera(), &wide);
}

TEST_F(BaseCameraManagerTest, CancellingFlightsLeavesTheCoveredCameraForThePop) {
  manager.pushCamera(Shot::Close);
  manager.switchCamera(Shot::Top, 1.0f, Ease::Linear);
  engine.runFrames(5);
  // Drops the flight to Top but not the record that Wide is covered, so the pop below still has a
  // camera to return to.
  manager.switchCamera(Shot::Close, 0.0f, Ease::Linear);
  EXPECT_EQ(liveCameras(), Names{"Close"});
  manager.popCamera();
  EXPECT_EQ(liveCameras(), Names{"Wide"});
  EXPECT_EQ(manager.currentCamera(), &wide);
}

TEST_F(BaseCameraManagerTest, PoppingADestroyedCoveredCameraKeepsTheCurrentOneLive) {
  manager.pushCamera(Shot::Close);
  platform::Object::destroyImmediate(wide.sceneObject());
  platform::LogCapture log;
  EXPECT_NO_THROW(manager.popCamera());
  EXPECT_TRUE(log.contains("[CameraManager::popCamera] The covered camera was destroyed"));
  EXPECT_EQ(liveCameras(), Names{"Close"});
  EXPECT_EQ(manager.currentCamera(), &close);
  // The first pop used up the entry of the destroyed camera, so this one finds nothing left to
  // pop.
  manager.popCamera();
  EXPECT_TRUE(log.contains("[CameraManager::popCamera] No camera was pushed; there is nothing to pop."));
}

TEST_F(BaseCameraManagerTest, PushingWhileTheCurrentCameraIsCoveredDoesNothing) {
  manager.pushCamera(Shot::Close);
  manager.pushCamera(Shot::Wide);  // covers Close and brings back Wide, which is covered as well
  EXPECT_EQ(manager.currentCamera(), &wide);
  // Wide is now current and also lies among the covered cameras, so this push is ignored and Top
  // does not show.
  manager.pushCamera(Shot::Top);
  EXPECT_EQ(manager.currentCamera(), &wide);
  EXPECT_EQ(liveCameras(), Names{"Wide"});
}

// The message --------------------------------------------------------------------------------------

TEST_F(BaseCameraManagerTest, TheChangeCameraMessageSwitchesLinearlyOverOneSecond) {
  SceneObject& sender = SceneObject::create("Sender");
  Orvel::Event<Shot> change(ShotManager::kChangeCameraEvent, Shot::Close);
  bus.dispatch(&sender, change, false);
  EXPECT_EQ(manager.currentCamera(), &close);
  EXPECT_EQ(manager.pendingTransitions(), 1u);
  // Half of the 60 frames. An eased flight could also end on time, so the halfway position is what
  // tells a linear one apart.
  engine.runFrames(30);
  EXPECT_TRUE(near(flyer.transform().position(), Vector3(6.0f, 0.0f, 0.0f), 1e-4f)) << "linear: halfway at half time";
  engine.runFrames(30);
  EXPECT_EQ(liveCameras(), Names{"Close"});

  manager.setEnabled(false);
  Orvel::Event<Shot> back(ShotManager::kChangeCameraEvent, Shot::Wide);
  bus.dispatch(&sender, back, false);
  EXPECT_EQ(manager.currentCamera(), &close) << "a disabled manager does not listen";
}

}  // namespace camera_manager_test
