// A level of the game scene through the engine's frame loop and a scripted pointer only: the tap
// to start, the parts dragged onto the board, the game screen's RACE button, the finger held and
// lifted in the race, and the NEXT or RETRY button at the end, as a player's touches would do it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/persistence/BaseDatabase.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameSceneFixture.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Masks.h"
#include "game/race/RocketAI.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "game/puzzle/PipePanel.h"
#include "game/race/DefaultRocket.h"
#include "game/ui/HeatBarUI.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/ui/RectTransform.h"

namespace game_scene_test {

using platform::Vector2;

class GameSceneTest : public GameSceneFixture {
 protected:
  /// The game screen's object at `path` under its panel; null when absent.
  platform::SceneObject* screenObject(const char* path) {
    UIGameMenuCanvas* screen = platform::findObjectOfType<UIGameMenuCanvas>();
    platform::RectTransform* panel = screen ? screen->menu() : nullptr;
    platform::Transform* found = panel ? panel->find(path) : nullptr;
    return found ? &found->sceneObject() : nullptr;
  }
  bool shown(const char* path) {
    platform::SceneObject* object = screenObject(path);
    return object && object->activeInHierarchy();
  }

  /// The tap, the board built and the RACE button pressed; the race phase is on when it returns.
  void startRace(AutoPlayer& bot) {
    ASSERT_TRUE(bot.tapToStart());
    ASSERT_GE(bot.buildNetwork(), 2.0f);
    ASSERT_TRUE(shown("DataPanel/RaceButton"));
    ASSERT_TRUE(bot.click("DataPanel/RaceButton", 1.0));
    for (int i = 0; i < 120 && (phase() != GamePhase::RacePhase || gameplay().isBusy()); ++i) step();
    ASSERT_EQ(phase(), GamePhase::RacePhase);
  }

  struct Saved {
    float money = -1.0f;
    int level = -1;
  };
  /// The money and level read back from the save file.
  Saved savedRecord() {
    DataSO record;
    const platform::Result<std::string> saved =
        Orvel::BaseDatabase::readSaveFile(Orvel::BaseDatabase::instance()->saveFilePath(0));
    EXPECT_TRUE(saved);
    if (!saved || !record.overwriteFromJson(*saved)) return {};
    return {record.money, record.level};
  }

  Vector2 middle() const {
    return Vector2(static_cast<float>(platform::Screen::width()) * 0.5f, static_cast<float>(platform::Screen::height()) * 0.5f);
  }

  platform::ScriptedInput finger{engine};
};

TEST_F(GameSceneTest, ALevelFromTheTapToLevelCompletedThroughTheButtonsSavesTheMoney) {
  startGame();
  EventLog& log = platform::SceneObject::create("EventLog").addComponent<EventLog>();
  AutoPlayer bot(engine, PipeCatalog::load());
  const float start = InventoryManager::instance()->money();
  const float reward = gameData->levels().front()->priceRank1;
  EXPECT_TRUE(shown("TapToStartTutorial"));
  EXPECT_TRUE(shown("UpgradePanel/SpeedUpgrade"));
  ASSERT_NO_FATAL_FAILURE(startRace(bot));
  EXPECT_FALSE(shown("UpgradePanel/SpeedUpgrade")) << "the puzzle phase hid the upgrades";
  EXPECT_FALSE(shown("UpgradePanel/CoolerUpgrade"));

  auto* rocket = dynamic_cast<DefaultRocket*>(gameplay().rocket());
  ASSERT_NE(rocket, nullptr);
  HeatBarUI* bar = rocket->heatBarUI();
  ASSERT_NE(bar, nullptr);
  UIGameMenuCanvas* screen = platform::findObjectOfType<UIGameMenuCanvas>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(bar->transform().parent(), screen->menu()) << "the heat bar sits on the game screen's panel";
  EXPECT_FALSE(bar->sceneObject().activeInHierarchy()) << "hidden until the first touch";

  // Fly: hold, lift the finger when hot, press again once cooled.
  const Level* level = gameplay().level();
  finger.press(middle());
  bool holding = true;
  bool barFollowed = false;
  for (int i = 0; i < 60 * 90 && !log.count(Events::LEVEL_COMPLETED) && !rocket->hasExploded(); ++i) {
    step();
    if (holding && rocket->heat() >= 0.85f) {
      finger.release();
      holding = false;
    } else if (!holding && rocket->heat() <= 0.4f) {
      finger.press(middle());
      holding = true;
    }
    if (rocket->isStarted() && rocket->transform().position().y < level->targetDistance()) {
      // Late in the frame the bar took the heat and the rocket's anchor as the live camera sees it.
      ASSERT_TRUE(bar->sceneObject().activeInHierarchy());
      EXPECT_FLOAT_EQ(bar->heatValue(), rocket->heat());
      const platform::Vector3 anchor = platform::Camera::live()->worldToScreenPoint(rocket->heatBarUILocation()->position());
      barFollowed = std::abs(bar->transform().position().x - anchor.x) < 1.0f &&
                    std::abs(bar->transform().position().y - anchor.y) < 1.0f;
    }
  }
  if (holding) finger.release();
  EXPECT_TRUE(barFollowed);
  for (int i = 0; i < 120 && !log.count(Events::LEVEL_COMPLETED); ++i) step();
  ASSERT_EQ(log.count(Events::LEVEL_COMPLETED), 1u);
  EXPECT_FALSE(rocket->hasExploded());
  EXPECT_FALSE(bar->sceneObject().activeInHierarchy()) << "the engines stopped at the end";
  EXPECT_TRUE(shown("LevelSuccess"));
  EXPECT_FALSE(shown("RetryButton"));
  EXPECT_FLOAT_EQ(InventoryManager::instance()->money(), start + reward);
  EXPECT_FLOAT_EQ(savedRecord().money, start + reward) << "the reward is in the save";

  ASSERT_TRUE(bot.click("NextButton", 1.0));
  EXPECT_EQ(GameManager::instance()->loads(), 2);
  EXPECT_EQ(LevelManager::instance()->level(), 2);
  EXPECT_EQ(savedRecord().level, 2);
  step();
  EXPECT_FALSE(shown("LevelSuccess"));
  EXPECT_EQ(log.count(Events::LEVEL_COMPLETED), 1u) << "paid once";
}

TEST_F(GameSceneTest, AnOverheatedRocketExplodesAndTheRetryButtonPlaysTheLevelAgain) {
  startGame();
  EventLog& log = platform::SceneObject::create("EventLog").addComponent<EventLog>();
  AutoPlayer bot(engine, PipeCatalog::load());
  const float start = InventoryManager::instance()->money();
  ASSERT_NO_FATAL_FAILURE(startRace(bot));
  Rocket* rocket = gameplay().rocket();
  ASSERT_NE(rocket, nullptr);
  const platform::Ref<Rocket> flying(rocket);

  // Held without a break the engine overheats.
  finger.press(middle());
  for (int i = 0; i < 60 * 30 && flying && !flying->hasExploded(); ++i) step();
  ASSERT_TRUE(flying && flying->hasExploded());
  ASSERT_NE(flying->pipePanel(), nullptr);
  EXPECT_FALSE(flying->pipePanel()->sceneObject().activeSelf()) << "the board goes with the rocket";
  finger.release();
  EXPECT_EQ(log.count(Events::LEVEL_FAILED), 0u) << "announced a second after the explosion";
  for (int i = 0; i < 90 && !log.count(Events::LEVEL_FAILED); ++i) step();
  ASSERT_EQ(log.count(Events::LEVEL_FAILED), 1u);
  EXPECT_EQ(log.count(Events::LEVEL_COMPLETED), 0u);
  EXPECT_TRUE(shown("LevelFailure"));
  EXPECT_FALSE(shown("NextButton"));
  EXPECT_FLOAT_EQ(InventoryManager::instance()->money(), start) << "nothing paid";

  ASSERT_TRUE(bot.click("RetryButton", 1.0));
  EXPECT_EQ(GameManager::instance()->loads(), 2);
  EXPECT_EQ(LevelManager::instance()->level(), 1) << "the same level again";
  EXPECT_EQ(savedRecord().level, 1);
  step();
  EXPECT_FALSE(flying) << "the wreck went with the old level";
  EXPECT_FALSE(shown("LevelFailure"));
  // And it plays again from the tap.
  EXPECT_TRUE(bot.tapToStart());
  EXPECT_EQ(phase(), GamePhase::PuzzlePhase);
}

// What the race camera shows a player: the rocket unhidden by its board, the opponents beside it.
TEST_F(GameSceneTest, TheRaceCameraShowsTheRocketClearOfItsBoardWithTheOpponentsBeside) {
  platform::Screen::setSize(1080, 1920);
  startGame();
  for (int level = 1; level < 4; ++level) {  // on to the fourth, which has opponents
    GameManager::instance()->nextLevel();
    step();
  }
  ASSERT_EQ(gameplay().level()->aiVehicles().size(), 2u);
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_NO_FATAL_FAILURE(startRace(bot));
  finger.press(middle());
  run(3.0);  // past the start shake and the opponents' start delays
  Rocket* rocket = gameplay().rocket();
  ASSERT_NE(rocket, nullptr);
  ASSERT_GT(rocket->transform().position().y, 5.0f) << "climbing";
  platform::Camera* camera = platform::Camera::live();
  ASSERT_NE(camera, nullptr);

  const auto onScreen = [camera](platform::Vector3 point) {
    const platform::Vector3 at = camera->worldToScreenPoint(point);
    return at.z > 0.0f && at.x >= 0.0f && at.x <= static_cast<float>(platform::Screen::width()) && at.y >= 0.0f &&
           at.y <= static_cast<float>(platform::Screen::height());
  };
  const platform::Vector3 eye = camera->transform().position();
  for (float height : {0.5f, 2.5f, 4.5f}) {
    const platform::Vector3 hull = rocket->transform().position() + platform::Vector3(0.0f, height, 0.0f);
    EXPECT_TRUE(onScreen(hull)) << "hull at " << height;
    const platform::Vector3 towards = hull - eye;
    EXPECT_FALSE(platform::Physics::raycast(platform::Ray(eye, towards), towards.magnitude(), Masks::PIPE))
        << "a pipe part hides the hull at " << height;
  }
  for (RocketAI* opponent : gameplay().level()->aiVehicles()) {
    EXPECT_TRUE(onScreen(opponent->transform().position() + platform::Vector3(0.0f, 2.5f, 0.0f))) << opponent->name();
  }
  finger.release();
}

}  // namespace game_scene_test
