/*
 * Checks how pointer events, which arrive by frame, are handed to a delegate that is called by
 * physics step. A scripted finger queues presses, moves and releases, a step of chosen length runs
 * the frame, and a recorder on the same object writes down what it hears. Frames with no physics
 * step, one or two are mixed to show that nothing is lost or doubled. Activation, a destroyed
 * delegate, the AI's input and presses that belong to the UI are covered too.
 */
#include "game/race/InputComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/race/InputComponentAI.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"
#include "support/EngineFixture.h"

namespace input_component_test {

using platform::Vector2;
using platform::Vector3;

/// Writes every callback as a word: "first", "down(x,y)", "up(x,y)", "hold(dx,dy)", "step".
class Recorder : public platform::Component, public InputDelegate {
 public:
  void firstTouch() override { calls.push_back("first"); }
  void touchDown(Vector3 p) override { calls.push_back("down(" + text(p) + ")"); }
  void touchUp(Vector3 p) override { calls.push_back("up(" + text(p) + ")"); }
  void touchHold(Vector3 d) override { calls.push_back("hold(" + text(d) + ")"); }
  void onInputUpdate(float deltaTime) override {
    calls.push_back("step");
    stepLength = deltaTime;
  }
  /// The calls without the per-step updates.
  std::vector<std::string> touches() const {
    // Updates come with every active step, so leaving them out lets a test compare touches without
    // counting steps.
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      if (call != "step") found.push_back(call);
    }
    return found;
  }

  std::vector<std::string> calls;
  float stepLength = 0.0f;

 private:
  // Casting drops fractions; the tests use whole coordinates, so the words match exactly.
  static std::string text(Vector3 v) { return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)); }
};

constexpr double kNoStep = 0.005;  // a frame shorter than the physics step
// The physics step is 0.02 s, so this frame holds one and the next constant two.
constexpr double kOneStep = 0.02;
constexpr double kTwoSteps = 0.04;

class InputComponentTest : public EngineFixture {
 protected:
  InputComponentTest() {
    auto& object = platform::SceneObject::create("Board");
    // Nothing hands the recorder to the input: the component finds the delegate on its own object.
    recorder = &object.addComponent<Recorder>();
    input = &object.addComponent<InputComponent>();
    // Runs before activation, so the recorder is still empty when a test begins.
    step(0.02);  // awake and start
    input->activate();
  }

  platform::ScriptedInput finger{engine};
  Recorder* recorder = nullptr;
  InputComponent* input = nullptr;
};

TEST_F(InputComponentTest, TakesTheDelegateOnItsObject) {
  finger.press(Vector2(10, 20));
  step(kOneStep);
  EXPECT_EQ(recorder->touches(), (std::vector<std::string>{"first", "down(10,20)"}));
  EXPECT_FLOAT_EQ(recorder->stepLength, 0.02f);
}

// Every press and release reaches the delegate exactly once, press first, whether the frame in
// which they happened had no physics step, one or two.
struct FrameCase {
  const char* name;
  double tapFrame;      // length of the frame in which the finger presses and lifts
  double releaseFrame;  // 0: released in the press frame; else the length of the release frame
};
// Lets GoogleTest print the case's name in place of the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }


class TapAcrossFrames : public InputComponentTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(TapAcrossFrames, DeliversPressAndReleaseOnceInOrder) {
  const FrameCase& frame = GetParam();
  finger.press(Vector2(5, 6));
  // Queued before the frame runs, so press and release both fall into it.
  if (frame.releaseFrame == 0.0) finger.release();
  step(frame.tapFrame);
  if (frame.releaseFrame != 0.0) {
    finger.release();
    step(frame.releaseFrame);
  }
  // Gives events left over from a frame without a physics step a step to arrive in, and would
  // expose a second delivery.
  for (int i = 0; i < 3; ++i) step(kOneStep);

  const std::vector<std::string> touches = recorder->touches();
  // Guards the indexing below.
  ASSERT_GE(touches.size(), 3u);
  EXPECT_EQ(touches[0], "first");
  EXPECT_EQ(touches[1], "down(5,6)");
  // Holds may come between press and release, and their number depends on the frame lengths, so
  // the test counts the two events and fixes the ends rather than comparing a whole list.
  EXPECT_EQ(std::count(touches.begin(), touches.end(), "down(5,6)"), 1);
  EXPECT_EQ(std::count(touches.begin(), touches.end(), "up(5,6)"), 1);
  EXPECT_EQ(touches.back(), "up(5,6)");
}

// The last argument names each test after its case; GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(
    Frames, TapAcrossFrames,
    ::testing::Values(FrameCase{"TapInAFrameWithoutStep", kNoStep, 0.0}, FrameCase{"TapInAFrameWithOneStep", 0.02, 0.0},
                      FrameCase{"TapInAFrameWithTwoSteps", 0.04, 0.0},
                      FrameCase{"ReleaseInAFrameWithoutStep", 0.02, kNoStep},
                      FrameCase{"PressAndReleaseInFramesWithoutStep", kNoStep, kNoStep},
                      FrameCase{"ReleaseInAFrameWithTwoSteps", 0.02, 0.04}),
    [](const ::testing::TestParamInfo<FrameCase>& each) { return std::string(each.param.name); });

// The engine keeps one pointer position per frame: both events carry the frame's last one.
TEST_F(InputComponentTest, ReleaseThenPressInOneFrameArriveInThatOrder) {
  finger.press(Vector2(1, 1));
  step(kOneStep);
  finger.release();
  finger.press(Vector2(2, 2));
  // The events fall into a frame without a physics step, so they have to wait, in order, for the
  // next one. The lift then reports (2,2), although the finger was last seen at (1,1).
  step(kNoStep);
  step(kOneStep);
  EXPECT_EQ(recorder->touches(), (std::vector<std::string>{"first", "down(1,1)", "up(2,2)", "down(2,2)"}));
}

TEST_F(InputComponentTest, HeldPointerReportsItsMovementOncePerStep) {
  finger.press(Vector2(100, 100));
  step(kOneStep);
  step(kOneStep);  // still
  finger.moveTo(Vector2(130, 90));
  step(kTwoSteps);  // the move shows in the first of the two steps
  // A hold carries the change since the step before: 130 - 100 = 30 and 90 - 100 = -10. The second
  // step of that frame sees no further change and reports (0,0).
  EXPECT_EQ(recorder->touches(),
            (std::vector<std::string>{"first", "down(100,100)", "hold(0,0)", "hold(30,-10)", "hold(0,0)"}));
}

TEST_F(InputComponentTest, UpdatesEveryActiveStepWithoutTouches) {
  step(kTwoSteps);
  step(kNoStep);
  // Two updates from the 0.04 s frame and none from the 0.005 s one.
  EXPECT_EQ(recorder->calls.size(), 2u);
  EXPECT_TRUE(recorder->touches().empty());
  input->deactivate();
  step(kTwoSteps);
  EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(InputComponentTest, EachActivationPeriodStartsWithAFirstTouch) {
  finger.press(Vector2(1, 1));
  finger.release();
  step(kOneStep);
  finger.press(Vector2(1, 1));
  finger.release();
  step(kOneStep);
  // Switching off and on without a frame between is enough to start a new period. The second tap
  // above brought no "first", as it belonged to the same period.
  input->deactivate();
  input->activate();
  finger.press(Vector2(3, 3));
  step(kOneStep);
  EXPECT_EQ(recorder->touches(), (std::vector<std::string>{"first", "down(1,1)", "up(1,1)", "down(1,1)", "up(1,1)",
                                                           "first", "down(3,3)"}));
}

TEST_F(InputComponentTest, ReleaseMissedWhileInactiveIsDeliveredAtTheLastPosition) {
  finger.press(Vector2(40, 50));
  step(kOneStep);
  input->deactivate();
  finger.moveTo(Vector2(60, 70));
  // Move and lift both happen while the component is off. It still owes the delegate an end to the
  // press it reported, so the lift comes once after activation, at (60,70) and not at (40,50).
  finger.release();
  step(kOneStep);
  input->activate();
  step(kOneStep);
  step(kOneStep);
  EXPECT_EQ(recorder->touches(), (std::vector<std::string>{"first", "down(40,50)", "up(60,70)"}));
}

TEST_F(InputComponentTest, PressesWhileInactiveAreNotDeliveredLater) {
  input->deactivate();
  finger.press(Vector2(1, 1));
  finger.release();
  // The frame takes the tap in while the component is inactive, so activation must not find it
  // still waiting.
  step(kNoStep);
  input->activate();
  step(kOneStep);
  EXPECT_TRUE(recorder->touches().empty());
}

TEST_F(InputComponentTest, DestroyedDelegateIsNoLongerCalled) {
  platform::Object::destroy(*recorder);
  step(kOneStep);
  finger.press(Vector2(1, 1));
  step(kOneStep);  // nothing to call, nothing breaks
  // The component outlives its delegate and stays active.
  EXPECT_TRUE(input->isActive());
}

using InputComponentAITest = EngineFixture;

TEST_F(InputComponentAITest, PressesOnceInTheFirstActiveStepAndNeverLifts) {
  auto& object = platform::SceneObject::create("AIRocket");
  auto& recorder = object.addComponent<Recorder>();
  auto& input = object.addComponent<InputComponentAI>();
  step(0.02);
  EXPECT_TRUE(recorder.calls.empty());
  input.activate();
  step(0.04);
  // The 0.04 s frame holds two steps, and the press comes ahead of the first update only.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first", "down(0,0)", "step", "step"}));
  input.deactivate();
  input.activate();
  step(0.02);
  // A new activation presses again, with no lift in between, so a delegate must cope with two
  // presses in a row.
  EXPECT_EQ(recorder.touches(), (std::vector<std::string>{"first", "down(0,0)", "first", "down(0,0)"}));
}

}  // namespace input_component_test

namespace input_component_test {

// A button over part of the screen: presses that land on it are the UI's, the delegate hears
// nothing of them, however they go on.
class InputBesideAButtonTest : public ui_test::UiFixture {
 protected:
  InputBesideAButtonTest() {
    auto& canvas = this->canvas("Canvas");
    // The centre is (540, 960), where the cases press: 100 to each side and 50 up and down give
    // the corners named here.
    box("Button", canvas.transform(), {0, 0}, {200, 100}).sceneObject().addComponent<platform::Image>();  // (440, 910) to (640, 1010)
    auto& object = platform::SceneObject::create("Rocket");
    recorder = &object.addComponent<Recorder>();
    input = &object.addComponent<InputComponent>();
    step(0.02);
    input->activate();
  }

  platform::ScriptedInput finger{engine};
  Recorder* recorder = nullptr;
  InputComponent* input = nullptr;
};

TEST_F(InputBesideAButtonTest, PressesOnTheUiNeverReachTheDelegate) {
  enum Action { PressOn, PressBeside, MoveBeside, MoveOn, Release };
  struct Case {
    const char* name;
    std::vector<std::vector<Action>> frames;  // queued before each frame of one physics step
    std::vector<std::string> heard;
  };
  // The cases share one activation, so their order matters. "first" appears in the third, the
  // earliest press the delegate hears, which shows that taps on the button do not use it up; the
  // fourth has none.
  const std::vector<Case> cases{
      {"a tap on the button within one frame", {{PressOn, Release}}, {}},
      {"pressed on the button, dragged off and held, released", {{PressOn}, {MoveBeside}, {}, {Release}}, {}},
      {"held beside it, then released and pressed on the button in one frame",
       {{PressBeside}, {Release, PressOn}, {}, {Release}},
       {"first", "down(100,100)", "up(540,960)"}},
      {"a press beside it that ends on it is the game's", {{PressBeside}, {MoveOn, Release}},
       {"down(100,100)", "up(540,960)"}},
  };
  for (const Case& c : cases) {
    // Clears only the record; the component keeps its state from case to case.
    recorder->calls.clear();
    for (const std::vector<Action>& frame : c.frames) {
      for (Action action : frame) {
        switch (action) {
          case PressOn: finger.press({540, 960}); break;
          case PressBeside: finger.press({100, 100}); break;
          case MoveBeside: finger.moveTo({100, 100}); break;
          case MoveOn: finger.moveTo({540, 960}); break;
          case Release: finger.release(); break;
        }
      }
      step(kOneStep);
    }
    step(kOneStep);
    EXPECT_EQ(recorder->touches(), c.heard) << c.name;
  }
}

}  // namespace input_component_test
