/*
 * Exercises the tap-to-dismiss overlays and their hand animation over simulated frames: a tap
 * starts a fade that ends with the overlay unavailable, and a reset brings it back. The fixture
 * supplies a canvas and a scripted finger, and its overlay() template assembles whichever variant
 * a test names. Tests then alternate tap() and runSeconds(), so their timing is counted in frames
 * of a sixtieth of a second.
 */
#include "game/ui/UITutorial.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/UIPlugPartsTutorial.h"
#include "game/ui/UITapToHoldTutorial.h"
#include "game/ui/UITapToStartTutorial.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using platform::RectTransform;
using platform::SceneObject;

/// The base overlay, with its reset in reach.
class ResettableTutorial : public UITutorial {
 public:
  using UITutorial::reset;
};

class UITutorialTest : public EngineFixture {
 protected:
  UITutorialTest() {
    platform::Screen::setSize(1080, 1920);
    SceneObject& canvas = SceneObject::create<RectTransform>("Canvas");
    canvas.addComponent<platform::Canvas>();
    root = &canvas;
  }

  /// An overlay 300 units wide with its hand 50 units right of its centre, built switched off.
  template <typename Tutorial>
  Tutorial& overlay(float speed = 2.0f, float duration = 0.5f) {
    SceneObject& object = SceneObject::create<RectTransform>("Overlay", root->transform());
    object.setActive(false);
    static_cast<RectTransform&>(object.transform()).setSizeDelta({300.0f, 400.0f});
    auto& group = object.addComponent<platform::CanvasGroup>();
    SceneObject& hand = SceneObject::create<RectTransform>("Hand", object.transform());
    hand.transform().setLocalPosition({50.0f, 0.0f, 0.0f});
    auto& tutorial = object.addComponent<Tutorial>();
    // The two middle parts are left null, so these tests run the overlays without them.
    tutorial.setParts({&group, nullptr, nullptr, &static_cast<RectTransform&>(hand.transform())});
    tutorial.setSpeed(speed);
    tutorial.setDuration(duration);
    // Switching on comes last, so whatever the component does on activation finds its parts, speed
    // and duration in place.
    object.setActive(true);
    return tutorial;
  }

  // The press lasts one frame. No frame runs after the release, so the caller's next step is the
  // first with the finger up.
  void tap() {
    finger.press({540.0f, 960.0f});
    step();
    finger.release();
  }
  void runSeconds(float seconds) {
    // Rounding keeps a product that lands just under a whole number from losing a frame; 0.2 s
    // becomes 12 frames.
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60.0f)); ++frame) step();
  }

  SceneObject* root = nullptr;
  platform::ScriptedInput finger{engine};
};

TEST_F(UITutorialTest, TheFirstTapFadesTheOverlayAwayAndASecondOneChangesNothing) {
  auto& tutorial = overlay<UITapToStartTutorial>();
  step();  // started
  ASSERT_TRUE(tutorial.isAvailable());
  tap();
  EXPECT_TRUE(tutorial.isTouched());
  // About 0.2 s into the 0.5 s fade the progress is 0.4, for which OutCirc gives sqrt(1 - 0.6 *
  // 0.6) = 0.8, leaving an alpha near 0.2.
  runSeconds(0.2f);
  const float halfway = tutorial.canvasGroup()->alpha();
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 0.3f) << "OutCirc drops fast";
  tap();  // during the fade
  // This completes the fade begun by the first tap. Had the second tap restarted it, alpha would
  // still be above 0 here.
  runSeconds(0.3f);
  EXPECT_EQ(tutorial.canvasGroup()->alpha(), 0.0f) << "the fade ends 0.5 s after the first tap";
  EXPECT_FALSE(tutorial.isAvailable());
}

TEST_F(UITutorialTest, ADismissedOverlayStaysDismissedWhenSwitchedOnAgain) {
  auto& tutorial = overlay<UIPlugPartsTutorial>();
  step();
  tap();
  runSeconds(0.6f);
  // Switching off and on goes through activation again, which must not revive an overlay whose
  // fade has finished.
  tutorial.sceneObject().setActive(false);
  step();
  tutorial.sceneObject().setActive(true);
  tap();
  runSeconds(0.6f);
  EXPECT_FALSE(tutorial.isAvailable());
  EXPECT_EQ(tutorial.canvasGroup()->alpha(), 0.0f);
}

TEST_F(UITutorialTest, TheBaseHandSwingsFortyPercentOfTheWidthWithThePeriodOfTheSine) {
  auto& tutorial = overlay<ResettableTutorial>(2.0f);
  double furthest = 0.0;
  // 240 frames are 4 s, or 8 radians at speed 2. That is more than one full period of about 6.28,
  // so both extremes of the swing are met.
  for (int frame = 0; frame < 240; ++frame) {
    step();
    const float t = platform::Time::time();
    const float x = tutorial.handImage()->localPosition().x;
    // The swing is centred on the hand's starting x of 50 and reaches 0.4 * 300 = 120 to either
    // side. Its phase follows the engine clock itself, not the time since activation.
    EXPECT_NEAR(x, 50.0f + std::sin(t * 2.0f) * 120.0f, 1e-3f) << "at " << t;
    furthest = std::max(furthest, std::abs(static_cast<double>(x) - 50.0));
  }
  EXPECT_NEAR(furthest, 120.0, 0.5);
}

TEST_F(UITutorialTest, TheVariantsPulseTheHandAndPutItsScaleBackWhenSwitchedOff) {
  auto& tutorial = overlay<UITapToHoldTutorial>(2.0f, 0.5f);
  RectTransform& hand = *tutorial.handImage();
  // Half way through the 0.5 s of growth, so the scale has to lie strictly between its two ends.
  runSeconds(0.25f);
  const float growing = hand.localScale().x;
  EXPECT_GT(growing, 1.2f);
  EXPECT_LT(growing, 2.0f);
  EXPECT_EQ(hand.localPosition().x, 50.0f) << "the variants do not swing";

  tutorial.sceneObject().setActive(false);
  // Without this restore, the next activation would start its pulse from a half-grown hand.
  EXPECT_EQ(hand.localScale().x, 1.0f);
  tutorial.sceneObject().setActive(true);
  EXPECT_TRUE(tutorial.scaleTween().isActive()) << "a fresh pulse at every activation";
  step();
  EXPECT_LT(hand.localScale().x, growing) << "from the hand's own scale again";
  runSeconds(1.0f);  // there and back
  EXPECT_NEAR(hand.localScale().x, 1.0f, 0.1f);
}

TEST_F(UITutorialTest, AResetBringsTheOverlayBackDeafToTapsForAMoment) {
  auto& tutorial = overlay<ResettableTutorial>();
  step();
  tap();
  runSeconds(0.6f);
  ASSERT_FALSE(tutorial.isAvailable());

  tutorial.reset();
  EXPECT_TRUE(tutorial.isAvailable());
  EXPECT_TRUE(tutorial.isBusy());
  EXPECT_EQ(tutorial.canvasGroup()->alpha(), 1.0f);
  tap();  // within 0.15 s
  EXPECT_FALSE(tutorial.isTouched());
  // These twelve frames, after the one used by the tap, pass the 0.15 s, so the next tap counts.
  runSeconds(0.2f);
  EXPECT_FALSE(tutorial.isBusy());
  tap();
  EXPECT_TRUE(tutorial.isTouched());
}

TEST_F(UITutorialTest, AResetDuringTheFadeKeepsTheOverlay) {
  auto& tutorial = overlay<ResettableTutorial>();
  step();
  tap();
  runSeconds(0.1f);
  tutorial.reset();
  // Longer than what was left of the fade: a tween still running after reset() would have brought
  // alpha to 0 by now.
  runSeconds(0.6f);
  EXPECT_TRUE(tutorial.isAvailable());
  EXPECT_EQ(tutorial.canvasGroup()->alpha(), 1.0f);
}

}  // namespace
