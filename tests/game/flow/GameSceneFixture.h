#pragma once
// The whole game as the app runs it, on a manual clock: the authored data, physics, a save
// directory of its own, and the first scene, which builds the game scene. The game manager has
// loaded the saved level by the end of the constructor. `EventLog` records the game's
// announcements in the order they came.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/EventHandler.h"
#include "framework/core/OrvelExtensions.h"
#include "game/content/MainScene.h"
#include "game/flow/Events.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/storage/TextAssets.h"
#include "support/EngineFixture.h"

/// Records the names of the game's announcements (and the phase of each GAME_STATE_CHANGED), and
/// the last payload of each announcement whose payload is an object.
class EventLog : public platform::Component {
 public:
  std::vector<std::string> names;
  std::map<std::string, platform::Ref<platform::Object>> objects;

  std::size_t count(const std::string& name) const {
    std::size_t n = 0;
    for (const std::string& each : names) n += each == name ? 1 : 0;
    return n;
  }

 protected:
  void onEnable() override { listen(true); }
  void onDisable() override { listen(false); }

 private:
  void listen(bool on) {
    apply<Events::Payload::LEVEL_LOADED>(on, Events::LEVEL_LOADED, &EventLog::onObject);
    apply<Events::Payload::LEVEL_FAILED>(on, Events::LEVEL_FAILED, &EventLog::onObject);
    apply<Events::Payload::LEVEL_COMPLETED>(on, Events::LEVEL_COMPLETED, &EventLog::onObject);
    apply<Events::Payload::RACE_STARTED>(on, Events::RACE_STARTED, &EventLog::onObject);
    apply<Events::Payload::HIDE_UPGRADE_PANEL>(on, Events::HIDE_UPGRADE_PANEL, &EventLog::onObject);
    apply<Events::Payload::PLAYER_CREATED>(on, Events::PLAYER_CREATED, &EventLog::onPlayer);
    apply<Events::Payload::GAME_STATE_CHANGED>(on, Events::GAME_STATE_CHANGED, &EventLog::onState);
    apply<Events::Payload::MONEY_CHANGED>(on, Events::MONEY_CHANGED, &EventLog::onMoney);
  }
  template <typename Payload>
  void apply(bool on, const std::string& name, void (EventLog::*method)(platform::Object*, Orvel::Event<Payload>&)) {
    const auto handler = Orvel::EventHandler<Payload>::bind(this, method);
    if (on) {
      Orvel::OrvelExtensions::addListener(*this, name, handler);
    } else {
      Orvel::OrvelExtensions::removeListener(*this, name, handler);
    }
  }
  void onObject(platform::Object*, Orvel::Event<platform::Object*>& e) {
    names.push_back(e.eventName);
    objects[e.eventName] = platform::Ref<platform::Object>(e.data);
  }
  void onPlayer(platform::Object*, Orvel::Event<platform::Transform*>& e) { names.push_back(e.eventName); }
  void onMoney(platform::Object*, Orvel::Event<float>& e) { names.push_back(e.eventName); }
  void onState(platform::Object*, Orvel::Event<GameStateSO*>& e) {
    names.push_back(e.eventName + ":" + std::to_string(static_cast<int>(e.data->gamePhase)));
  }
};

class GameSceneFixture : public EngineFixture {
 protected:
  GameSceneFixture() : GameSceneFixture(MainSceneSettings{}) {}
  /// The first scene as the app builds it for `settings`, with the game data under `assetRoot`;
  /// more scenes join through the catalog, `platform::SceneLoading::current().catalog()`.
  explicit GameSceneFixture(const MainSceneSettings& settings, const std::string& assetRoot = PIPEROCKET_SOURCE_DIR "/assets") {
    auto& data = engine.addModule(std::make_unique<platform::DataDirectory>(directory.path()));
    engine.addModule(std::make_unique<platform::Preferences>(data));  // the settings switches
    engine.addModule(std::make_unique<platform::PhysicsWorld>());
    gameData = &engine.addModule(GameData::load(platform::TextAssets(assetRoot)));
    platform::SceneCatalog catalog;
    registerMainScene(catalog, settings);
    engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
  }

  /// Loads the first scene and runs frames until the game manager has loaded a level.
  void startGame() {
    platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
    for (int i = 0; i < 10 && (!GameManager::instance() || GameManager::instance()->loads() == 0); ++i) step();
    ASSERT_NE(GameManager::instance(), nullptr);
    ASSERT_EQ(GameManager::instance()->loads(), 1);
  }

  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) step();
  }

  GameplayManager& gameplay() { return *GameplayManager::instance(); }
  GamePhase phase() const { return gameData->gameState().gamePhase; }

  TemporaryDirectory directory;
  GameData* gameData = nullptr;
};
