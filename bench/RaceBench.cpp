// Game CPU per frame during a race against five AI rockets, headless (no rendering): the whole
// game scene on a manual clock at 60 frames per second, the player's finger held and released by
// the heat as the bot does. The level's target is moved out of reach so the race never ends.
//
//   BM_RaceFrame   one frame of the race: input, physics steps, flight, AI, effects, cameras

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/MainScene.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/Level.h"
#include "game/race/Rocket.h"
#include "game/race/RocketAI.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Environment.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TextAssets.h"
#include "platform/time/Clock.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_RaceFrame(benchmark::State& state) {
  platform::Log::setSink([](platform::LogLevel, const std::string&) {});
  std::string directory = (std::filesystem::temp_directory_path() / "piperocket-bench-XXXXXX").string();
  if (!mkdtemp(directory.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  {
    platform::Engine engine({}, std::make_unique<platform::ManualClock>());
    // The modules of the game's own runs, in their order.
    auto& dataDirectory = engine.addModule(std::make_unique<platform::DataDirectory>(directory));
    engine.addModule(std::make_unique<platform::Preferences>(dataDirectory));
    engine.addModule(std::make_unique<platform::PhysicsWorld>());
    engine.addModule(std::make_unique<platform::AudioSystem>());
    GameData& data = engine.addModule(
        GameData::load(platform::TextAssets(platform::TextAssets::rootFrom(platform::Environment::process()))));
    for (LevelSO* level : data.levels()) level->targetDistance = 1.0e7f;
    platform::SceneCatalog catalog;
    registerMainScene(catalog);
    engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
    platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
    for (int i = 0; i < 5; ++i) engine.advance(kFrame);

    // The last authored level stands five opponents on their pads.
    GameManager& game = *GameManager::instance();
    for (int i = 1; i < static_cast<int>(data.levels().size()); ++i) game.nextLevel();
    engine.advance(kFrame);
    GameplayManager& gameplay = *GameplayManager::instance();
    const std::size_t opponents = gameplay.level()->aiVehicles().size();
    platform::ScriptedInput input(engine);
    const platform::Vector2 middle(static_cast<float>(platform::Screen::width()) / 2,
                                   static_cast<float>(platform::Screen::height()) / 2);
    input.press(middle);
    engine.advance(kFrame);
    input.release();
    for (int i = 0; i < 70; ++i) engine.advance(kFrame);
    gameplay.switchState(GamePhase::RacePhase);
    for (int i = 0; i < 70; ++i) engine.advance(kFrame);
    Rocket& rocket = *gameplay.rocket();
    input.press(middle);
    bool holding = true;
    for (int i = 0; i < 300; ++i) engine.advance(kFrame);  // past the start and into the climb

    for (auto _ : state) {
      engine.advance(kFrame);
      const float heat = rocket.heat();
      if (holding && heat >= AutoPlayer::RELEASE_HEAT) {
        input.release();
        holding = false;
      } else if (!holding && heat <= AutoPlayer::PRESS_HEAT) {
        input.press(middle);
        holding = true;
      }
    }
    state.counters["opponents"] = static_cast<double>(opponents);
    state.counters["exploded"] = rocket.hasExploded() ? 1.0 : 0.0;
    engine.quit();
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
  platform::Log::setSink(nullptr);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
