// The game's executable: parses the options, builds the engine with its modules (the data
// directory, preferences, physics, audio, the game's data assets, scene loading), loads the first
// scene and hands the frame loop to a backend.

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "game/content/MainScene.h"
#include "game/flow/GameData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Environment.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TextAssets.h"

namespace {

/// The modules every run needs, in the order their frame hooks run.
void addModules(platform::Engine& engine, const std::string& dataDirectory) {
  auto& directory = engine.addModule(std::make_unique<platform::DataDirectory>(dataDirectory));
  engine.addModule(std::make_unique<platform::Preferences>(directory));
  engine.addModule(std::make_unique<platform::PhysicsWorld>());
  engine.addModule(std::make_unique<platform::AudioSystem>());
  const platform::Environment::Lookup environment = platform::Environment::process();
  engine.addModule(GameData::load(platform::TextAssets(platform::TextAssets::rootFrom(environment))));
  platform::SceneCatalog catalog;
  registerMainScene(catalog);
  engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
}

int runHeadless(const AppOptions& options, const std::string& dataDirectory) {
  auto clock = std::make_unique<platform::ManualClock>();
  platform::ManualClock& manualClock = *clock;
  platform::Engine engine({}, std::move(clock));
  addModules(engine, dataDirectory);
  platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
  platform::HeadlessBackend::Options backendOptions;
  if (options.frames) backendOptions.frames = *options.frames;
  const int frames = platform::HeadlessBackend(manualClock, backendOptions).run(engine);
  platform::Log::info("[piperocket] Ran {0} frames headless", frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const auto error = AppOptions::parse(arguments, options)) {
    std::fprintf(stderr, "piperocket: %s\n\n%s", error->c_str(), AppOptions::usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(AppOptions::usage().c_str(), stdout);
    return 0;
  }
  const platform::Result<std::string> dataDirectory =
      platform::DataDirectory::resolve(options.dataDirectory, platform::Environment::process());
  if (!dataDirectory) {
    std::fprintf(stderr, "piperocket: %s\n", dataDirectory.error().c_str());
    return 2;
  }
  try {
    // No window backend yet: every run is headless.
    return runHeadless(options, *dataDirectory);
  } catch (const std::logic_error& error) {
    // Configuration and programming errors end the run with their message.
    platform::Log::error("{0}", error.what());
    return 1;
  } catch (const std::exception& error) {
    platform::Log::error("[piperocket] {0}", error.what());
    return 1;
  }
}
