/*
 * Drives a floating joystick and its tutorial overlay with scripted fingers, one frame at a time.
 * For the stick, build() wires touch area, base and knob together, and drag() presses and moves a
 * finger, after which a test reads state, direction, angle and knob distance. The tutorial has a
 * fixture of its own, whose tests take the overlay from shown to closed and follow the path of its
 * hand.
 */
#include "game/ui/VirtualJoystick.h"

#include "game/ui/JoystickTutorial.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"

namespace {

using platform::Vector2;

/// A full-screen touch area with the stick on a canvas for a 1080 x 1920 reference, driven by
/// scripted fingers through the UI event system.
class VirtualJoystickTest : public ui_test::UiFixture {
 protected:
  // The ratio is a share of the screen width. The default of 100 puts the follow distance far
  // outside the screen, so the base stays where it was pressed unless a test passes a smaller
  // value.
  void build(float followRatio = 100.0f) {
    platform::Canvas& root = canvas("Canvas");
    auto& area = place("TouchArea", root.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    area.sceneObject().addComponent<platform::Image>();
    auto& trigger = area.sceneObject().addComponent<platform::EventTrigger>();
    auto& base = place("Base", root.transform(), {});
    auto& baseImage = base.sceneObject().addComponent<platform::Image>();
    // Base and knob lie above the touch area; as raycast targets they could catch the pointer
    // before the trigger beneath them does.
    baseImage.setRaycastTarget(false);
    auto& knob = place("Knob", base, {});
    auto& knobImage = knob.sceneObject().addComponent<platform::Image>();
    knobImage.setRaycastTarget(false);

    auto& holder = platform::SceneObject::create("Joystick");
    // Kept inactive until the references below are assigned, so that the stick does not start with
    // empty ones.
    holder.setActive(false);
    stick = &holder.addComponent<VirtualJoystick>();
    stick->parent = trigger;
    stick->canvasScaler = root.sceneObject().getComponent<platform::CanvasScaler>();
    stick->joystick = baseImage;
    stick->joystickInside = knobImage;
    stick->followDistanceScreenRatio = followRatio;
    holder.setActive(true);
    knobTransform = &knob;
    step();
  }

  /// Presses `finger` at the centre of the screen and drags it by `offsets` pixels, a frame each.
  void drag(std::initializer_list<Vector2> offsets, int finger = 0) {
    // Offsets count from the centre and not from the previous position, so {40, 0} followed by {0,
    // 0} returns to the start. The finger is still down when this returns.
    const Vector2 centre{platform::Screen::width() / 2.0f, platform::Screen::height() / 2.0f};
    input.press(centre, finger);
    step();
    for (Vector2 offset : offsets) {
      input.moveTo({centre.x + offset.x, centre.y + offset.y}, finger);
      step();
    }
  }
  // The knob is a child of the base, so this is its distance from the base's centre in canvas
  // units, wherever the stick appeared.
  float knobDistance() const {
    const platform::Vector3 local = knobTransform->localPosition();
    return std::sqrt(local.x * local.x + local.y * local.y);
  }

  platform::ScriptedInput input{engine};
  VirtualJoystick* stick = nullptr;
  platform::Transform* knobTransform = nullptr;
};

TEST_F(VirtualJoystickTest, SizesFollowTheReferenceResolution) {
  build();
  // The base is a fifth of the 1080 reference width, the knob half of the base and the dead zone a
  // tenth of it. The knob's reach of 54 equals (216 - 108) / 2, which keeps it within the base.
  EXPECT_FLOAT_EQ(stick->joystickSize(), 216.0f);
  EXPECT_FLOAT_EQ(stick->insideSize(), 108.0f);
  EXPECT_FLOAT_EQ(stick->deadZoneSize(), 21.6f);
  EXPECT_FLOAT_EQ(stick->insideMaxDistance(), 54.0f);
  EXPECT_FALSE(stick->joystick->enabled());
  EXPECT_EQ(stick->state, VirtualJoystickState::INACTIVE);
}

TEST_F(VirtualJoystickTest, DeadZoneThenActiveWithTheKnobClamped) {
  build();
  // 30 lies beyond the dead zone of 21.6, so the stick becomes active; straight up reads as 90
  // degrees.
  drag({{0, 30}});
  EXPECT_TRUE(stick->joystick->enabled());
  EXPECT_EQ(stick->state, VirtualJoystickState::ACTIVE);
  EXPECT_NEAR(stick->angle, 90.0f, 1e-3f);

  // 10 is inside the dead zone, yet the knob already follows the finger one to one.
  drag({{10, 0}});
  EXPECT_EQ(stick->state, VirtualJoystickState::DEAD_ZONE);
  EXPECT_NEAR(stick->direction.x, 1.0f, 1e-6f);  // already set inside the dead zone
  EXPECT_NEAR(knobDistance(), 10.0f, 1e-3f);

  // The finger goes 80 out but the knob stops at its limit of 54. Pointing left may read as 180 or
  // -180 degrees, hence the absolute value below.
  drag({{-80, 0}});
  EXPECT_EQ(stick->state, VirtualJoystickState::ACTIVE);
  EXPECT_NEAR(knobDistance(), 54.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(stick->angle), 180.0f, 1e-3f);
}

TEST_F(VirtualJoystickTest, OnlyTheOwningFingerDragsAndAnyReleaseEnds) {
  build();
  input.press({300.0f, 500.0f}, 1);
  step();
  drag({{30, 0}}, 0);  // the latest finger down owns the stick
  // Finger 1 lost the stick when finger 0 came down, so its move 400 pixels up must leave the
  // direction pointing right.
  input.moveTo({300.0f, 900.0f}, 1);
  step();
  EXPECT_NEAR(stick->direction.x, 1.0f, 1e-6f);
  EXPECT_NEAR(stick->direction.y, 0.0f, 1e-6f);
  // The finger released here is not the owner, and the stick still ends.
  input.release(1);
  step();
  EXPECT_EQ(stick->state, VirtualJoystickState::INACTIVE);
  EXPECT_EQ(stick->direction.x, 0.0f);
  EXPECT_FALSE(stick->joystickInside->enabled());
}

TEST_F(VirtualJoystickTest, BaseFollowsAFingerDraggedTooFar) {
  build(0.2f);
  EXPECT_FLOAT_EQ(stick->maxDistance(), 216.0f);
  drag({{0, 500}});
  // The finger is 500 above the start and may be at most 216 away, so the start is pulled up by
  // 500 - 216 = 284.
  EXPECT_NEAR(stick->startPosition().y - 960.0f, 284.0f, 1e-3f);
}

TEST_F(VirtualJoystickTest, HalfSizeScreenMovesTheKnobAsFarAsTheFinger) {
  platform::Screen::setSize(540, 960);  // canvas scale factor 0.5
  build();
  drag({{0, 20}});  // 20 pixels are 40 canvas units
  // The dead zone scales with the canvas too: 20 pixels against an unscaled 21.6 would still count
  // as DEAD_ZONE.
  EXPECT_EQ(stick->state, VirtualJoystickState::ACTIVE);
  EXPECT_NEAR(knobDistance(), 40.0f, 1e-3f);
}

TEST_F(VirtualJoystickTest, DragBackToTheStartHasNoDirection) {
  build();
  drag({{40, 0}, {0, 0}});
  EXPECT_EQ(stick->state, VirtualJoystickState::DEAD_ZONE);
  EXPECT_EQ(stick->direction.x, 0.0f);
  EXPECT_EQ(stick->direction.y, 0.0f);
  // A zero offset has no length to divide by, so the direction must come out as zero and the angle
  // as a real number.
  EXPECT_FALSE(std::isnan(stick->angle));
}

TEST_F(VirtualJoystickTest, ForcePointerUpReleases) {
  build();
  drag({{30, 0}});
  // The scripted finger is still down, so the stick has to end without a release event.
  stick->forcePointerUp();
  EXPECT_EQ(stick->state, VirtualJoystickState::INACTIVE);
  EXPECT_NEAR(stick->angle, 0.0f, 1e-3f);  // the angle keeps its last value
}

// ---- Tutorial ---------------------------------------------------------------------------------

class JoystickTutorialTest : public ui_test::UiFixture {
 protected:
  JoystickTutorialTest() {
    platform::Canvas& root = canvas("Canvas");
    auto& overlay = place("Overlay", root.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& group = overlay.sceneObject().addComponent<platform::CanvasGroup>();
    auto& hand = place("Hand", overlay, {});
    tutorial = &overlay.sceneObject().addComponent<JoystickTutorial>();
    tutorial->background = overlay;
    tutorial->hand = hand;
    tutorial->canvasGroup = group;
    tutorial->minShowDuration = 1.0f;
  }
  platform::ScriptedInput input{engine};
  JoystickTutorial* tutorial = nullptr;
};

TEST_F(JoystickTutorialTest, HeldFingerClosesItOnlyOnceShownLongEnough) {
  // Nothing has been shown yet: the overlay is already switched off and closed once the fixture is
  // built.
  EXPECT_FALSE(tutorial->sceneObject().activeSelf());
  EXPECT_EQ(tutorial->state, JoystickTutorialState::CLOSED);
  // Pressed before show() and never released, so holding alone has to close the overlay, without a
  // fresh press.
  input.press({540.0f, 300.0f});
  tutorial->show();
  engine.runFrames(30);  // through the fade-in, finger held
  EXPECT_EQ(tutorial->state, JoystickTutorialState::ACTIVE);
  // This makes 80 frames, about 1.33 s since show(), with the overlay still active although the
  // minimum is 1 s. The minimum therefore counts from the end of the fade-in and runs out within
  // the next 15 frames.
  engine.runFrames(50);  // still within the minimum showing time
  EXPECT_EQ(tutorial->state, JoystickTutorialState::ACTIVE);
  engine.runFrames(15);
  EXPECT_EQ(tutorial->state, JoystickTutorialState::CLOSING);
  engine.runFrames(30);
  EXPECT_EQ(tutorial->state, JoystickTutorialState::CLOSED);
  EXPECT_FALSE(tutorial->sceneObject().activeSelf());
}

TEST_F(JoystickTutorialTest, HandTracesAFigureOfEightInsideTheBackground) {
  tutorial->show();
  float highest = 0.0f;
  for (int frame = 0; frame < 600; ++frame) {
    step();
    const platform::Vector3 at = tutorial->hand->localPosition();
    // The background is stretched over the 1080 x 1920 canvas, so half its size bounds the hand on
    // either side of the centre.
    EXPECT_LE(std::fabs(at.x), 540.0f + 1e-2f);
    EXPECT_LE(std::fabs(at.y), 960.0f + 1e-2f);
    highest = std::max(highest, at.y);
  }
  // Rules out a hand that stays inside merely by hardly moving: within 10 s it has to climb past
  // 900 of the possible 960.
  EXPECT_GT(highest, 900.0f);
}

}  // namespace
