// How the game screen answers a finger and a changing readout: buttons press in and spring back,
// the power readout counts to a new power and pops. Driven through the frame loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "game/ui/PowerPanelUI.h"
#include "game/ui/PressScaleUI.h"
#include "platform/device/Device.h"
#include "platform/ui/RectTransform.h"

namespace game_screen_test {
namespace {

// Drives the game screen frame by frame and compares scales and texts before, during and after
// each animation. A test first calls loadLevel, or enterPuzzle, which builds on it, and waits for
// the screen to settle before it reads a resting scale. New powers go in as events and come back
// in two forms: readoutText gives the readout's own text, which is already the final value, while
// textOf gives what the screen shows, which may still be counting.
class ScreenFeelTest : public GameScreenFixture {
 protected:
  /// A level loaded as the game manager loads it, the screen settled.
  void loadLevel() {
    createRocket();
    enterPhase(GamePhase::InitialPhase);
    send<Events::Payload::LEVEL_LOADED>(Events::LEVEL_LOADED, nullptr);
    // Half a second of frames, so that a scale read next is the resting one and not a step of an
    // opening animation.
    for (int frame = 0; frame < 30; ++frame) step();
  }
  /// A level's puzzle, the power readout up.
  void enterPuzzle() {
    loadLevel();
    send<Events::Payload::HIDE_UPGRADE_PANEL>(Events::HIDE_UPGRADE_PANEL, nullptr);
    enterPhase(GamePhase::PuzzlePhase);
    for (int frame = 0; frame < 30; ++frame) step();
  }
  void power(float value) { send<Events::Payload::ROCKET_STACK_POWER_UPDATED>(Events::ROCKET_STACK_POWER_UPDATED, value); }
  std::string readoutText() const { return object("PowerPanel").getComponent<PowerPanelUI>()->text(); }
  /// The number at the end of a readout's text.
  static float numberIn(const std::string& text) { return std::stof(text.substr(text.find_last_of(' ') + 1)); }
};

// Corners 0 and 2 lie diagonally opposite, so their average is the centre whatever the object's
// current scale. The object must be laid out by a RectTransform, because the cast gives null for
// another kind of transform.
platform::Vector2 middleOf(const platform::SceneObject& object) {
  const auto* rect = dynamic_cast<const platform::RectTransform*>(&object.transform());
  const auto corners = rect->worldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

TEST_F(ScreenFeelTest, AButtonPressesInUnderTheFingerAndSpringsBackOnRelease) {
  loadLevel();
  platform::SceneObject& button = object("CoolerUpgrade");
  // The resting scale is measured, not taken to be 1, so the checks hold for a button laid out at
  // another size.
  const float rest = button.transform().localScale().x;
  finger.press(middleOf(button));
  for (int frame = 0; frame < 12; ++frame) step();  // held for a fifth of a second
  EXPECT_NEAR(button.transform().localScale().x, rest * PressScaleUI::PRESSED_SCALE, 1e-4f);
  finger.release();
  step();
  for (int frame = 0; frame < 30; ++frame) step();
  EXPECT_NEAR(button.transform().localScale().x, rest, 1e-4f);
  EXPECT_EQ(textOf("Money"), "900") << "the press still buys";
}

TEST_F(ScreenFeelTest, AFingerSlidingOffTheButtonLetsItSpringBack) {
  loadLevel();
  platform::SceneObject& button = object("SpeedUpgrade");
  const float rest = button.transform().localScale().x;
  finger.press(middleOf(button));
  for (int frame = 0; frame < 12; ++frame) step();
  EXPECT_LT(button.transform().localScale().x, rest);
  // The finger is still down here and lifts only after the scale is checked, so the spring back
  // can only come from leaving the button.
  finger.moveTo({540.0f, 1000.0f});
  for (int frame = 0; frame < 30; ++frame) step();
  EXPECT_NEAR(button.transform().localScale().x, rest, 1e-4f);
  finger.release();
  step();
}

TEST_F(ScreenFeelTest, ThePowerCountsUpToTheNewPowerWhileTheReadoutPopsOnce) {
  enterPuzzle();
  platform::SceneObject& readout = object("PowerPanel");
  const float rest = readout.transform().localScale().x;
  power(1.0f);
  // The count to 3000 must start from a settled 1000, or the numbers and the frame count below
  // would not be those of a single count.
  ASSERT_EQ(settledTextOf("PowerPanel"), "POWER: 1000");
  for (int frame = 0; frame < 30; ++frame) step();  // the first pop over

  power(3.0f);
  EXPECT_EQ(readoutText(), "POWER: 3000") << "the readout's text is the new power at once";
  EXPECT_EQ(textOf("PowerPanel"), "POWER: 1000") << "the screen counts from the old one";
  std::vector<float> shown;
  // The text is compared before each step, so the list gets one number per frame of the count, the
  // final 3000 included. The limit of 40 frames ends the loop if the count never arrives, and the
  // assertion after it tells the two endings apart.
  for (int frame = 0; frame < 40 && textOf("PowerPanel") != "POWER: 3000"; ++frame) {
    step();
    // The part after the last space is parsed, so "POWER: 1000" gives 1000.
    shown.push_back(numberIn(textOf("PowerPanel")));
    if (frame == 1) {
      EXPECT_GT(readout.transform().localScale().x, rest * 1.03f) << "it pops as the count starts";
    }
    // By the thirteenth step the scale must be nearly back at rest; a pop restarted by each new
    // number would keep it raised.
    if (frame == 12) {
      EXPECT_LT(readout.transform().localScale().x, rest * 1.02f) << "one pop, not one per step of the count";
    }
  }
  ASSERT_EQ(textOf("PowerPanel"), "POWER: 3000");
  const float frames = PowerPanelUI::COUNT_SECONDS * 60.0f;
  EXPECT_NEAR(static_cast<float>(shown.size()), frames, 2.0f) << "the count's length, in frames of 1/60 s";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the number only climbs";
  EXPECT_GT(std::set<float>(shown.begin(), shown.end()).size(), 8u) << "through many numbers between";
  // A steady count from 1000 to 3000 would be near 1700 a third of the way through, so passing
  // 2000 there needs a fast start.
  EXPECT_GT(shown[shown.size() / 3], 2000.0f) << "ease out: most of the way in the first third";
  for (int frame = 0; frame < 30; ++frame) step();
  EXPECT_NEAR(readout.transform().localScale().x, rest, 1e-4f);

  // The same power again changes nothing; a lower one counts down.
  power(3.0f);
  step();
  step();
  EXPECT_NEAR(readout.transform().localScale().x, rest, 1e-4f);
  power(2.0f);
  step();
  // One step after the lower power the number must lie strictly between the two, which rules out
  // both a jump to 2000 and a count that has not begun.
  const float between = numberIn(textOf("PowerPanel"));
  EXPECT_GT(between, 2000.0f);
  EXPECT_LT(between, 3000.0f);
  EXPECT_EQ(settledTextOf("PowerPanel"), "POWER: 2000");
}

TEST_F(ScreenFeelTest, AnotherPowerMidCountCountsOnFromTheNumberShown) {
  enterPuzzle();
  power(4.0f);
  for (int frame = 0; frame < 5; ++frame) step();
  // Both bounds are asserted because the rest only means something while the first count is still
  // under way.
  const float reached = numberIn(textOf("PowerPanel"));
  ASSERT_GT(reached, 0.0f);
  ASSERT_LT(reached, 4000.0f);
  power(1.0f);
  step();
  // Finishing the first count before turning round would show 4000 here, which is more than the
  // number reached.
  EXPECT_LT(numberIn(textOf("PowerPanel")), reached) << "no jump back to the old target first";
  EXPECT_EQ(settledTextOf("PowerPanel"), "POWER: 1000");
}

TEST_F(ScreenFeelTest, AHiddenReadoutOrReducedMotionShowsThePowerAtOnce) {
  enterPuzzle();
  enterPhase(GamePhase::RacePhase);  // the power readout hides
  // No frame runs between the event and the check, so a hidden readout has to take the new number
  // during the event itself.
  power(5.0f);
  EXPECT_EQ(textOf("PowerPanel"), "POWER: 5000");

  enterPuzzle();
  power(6.0f);
  step();
  enterPhase(GamePhase::RacePhase);  // hidden mid-count: it lands at once
  EXPECT_EQ(textOf("PowerPanel"), "POWER: 6000");

  enterPuzzle();
  // Reduced motion is switched on after the puzzle has begun, so the readout must heed the setting
  // when the power arrives. The check after one more step makes sure that no count starts late.
  platform::Device::of(engine).setPrefersReducedMotion(true);
  power(2.0f);
  EXPECT_EQ(textOf("PowerPanel"), "POWER: 2000");
  step();
  EXPECT_EQ(textOf("PowerPanel"), "POWER: 2000");
}

}  // namespace
}  // namespace game_screen_test
