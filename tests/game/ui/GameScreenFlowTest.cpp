// One level as the player sees it on the game screen, every tap through the scripted finger and
// the UI event system; the game loop's part is played by the test between the taps.

#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "game/ui/DataPanelUI.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

namespace game_screen_test {
namespace {

class GameScreenFlowTest : public GameScreenFixture {
 protected:
  /// What the game manager does on a level load, in its order.
  void loadLevel(int level) {
    loop->levelNumber = level;
    createRocket();
    enterPhase(GamePhase::InitialPhase);
    send<Events::Payload::LEVEL_LOADED>(Events::LEVEL_LOADED, nullptr);
  }
};

TEST_F(GameScreenFlowTest, ALevelFromTheFirstTapToTheNextLevel) {
  loadLevel(3);
  EXPECT_EQ(textOf("LevelText"), "Level 3");
  EXPECT_TRUE(shown("Money"));
  EXPECT_TRUE(shown("TapToStartTutorial"));

  tap("CoolerUpgrade");  // between levels: buy a cooler
  EXPECT_EQ(textOf("Money"), "900");
  EXPECT_EQ(savedRecord()->money, 900.0f);

  // The tap that starts the puzzle must not count as one over the UI: overlays, labels and
  // readouts catch no pointers, only the buttons do.
  for (platform::Vector2 point : {platform::Vector2{540.0f, 1000.0f}, platform::Vector2{540.0f, 450.0f},
                                  platform::Vector2{900.0f, 1800.0f}}) {
    EXPECT_FALSE(platform::EventSystem::current().isPointerOverUI(point)) << point.x << ", " << point.y;
  }
  EXPECT_TRUE(platform::EventSystem::current().isPointerOverUI({290.0f, 350.0f})) << "the speed upgrade";
  tapAt({540.0f, 1000.0f});
  EXPECT_EQ(inventory->money(), 900.0f);
  send<Events::Payload::HIDE_UPGRADE_PANEL>(Events::HIDE_UPGRADE_PANEL, nullptr);
  enterPhase(GamePhase::PuzzlePhase);
  EXPECT_FALSE(shown("SpeedUpgrade"));
  EXPECT_TRUE(shown("PlugPartsTutorial"));
  EXPECT_TRUE(shown("PowerPanel"));
  EXPECT_FALSE(shown("RaceButton"));

  send<Events::Payload::ROCKET_STACK_POWER_UPDATED>(Events::ROCKET_STACK_POWER_UPDATED, 6.0f);
  EXPECT_EQ(settledTextOf("PowerPanel"), "POWER: 6000");
  tap("RaceButton");
  ASSERT_EQ(loop->switches, std::vector<GamePhase>{GamePhase::RacePhase});
  enterPhase(GamePhase::RacePhase);
  EXPECT_TRUE(shown("SpeedMeter"));
  EXPECT_TRUE(shown("TapToHoldTutorial"));

  send<Events::Payload::HEAT_UPDATED>(Events::HEAT_UPDATED, true);
  EXPECT_EQ(loop->warnings, 1);
  send<Events::Payload::HEAT_UPDATED>(Events::HEAT_UPDATED, false);

  enterPhase(GamePhase::EndPhase);
  inventory->increaseMoney(450.0f);
  send<Events::Payload::LEVEL_COMPLETED>(Events::LEVEL_COMPLETED, nullptr);
  EXPECT_FALSE(shown("Money"));
  EXPECT_TRUE(shown("LevelSuccess"));
  EXPECT_TRUE(shown("TapToHoldTutorial")) << "the end keeps the race's overlay";
  tap("NextButton");
  ASSERT_EQ(loop->nextLevels, 1);

  loadLevel(4);
  EXPECT_EQ(textOf("LevelText"), "Level 4");
  EXPECT_FALSE(shown("LevelSuccess"));
  EXPECT_FALSE(shown("NextButton"));
  EXPECT_EQ(textOf("Money"), "1350");
  EXPECT_TRUE(shown("SpeedUpgrade"));
  EXPECT_TRUE(shown("TapToStartTutorial"));
}

class SmallScreenFlowTest : public GameScreenFlowTest {
 protected:
  SmallScreenFlowTest() {
    platform::Screen::setSize(720, 1280);
    step();
  }
};

TEST_F(SmallScreenFlowTest, TheLayoutScalesWithTheScreenAndStaysTappable) {
  loadLevel(1);
  enterPhase(GamePhase::PuzzlePhase);
  send<Events::Payload::ROCKET_STACK_POWER_UPDATED>(Events::ROCKET_STACK_POWER_UPDATED, 2.0f);
  const auto* race = dynamic_cast<const platform::RectTransform*>(&object("RaceButton").transform());
  const auto corners = race->worldCorners();
  EXPECT_NEAR(corners[2].x - corners[0].x, 480.0f * 720.0f / 1080.0f, 0.5f) << "two thirds of its authored width";
  EXPECT_GE(corners[0].y, 0.0f);
  tap("RaceButton");
  EXPECT_EQ(loop->switches, std::vector<GamePhase>{GamePhase::RacePhase});
}

}  // namespace
}  // namespace game_screen_test
