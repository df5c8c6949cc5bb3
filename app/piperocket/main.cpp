// The game's executable: parses the options, builds the engine with its modules (the data
// directory, preferences, physics, audio, the game's data assets, scene loading), loads the first
// scene and hands the frame loop to a backend: a window when there is a display (or offscreen
// rendering for a screenshot), the headless loop otherwise.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/content/PipeCatalog.h"
#include "game/content/MainScene.h"
#include "game/content/PuzzleScene.h"
#include "game/flow/GameData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/device/ProcessMemory.h"
#include "platform/device/SystemLanguage.h"
#include "platform/backend/headless/HeadlessBackend.h"
#if PIPEROCKET_HAS_DESKTOP_BACKEND
#include "platform/backend/sdl/SdlBackend.h"
#endif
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

/// Every scene the game ships, "Main" (the game) first.
void registerScenes(platform::SceneCatalog& catalog, const AppOptions& options) {
  MainSceneSettings main;
  if (options.debugPanel) main.debugPanelGesture = true;
  // A scene shown over "Main" is tried on its own: the game would draw its screens over it and
  // take its touches.
  if (options.scene && *options.scene != platform::SceneCatalog::kMainScene) main.gameScene = false;
  registerMainScene(catalog, main);
  registerPuzzleScene(catalog);
}

/// Why `--scene NAME` cannot start, with the names that can; none when it can.
std::optional<std::string> unknownScene(const AppOptions& options) {
  if (!options.scene) return std::nullopt;
  platform::SceneCatalog catalog;
  registerScenes(catalog, options);
  if (catalog.contains(*options.scene)) return std::nullopt;
  std::string known;
  for (int i = 0; i < catalog.count(); ++i) known += (i ? ", " : "") + catalog.nameAt(i);
  return "--scene: no scene named '" + *options.scene + "'; the scenes are " + known;
}

/// The modules every run needs, in the order their frame hooks run.
void addModules(platform::Engine& engine, const AppOptions& options, const std::string& dataDirectory) {
  auto& directory = engine.addModule(std::make_unique<platform::DataDirectory>(dataDirectory));
  engine.addModule(std::make_unique<platform::Preferences>(directory));
  engine.addModule(std::make_unique<platform::PhysicsWorld>());
  engine.addModule(std::make_unique<platform::AudioSystem>());
  const platform::Environment::Lookup environment = platform::Environment::process();
  engine.addModule(GameData::load(platform::TextAssets(platform::TextAssets::rootFrom(environment))));
  platform::SceneCatalog catalog;
  registerScenes(catalog, options);
  engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
}

/// Plays in the language the options ask for; the tag was checked when the options were read.
void applyLanguage(const AppOptions& options) {
  if (!options.language) return;
  platform::Device::current().setLanguage(*platform::SystemLanguage::fromLocaleName(*options.language));
}

platform::EngineOptions engineOptions(const AppOptions& options) {
  platform::EngineOptions engine;
  if (options.seed) engine.randomSeed = *options.seed;
  return engine;
}

/// "memory: level=3 peak_kb=25224 resident_kb=25100" after the `played`th level, read as it ends.
void printMemory(int played) {
  if (const std::optional<platform::ProcessMemory> memory = platform::ProcessMemory::current()) {
    std::printf("memory: level=%d peak_kb=%lld resident_kb=%lld\n", played, memory->peakResidentKb, memory->residentKb);
  } else {
    std::printf("memory: level=%d peak_kb=? resident_kb=?\n", played);
  }
}

/// The bot's run: its table on standard output, non-zero when a level was lost.
int runAutoplay(const AppOptions& options, const std::string& dataDirectory) {
  // The table alone on standard output; the game's log goes to standard error.
  platform::Log::setSink([](platform::LogLevel level, const std::string& message) {
    const char* prefix = level == platform::LogLevel::Error ? "Error: " : level == platform::LogLevel::Warning ? "Warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
  });
  platform::Engine engine(engineOptions(options), std::make_unique<platform::ManualClock>());
  addModules(engine, options, dataDirectory);
  applyLanguage(options);
  platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
  AutoPlayer bot(engine, PipeCatalog::load());
  int played = 0;
  const std::vector<AutoPlayer::Result> results = bot.play(*options.autoplay, [&](const AutoPlayer::Result& result) {
    std::printf("%s\n", AutoPlayer::line(result).c_str());
    if (options.memory) printMemory(++played);
    std::fflush(stdout);
  });
  std::printf("%s\n", AutoPlayer::summary(results).c_str());
  engine.quit();
  for (const AutoPlayer::Result& result : results) {
    if (!result.won) return 1;
  }
  return 0;
}

/// A fresh directory for a bot's saves, so that every run starts from a new game.
std::string freshDataDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "piperocket-autoplay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a directory for the bot's saves");
  return pattern;
}

/// "Main" (the bus, the save, the game), then the scene asked for over it as the active scene.
void loadFirstScenes(const AppOptions& options) {
  platform::SceneLoading& loading = platform::SceneLoading::current();
  loading.loadScene(platform::SceneCatalog::kMainScene);
  if (!options.scene || *options.scene == platform::SceneCatalog::kMainScene) return;
  loading.loadScene(*options.scene, platform::LoadSceneMode::Additive);
  if (platform::Scene* shown = loading.getSceneByName(*options.scene)) loading.setActiveScene(*shown);
}

int runHeadless(const AppOptions& options, const std::string& dataDirectory) {
  auto clock = std::make_unique<platform::ManualClock>();
  platform::ManualClock& manualClock = *clock;
  platform::Engine engine(engineOptions(options), std::move(clock));
  addModules(engine, options, dataDirectory);
  applyLanguage(options);
  loadFirstScenes(options);
  platform::HeadlessBackend::Options backendOptions;
  if (options.frames) backendOptions.frames = *options.frames;
  const int frames = platform::HeadlessBackend(manualClock, backendOptions).run(engine);
  platform::Log::info("[piperocket] Ran {0} frames headless", frames);
  return 0;
}

#if PIPEROCKET_HAS_DESKTOP_BACKEND
/// In a window, or offscreen (no display needed) for a screenshot. Fails (1) when a screenshot
/// could not be written.
int runWindow(const AppOptions& options, const std::string& dataDirectory, bool offscreen) {
  // Offscreen, nobody watches: frames run on a manual clock as in the headless run, so a
  // screenshot of frame N shows the same game every time.
  auto clock = offscreen ? std::make_unique<platform::ManualClock>() : nullptr;
  platform::ManualClock* manualClock = clock.get();
  platform::Engine engine(engineOptions(options), std::move(clock));
  addModules(engine, options, dataDirectory);
  applyLanguage(options);
  loadFirstScenes(options);
  // Brings the game to the picture asked for; it stays alive so that its finger stays down.
  std::optional<AutoPlayer> bot;
  if (options.botUntil) {
    const AutoPlayer::Stage stage = *options.botUntil == "puzzle" ? AutoPlayer::Stage::Puzzle
                                    : *options.botUntil == "race" ? AutoPlayer::Stage::Race
                                                                  : AutoPlayer::Stage::End;
    bot.emplace(engine, PipeCatalog::load());
    if (!bot->playUntil(stage)) {
      platform::Log::error("[piperocket] The bot did not reach the stage '{0}'", *options.botUntil);
      return 1;
    }
  }
  platform::SdlBackend::Options backendOptions;
  backendOptions.window.width = options.windowWidth;
  backendOptions.window.height = options.windowHeight;
  backendOptions.window.offscreen = offscreen;
  backendOptions.frames = options.frames;
  // Offscreen nobody closes the window: the run has the headless run's length.
  if (offscreen && !backendOptions.frames) backendOptions.frames = platform::HeadlessBackend::Options{}.frames;
  backendOptions.screenshotPath = options.screenshot;
  backendOptions.manualClock = manualClock;
  platform::SdlBackend backend(backendOptions);
  const int frames = backend.run(engine);
  platform::Log::info("[piperocket] Ran {0} frames {1}", frames, offscreen ? "offscreen" : "in a window");
  return backend.screenshotsWritten() ? 0 : 1;
}

bool displayPresent() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}
#endif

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
  if (options.scene && options.autoplay) {
    std::fprintf(stderr, "piperocket: --scene and --autoplay do not go together: the bot plays the game from its start\n");
    return 2;
  }
  if (const auto error = unknownScene(options)) {
    std::fprintf(stderr, "piperocket: %s\n", error->c_str());
    return 2;
  }
  const platform::Result<std::string> dataDirectory =
      platform::DataDirectory::resolve(options.dataDirectory, platform::Environment::process());
  if (!dataDirectory) {
    std::fprintf(stderr, "piperocket: %s\n", dataDirectory.error().c_str());
    return 2;
  }
  try {
    if (options.autoplay) {
      if (options.dataDirectory) return runAutoplay(options, *dataDirectory);
      const std::string fresh = freshDataDirectory();
      const int status = runAutoplay(options, fresh);
      std::error_code ignored;
      std::filesystem::remove_all(fresh, ignored);
      return status;
    }
#if PIPEROCKET_HAS_DESKTOP_BACKEND
    // The bot runs on the manual clock of an offscreen run.
    if (options.screenshot) {
      return runWindow(options, *dataDirectory, options.headless || options.botUntil || !displayPresent());
    }
    if (!options.headless && displayPresent()) return runWindow(options, *dataDirectory, false);
#else
    if (options.screenshot) {
      std::fprintf(stderr, "piperocket: --screenshot needs the desktop build, which draws\n");
      return 2;
    }
#endif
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
