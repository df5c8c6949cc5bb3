/*
 * Starts the main scene and checks what is alive, what is drawn and which language is in use. The
 * first tests launch through the shared fixture's startGame and then look at the scene flow
 * singletons, the loading screen and the localized texts. The last fixture switches the game off
 * in the settings, loads Main, adds the puzzle scene over it and makes that one active. It then
 * checks that everything drawn belongs to the puzzle while the singletons still exist.
 */
#include "game/content/MainScene.h"

#include <gtest/gtest.h>

#include "game/flow/GameSceneFixture.h"
#include "framework/localization/Localization.h"
#include "framework/scenes/ApplicationInitializer.h"
#include "framework/scenes/DeviceManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TransitionAgent.h"
#include "game/audio/AudioPlayer.h"
#include "game/content/LoadingScreenTemplates.h"
#include "game/content/PuzzleScene.h"
#include "game/puzzle/PipePanel.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "platform/device/Device.h"
#include "platform/scene/Find.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace {

using MainSceneFlowTest = GameSceneFixture;

TEST_F(MainSceneFlowTest, TheSceneFlowSingletonsLiveThroughTheRunWithTheLoadingScreenHidden) {
  startGame();
  auto* scenes = Orvel::SceneManager::instance();
  auto* agent = Orvel::TransitionAgent::instance();
  auto* initializer = Orvel::ApplicationInitializer::instance();
  ASSERT_NE(scenes, nullptr);
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(initializer, nullptr);
  // The three pointers have unrelated static types, and a braced list needs one, hence the casts
  // to the common base.
  for (const platform::Component* singleton : {static_cast<const platform::Component*>(scenes),
                                               static_cast<const platform::Component*>(agent),
                                               static_cast<const platform::Component*>(initializer)}) {
    EXPECT_TRUE(singleton->sceneObject().isPersistent()) << singleton->sceneObject().name();
  }
  // The launch adapted to the device once the initializer had started.
  EXPECT_NE(initializer->getComponent<Orvel::DeviceManager>(), nullptr);

  // The loading screen draws above the game and shows nothing until a scene change covers it.
  const auto* canvas = agent->getComponent<platform::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), LoadingScreenTemplates::kSortingOrder);
  // The widgets must exist with their images disabled; a missing widget fails the test instead of
  // counting as hidden.
  for (const char* widget : {"Cover", "LoadingBarBG", "LoadingBar"}) {
    platform::Transform* found = agent->transform().find(widget);
    ASSERT_NE(found, nullptr) << widget;
    const auto* image = found->sceneObject().getComponent<platform::Image>();
    ASSERT_NE(image, nullptr) << widget;
    EXPECT_FALSE(image->enabled()) << widget;
  }
}

TEST_F(MainSceneFlowTest, TheFirstSceneReadsTheTablesInTheDeviceLanguage) {
  auto& device = platform::Device::current();
  device.setPlatform(platform::DevicePlatform::Desktop);
  // Set before startGame, because the tables are read in the device language during the launch.
  device.setLanguage(platform::SystemLanguage::fromLocaleName("fr-FR").value());
  startGame();
  EXPECT_EQ(Orvel::Localization::localized("RETRY"), "REJOUER");
}

/// The app's --scene Puzzle: "Main" without the game, the puzzle to be shown over it.
class MainSceneShownSceneTest : public GameSceneFixture {
 protected:
  // The settings go to the base constructor, so the function that makes them is static and uses no
  // member of the unfinished object. The puzzle is registered in the body, once the base has been
  // built.
  MainSceneShownSceneTest() : GameSceneFixture(withoutTheGame()) {
    registerPuzzleScene(platform::SceneLoading::current().catalog());
  }
  static MainSceneSettings withoutTheGame() {
    MainSceneSettings settings;
    settings.gameScene = false;
    return settings;
  }
};

TEST_F(MainSceneShownSceneTest, WithoutTheGameASceneShownOverMainDrawsAloneAndStillSounds) {
  platform::SceneLoading& scenes = platform::SceneLoading::current();
  scenes.loadScene(platform::SceneCatalog::kMainScene);
  // Additive keeps Main loaded; a plain load would replace it and take away what the test expects
  // Main to supply.
  scenes.loadScene(kPuzzleScene, platform::LoadSceneMode::Additive);
  platform::Scene& puzzle = *scenes.getSceneByName(kPuzzleScene);
  scenes.setActiveScene(puzzle);
  engine.runFrames(30);

  EXPECT_EQ(GameManager::instance(), nullptr);
  EXPECT_EQ(platform::findObjectOfType<UIGameMenuCanvas>(), nullptr);
  ASSERT_EQ(platform::findObjectsOfType<PipePanel>().size(), 1u) << "the puzzle's board alone";
  EXPECT_TRUE(platform::findObjectOfType<PipePanel>()->isActive());
  const auto drawn = platform::Canvas::drawOrder();
  // An empty draw list would let the loop below pass without checking anything.
  EXPECT_FALSE(drawn.empty());
  for (const platform::Canvas::DrawnGraphic& graphic : drawn) {
    // Scenes are compared by address, so a graphic from Main fails here and is reported by its
    // object's name.
    EXPECT_EQ(&graphic.graphic->sceneObject().scene(), &puzzle) << graphic.graphic->sceneObject().name();
  }
  EXPECT_NE(AudioPlayer::instance(), nullptr) << "the board's parts still sound";
  EXPECT_TRUE(Orvel::SceneManager::instance() && Orvel::TransitionAgent::instance());
}

}  // namespace
