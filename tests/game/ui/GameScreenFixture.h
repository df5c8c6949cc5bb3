#pragma once
// The game screen as a level sees it: the saved game and its economy, the menu manager with the
// screen built from its template and shown, and stand-ins for the game loop's managers and the
// player rocket behind the interfaces the screens call. Players reach it through a scripted finger.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Dispatcher.h"
#include "framework/core/Event.h"
#include "game/content/GameScreenTemplates.h"
#include "game/flow/Events.h"
#include "game/flow/GameStateSO.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/UpgradeSystem.h"
#include "game/flow/SavedGameFixture.h"
#include "game/ui/IGamePhaseSwitch.h"
#include "game/ui/ILevelNavigator.h"
#include "game/ui/ILevelNumber.h"
#include "game/ui/IRocketVelocity.h"
#include "game/ui/IWarningSound.h"
#include "game/ui/UIManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game_screen_test {

/// What the game loop's managers answer to the screens: it records every call.
class FakeGameLoop : public platform::Component,
                     public ILevelNavigator,
                     public ILevelNumber,
                     public IGamePhaseSwitch,
                     public IWarningSound {
 public:
  void nextLevel() override { ++nextLevels; }
  void retryLevel() override { ++retries; }
  int level() const override { return levelNumber; }
  void switchState(GamePhase phase) override { switches.push_back(phase); }
  void playWarning() override { ++warnings; }

  int levelNumber = 1;
  int nextLevels = 0;
  int retries = 0;
  int warnings = 0;
  std::vector<GamePhase> switches;
};

class FakeRocket : public platform::Component, public IRocketVelocity {
 public:
  platform::Vector3 velocity() const override { return speed; }
  platform::Vector3 speed{};
};

class GameScreenFixture : public SavedGameFixture {
 protected:
  GameScreenFixture() {
    platform::Screen::setSize(1080, 1920);
    platform::SceneObject::create("Menus").setTag(UIManager::UITag);
    platform::SceneObject& managers = platform::SceneObject::create("Managers");
    menus = &managers.addComponent<UIManager>();
    upgrades = &managers.addComponent<UpgradeSystem>();
    upgrades->setDataSO(record());
    upgrades->setConfigSO(gameData->config());
    inventory = &managers.addComponent<InventoryManager>();
    inventory->setDataSO(record());
    loop = &managers.addComponent<FakeGameLoop>();
    screen = &platform::instantiate(GameScreenTemplates::gameScreen());
    menus->initalize();
    step();
  }

  // The scene ----------------------------------------------------------------------------------

  /// The object of that name on the game screen, active or not; fails the test when absent.
  platform::SceneObject& object(const std::string& name) const {
    if (platform::SceneObject* found = findBelow(*screen, name)) return *found;
    ADD_FAILURE() << "no object '" << name << "' on the game screen";
    return *screen;
  }
  bool shown(const std::string& name) const { return object(name).activeSelf(); }
  /// The text of the label on that object or its first child that has one.
  std::string textOf(const std::string& name) const {
    const platform::Text* text = object(name).getComponentInChildren<platform::Text>(true);
    return text ? text->text() : std::string("<no text>");
  }
  /// The text once a readout's count has landed: a count takes a third of a second, and this
  /// waits a bounded number of frames for it.
  std::string settledTextOf(const std::string& name) {
    for (int frame = 0; frame < 30; ++frame) step();
    return textOf(name);
  }

  FakeRocket& createRocket() {
    FakeRocket& rocket = platform::SceneObject::create("Rocket").addComponent<FakeRocket>();
    send<Events::Payload::PLAYER_CREATED>(Events::PLAYER_CREATED, &rocket.transform());
    return rocket;
  }

  // Events -------------------------------------------------------------------------------------

  template <typename T>
  void send(const std::string& name, T payload) {
    Orvel::Dispatcher::instance()->dispatch(nullptr, Orvel::Event<T>(name, payload), false);
  }
  void enterPhase(GamePhase phase) { gameData->gameState().setGamePhase(phase); }

  // The player's finger ------------------------------------------------------------------------

  /// A tap at the centre of the object's rectangle on screen, a frame down and a frame up.
  void tap(const std::string& name) {
    const auto* rect = dynamic_cast<const platform::RectTransform*>(&object(name).transform());
    ASSERT_NE(rect, nullptr) << name << " is not a UI object";
    const auto corners = rect->worldCorners();
    tapAt({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
  }
  void tapAt(platform::Vector2 point) {
    finger.press(point);
    step();
    finger.release();
    step();
  }

  UIManager* menus = nullptr;
  UpgradeSystem* upgrades = nullptr;
  InventoryManager* inventory = nullptr;
  FakeGameLoop* loop = nullptr;
  platform::SceneObject* screen = nullptr;
  platform::ScriptedInput finger{engine};

 private:
  static platform::SceneObject* findBelow(platform::SceneObject& from, const std::string& name) {
    if (from.name() == name) return &from;
    for (int i = 0; i < from.transform().childCount(); ++i) {
      if (platform::SceneObject* found = findBelow(from.transform().child(i).sceneObject(), name)) return found;
    }
    return nullptr;
  }
};

}  // namespace game_screen_test
