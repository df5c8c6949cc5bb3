/*
 * Checks that a screen placed in the scene registers with the game's menu manager and appears once
 * the manager is initialised, and that asking for a type without a screen raises an error naming
 * it. The fixture creates the tagged object first, then the manager, then a canvas carrying a
 * screen of type Game. The screen only counts its appearance hooks, which lets a test see when
 * they ran.
 */
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/ConfigurationError.h"
#include "framework/ui/UIBaseMenuCanvas.h"
#include "game/flow/UIMenuType.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace ui_manager_game_test {
namespace {

using platform::SceneObject;

class GameScreen : public Orvel::UI::UIBaseMenuCanvas<UIMenuType> {
 public:
  // Set at construction, so the type is in place before the component gets its first lifecycle
  // call.
  GameScreen() { _type = UIMenuType::Game; }
  void menuWillAppear() override { ++willAppear; }
  void menuDidAppear() override { ++didAppear; }
  void menuWillDisappear() override {}
  void menuDidDisappear() override {}

  int willAppear = 0;
  int didAppear = 0;
};

class UIManagerTest : public EngineFixture {
 protected:
  UIManagerTest() {
    SceneObject::create("Menus").setTag(UIManager::UITag);
    manager = &SceneObject::create("UI").addComponent<UIManager>();
    SceneObject& canvas = SceneObject::create("GameScreen");
    canvas.addComponent<platform::Canvas>();
    SceneObject::create<platform::RectTransform>("Panel", canvas.transform());
    screen = &canvas.addComponent<GameScreen>();
  }

  UIManager* manager = nullptr;
  GameScreen* screen = nullptr;
};

TEST_F(UIManagerTest, TheGameScreenRegistersWithTheGamesManagerAndIsShownByInitalize) {
  EXPECT_EQ(Orvel::UI::BaseUIManager<UIMenuType>::instance(), manager);
  // The object is off before initalize(), so the later check proves that the call switched it on.
  EXPECT_FALSE(screen->sceneObject().activeSelf());

  manager->initalize();
  EXPECT_TRUE(screen->sceneObject().activeSelf());
  EXPECT_EQ(screen->willAppear, 1);
  step();
  EXPECT_EQ(screen->didAppear, 1);
}

TEST_F(UIManagerTest, MessagesNameTheMenuType) {
  struct Case {
    UIMenuType type;
    const char* message;
  };
  // The fixture has a screen for Game alone, so each of these lookups misses; None is reported
  // like the others.
  for (const Case& c : {Case{UIMenuType::Shop, "[UIManager::show] Type: 'Shop' could no be found in dictionary!"},
                        Case{UIMenuType::Tutorial, "[UIManager::show] Type: 'Tutorial' could no be found in dictionary!"},
                        Case{UIMenuType::None, "[UIManager::show] Type: 'None' could no be found in dictionary!"}}) {
    try {
      manager->show(c.type);
      // Reached only when show() returns without throwing; the failure is recorded and the loop
      // goes on to the next type.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Orvel::ConfigurationError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace ui_manager_game_test
