// How the game screen answers a finger and a changing readout: buttons press in and spring back,
// the power readout pops when the power changes. Driven through the frame loop.

#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "game/ui/PressScaleUI.h"
#include "game/ui/TextPopUI.h"
#include "platform/ui/RectTransform.h"

namespace game_screen_test {
namespace {

class ScreenFeelTest : public GameScreenFixture {
 protected:
  /// A level loaded as the game manager loads it, the screen settled.
  void loadLevel() {
    createRocket();
    enterPhase(GamePhase::InitialPhase);
    send<Events::Payload::LEVEL_LOADED>(Events::LEVEL_LOADED, nullptr);
    for (int frame = 0; frame < 30; ++frame) step();
  }
};

platform::Vector2 middleOf(const platform::SceneObject& object) {
  const auto* rect = dynamic_cast<const platform::RectTransform*>(&object.transform());
  const auto corners = rect->worldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

TEST_F(ScreenFeelTest, AButtonPressesInUnderTheFingerAndSpringsBackOnRelease) {
  loadLevel();
  platform::SceneObject& button = object("CoolerUpgrade");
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
  finger.moveTo({540.0f, 1000.0f});
  for (int frame = 0; frame < 30; ++frame) step();
  EXPECT_NEAR(button.transform().localScale().x, rest, 1e-4f);
  finger.release();
  step();
}

TEST_F(ScreenFeelTest, ThePowerReadoutPopsWhenThePowerChanges) {
  loadLevel();
  send<Events::Payload::HIDE_UPGRADE_PANEL>(Events::HIDE_UPGRADE_PANEL, nullptr);
  enterPhase(GamePhase::PuzzlePhase);
  for (int frame = 0; frame < 30; ++frame) step();
  platform::SceneObject& readout = object("PowerPanel");
  const float rest = readout.transform().localScale().x;
  send<Events::Payload::ROCKET_STACK_POWER_UPDATED>(Events::ROCKET_STACK_POWER_UPDATED, 3.0f);
  EXPECT_EQ(textOf("PowerPanel"), "POWER: 3000") << "the number itself changes at once";
  step();
  step();
  EXPECT_GT(readout.transform().localScale().x, rest * 1.03f);
  for (int frame = 0; frame < 30; ++frame) step();
  EXPECT_NEAR(readout.transform().localScale().x, rest, 1e-4f);
  // The same power again changes nothing.
  send<Events::Payload::ROCKET_STACK_POWER_UPDATED>(Events::ROCKET_STACK_POWER_UPDATED, 3.0f);
  step();
  step();
  EXPECT_NEAR(readout.transform().localScale().x, rest, 1e-4f);
}

}  // namespace
}  // namespace game_screen_test
