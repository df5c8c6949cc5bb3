/*
 * Runs the main scene with the debug panel's gesture switched on and works it by scripted touches.
 * The fixture registers the engine modules, loads the scene and steps until the game manager has
 * loaded a level. The tests then hold three fingers to show or hide the panel, tap its buttons at
 * their centres, and read the outcome from the shared game data, the panel's label or the objects
 * in the scene.
 */
#include "game/content/DebugPanelTemplates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/scenes/SceneManager.h"
#include "game/content/LoadingScreenTemplates.h"
#include "game/content/MainScene.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePhase.h"
#include "game/flow/GameStateSO.h"
#include "game/ui/ControlPanelController.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneObject.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/storage/TextAssets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

/// The game as the app runs it with `--debug-panel` (or a debug build).
class DebugPanelTest : public EngineFixture {
 protected:
  DebugPanelTest() {
    platform::Screen::setSize(1080, 1920);
    // Preferences are built on this module, so it is added first. The temporary directory is a
    // member and already exists when this body runs.
    auto& data = engine.addModule(std::make_unique<platform::DataDirectory>(directory.path()));
    engine.addModule(std::make_unique<platform::Preferences>(data));
    engine.addModule(std::make_unique<platform::PhysicsWorld>());
    engine.addModule(GameData::load(platform::TextAssets(PIPEROCKET_SOURCE_DIR "/assets")));
    platform::SceneCatalog catalog;
    MainSceneSettings settings;
    settings.debugPanelGesture = true;
    registerMainScene(catalog, settings);
    engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
    platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
    // Stops at the first finished load; the limit of ten frames keeps a scene that never loads
    // from hanging the test.
    for (int i = 0; i < 10 && (!GameManager::instance() || GameManager::instance()->loads() == 0); ++i) step();
  }

  static platform::Vector2 centreOf(const platform::Transform& transform) {
    // The cast is unchecked, so pass only transforms of UI objects. Corners 0 and 2 are diagonal
    // opposites, so their mean is the centre: (100, 200) and (300, 260) give (200, 230).
    const auto corners = static_cast<const platform::RectTransform&>(transform).worldCorners();
    return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
  }

  /// Holds three fingers on the upper half until the panel changes, at most two seconds.
  void holdThreeFingers(ControlPanelController& controller) {
    // Waiting for a change from this state, not for "shown", lets the same call open and close the
    // panel.
    const bool shownBefore = controller.isPanelShown();
    // The fingers land at x = 300, 500 and 700; y = 1500 is above the middle of the 1920 high
    // screen, 960.
    for (int finger = 0; finger < 3; ++finger) fingers.press({300.0f + 200.0f * finger, 1500.0f}, finger);
    // Running out of frames is not reported here, so callers check the panel's state themselves.
    for (int i = 0; i < 120 && controller.isPanelShown() == shownBefore; ++i) step();
    for (int finger = 0; finger < 3; ++finger) fingers.release(finger);
    // Lets the release be seen, so that the next gesture starts with no finger down.
    step();
  }

  void tap(platform::Vector2 position) {
    fingers.press(position);
    // A frame between press and release keeps them apart as two separate inputs.
    step();
    fingers.release();
    step();
  }

  TemporaryDirectory directory;
  platform::ScriptedInput fingers{engine};
};

TEST_F(DebugPanelTest, AThreeFingerHoldOpensThePanelWhoseButtonsStepTheSavedLevel) {
  auto* controller = platform::findObjectOfType<ControlPanelController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_FALSE(controller->isPanelShown());
  // A reference to the live record, so the checks below see each button's change without fetching
  // it again.
  DataSO& data = GameData::current().data();
  const int level = data.level;

  // Two fingers, or three with one on the lower half, open nothing.
  fingers.press({300.0f, 1500.0f}, 0);
  fingers.press({500.0f, 1500.0f}, 1);
  // y = 400 is below the middle at 960, so only two of the three fingers are on the upper half.
  fingers.press({700.0f, 400.0f}, 2);
  for (int i = 0; i < 90; ++i) step();
  EXPECT_FALSE(controller->isPanelShown());
  for (int finger = 0; finger < 3; ++finger) fingers.release(finger);
  step();

  holdThreeFingers(*controller);
  ASSERT_TRUE(controller->isPanelShown());
  platform::Transform& panel = controller->panel->transform();
  ASSERT_NE(panel.find("LevelText/Label"), nullptr);
  const auto* levelText = panel.find("LevelText/Label")->sceneObject().getComponent<platform::Text>();
  ASSERT_NE(levelText, nullptr);
  for (const char* button : {"LevelUp", "LevelDown"}) ASSERT_NE(panel.find(button), nullptr) << button;
  EXPECT_EQ(levelText->text(), "Level: " + std::to_string(level));

  tap(centreOf(*panel.find("LevelUp")));
  EXPECT_EQ(data.level, level + 1);
  EXPECT_EQ(levelText->text(), "Level: " + std::to_string(level + 1));
  // Levels count from 1: stepping down twice from 2 stops there.
  tap(centreOf(*panel.find("LevelDown")));
  tap(centreOf(*panel.find("LevelDown")));
  EXPECT_EQ(data.level, 1);

  holdThreeFingers(*controller);
  EXPECT_FALSE(controller->isPanelShown());
}

TEST_F(DebugPanelTest, TheGestureLeavesTheLevelOnItsPadWhileAOneFingerTapStartsIt) {
  auto* controller = platform::findObjectOfType<ControlPanelController>();
  ASSERT_NE(controller, nullptr);
  const GameStateSO& state = GameData::current().gameState();
  ASSERT_EQ(state.gamePhase, GamePhase::InitialPhase);

  holdThreeFingers(*controller);
  ASSERT_TRUE(controller->isPanelShown());
  // The second hold closes the panel, so both directions of the gesture are tried before the phase
  // is checked.
  holdThreeFingers(*controller);
  ASSERT_FALSE(controller->isPanelShown());
  for (int i = 0; i < 90; ++i) step();  // longer than the camera move into the puzzle
  EXPECT_EQ(state.gamePhase, GamePhase::InitialPhase);

  tap({540.0f, 1200.0f});
  for (int i = 0; i < 90; ++i) step();
  EXPECT_EQ(state.gamePhase, GamePhase::PuzzlePhase);
}

TEST_F(DebugPanelTest, ItsReloadRebuildsTheGameOnceWithOneHiddenLoadingScreen) {
  auto* controller = platform::findObjectOfType<ControlPanelController>();
  ASSERT_NE(controller, nullptr);
  holdThreeFingers(*controller);
  ASSERT_TRUE(controller->isPanelShown());
  platform::Transform* up = controller->panel->transform().find("LevelUp");
  platform::Transform* reload = controller->panel->transform().find("Reload");
  ASSERT_NE(up, nullptr);
  ASSERT_NE(reload, nullptr);
  // Moves the level off its starting value, so that the check after the reload shows the level was
  // kept and not merely reset to the same number.
  tap(centreOf(*up));
  const int level = GameData::current().data().level;

  tap(centreOf(*reload));
  // Read after the tap's two frames, so the wait below relies on the reload replacing the manager
  // later than that. The pointer is only compared, never followed, as its object may be gone.
  const GameManager* before = GameManager::instance();
  for (int i = 0; i < 30 && GameManager::instance() == before; ++i) step();
  step();
  ASSERT_NE(GameManager::instance(), before);
  EXPECT_EQ(GameData::current().data().level, level);

  int loadingScreens = 0;
  for (const platform::Canvas* canvas : platform::findObjectsOfType<platform::Canvas>(true)) {
    // Loading screens are told from the other canvases by their sorting order.
    if (canvas->sortingOrder() != LoadingScreenTemplates::kSortingOrder) continue;
    ++loadingScreens;
    const platform::Transform* cover = canvas->transform().find("Cover");
    ASSERT_NE(cover, nullptr);
    // The cover stays in the scene when hidden; its disabled image is what makes it invisible.
    EXPECT_FALSE(cover->sceneObject().getComponent<platform::Image>()->enabled());
  }
  EXPECT_EQ(loadingScreens, 1);
  // A second one would mean that the reload had added to the old set instead of replacing or
  // reusing it.
  EXPECT_EQ(platform::findObjectsOfType<Orvel::SceneManager>(true).size(), 1u);
  // Looked up again, because the earlier pointer belongs to the scene before the reload.
  auto* reloaded = platform::findObjectOfType<ControlPanelController>();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_FALSE(reloaded->isPanelShown());
}

}  // namespace
