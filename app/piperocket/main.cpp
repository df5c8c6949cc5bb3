// The game's executable: parses the options, builds the engine with its modules (the data
// directory, preferences, physics, audio, the game's data assets, scene loading), loads the first
// scene and hands the frame loop to a backend: a window when there is a display (or offscreen
// rendering for a screenshot), the headless loop otherwise; in a browser, the page's frames.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "BalanceRun.h"
#include "framework/persistence/BaseDatabase.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LayoutReport.h"
#include "game/autoplay/LevelReport.h"
#include "game/content/PipeCatalog.h"
#include "game/content/MainScene.h"
#include "game/content/AssetWatcher.h"
#include "game/content/IconScene.h"
#include "game/content/PuzzleScene.h"
#include "game/flow/DataSO.h"
#include "game/flow/GameData.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/StateDigest.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/device/ProcessMemory.h"
#include "platform/device/SystemLanguage.h"
#include "platform/backend/headless/HeadlessBackend.h"
#if PIPEROCKET_HAS_DESKTOP_BACKEND
#include "platform/backend/sdl/SdlBackend.h"
#endif
#if PIPEROCKET_HAS_WEB_BACKEND
#include "platform/backend/web/WebBackend.h"
#endif
#include "platform/engine/Engine.h"
#include "platform/engine/StopSignal.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scene/SceneObject.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/DirectorySnapshot.h"
#include "platform/storage/Environment.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TextAssets.h"

namespace {

constexpr const char* kBuildVersion = PIPEROCKET_VERSION;
/// Frames between the digests a recording stores when --digest-every does not say.
constexpr int kRecordedDigestEvery = 10;
/// The exit status of a replay whose game went another way than the recording's.
constexpr int kReplayDiffers = 3;

/// Prints the state digest every N frames ("digest frame=120 0123456789abcdef").
class DigestPrinter final : public platform::EngineModule {
 public:
  explicit DigestPrinter(int every) : every_(every) {}
  void frameEnd() override {
    const long long frame = platform::Engine::current().time().frameCount;
    if (frame % every_ != 0) return;
    std::printf("digest frame=%lld %s\n", frame, platform::InputRecording::digestText(StateDigest::compute()).c_str());
  }

 private:
  int every_;
};

/// The last line of a recorded or replayed run: the same game ends with the same line.
void printFinalDigest(long long frames, std::uint64_t digest) {
  std::printf("digest=%s frames=%lld\n", platform::InputRecording::digestText(digest).c_str(), frames);
  std::fflush(stdout);
}

/// Every scene the game ships, "Main" (the game) first.
void registerScenes(platform::SceneCatalog& catalog, const AppOptions& options) {
  MainSceneSettings main;
  if (options.debugPanel) main.debugPanelGesture = true;
  // A scene shown over "Main" is tried on its own: the game would draw its screens over it and
  // take its touches.
  if (options.scene && *options.scene != platform::SceneCatalog::kMainScene) main.gameScene = false;
  registerMainScene(catalog, main);
  registerPuzzleScene(catalog);
  registerIconScene(catalog);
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
  // Saves are written, flushed and renamed off the frame thread.
  engine.addModule(std::make_unique<platform::FileWriter>());
  engine.addModule(std::make_unique<platform::Preferences>(directory));
  engine.addModule(std::make_unique<platform::PhysicsWorld>());
  engine.addModule(std::make_unique<platform::AudioSystem>());
  const platform::Environment::Lookup environment = platform::Environment::process();
  const platform::TextAssets assets(platform::TextAssets::rootFrom(environment));
  engine.addModule(GameData::load(assets));
  if (options.watchAssets) engine.addModule(std::make_unique<AssetWatcher>(assets));
  platform::SceneCatalog catalog;
  registerScenes(catalog, options);
  engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
  engine.addModule(std::make_unique<platform::StopSignal>());
}

/// Where a run's saves are finished before it ends (and a bot's or a replay's folder goes): the
/// application's quit reaches every component, so whatever saves on quit saves, then the writer
/// thread writes everything still queued.
void drainSaves(platform::Engine& engine) {
  engine.quit();
  platform::FileWriter::current().drain();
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

/// The save a recording starts from: the data directory's files before the game reads them.
platform::DirectorySnapshot::Files startingSave(const AppOptions& options, const std::string& dataDirectory) {
  if (!options.record) return {};
  platform::Result<platform::DirectorySnapshot::Files> files = platform::DirectorySnapshot::read(dataDirectory);
  if (!files) throw std::runtime_error("cannot read the save to record: " + files.error());
  return *files;
}

/// The run's options a replay needs to start the same game.
std::map<std::string, std::string> recordedSettings(const AppOptions& options) {
  std::map<std::string, std::string> settings;
  if (options.scene) settings["scene"] = *options.scene;
  settings["language"] = platform::Device::current().language().tag();
  if (options.debugPanel) settings["debugPanel"] = "on";
  return settings;
}

/// With --record: the recorder, added before the first scene is built so that the screen it saw
/// and every frame after are in the recording. Null without --record.
platform::InputRecorder* startRecording(platform::Engine& engine, const AppOptions& options,
                                        platform::DirectorySnapshot::Files save) {
  if (!options.record) return nullptr;
  platform::InputRecording::Header header;
  header.build = kBuildVersion;
  header.seed = engineOptions(options).randomSeed;
  header.digestEvery = options.digestEvery.value_or(kRecordedDigestEvery);
  header.settings = recordedSettings(options);
  header.files = std::move(save);
  return &engine.addModule(std::make_unique<platform::InputRecorder>(platform::InputRecorder::fileSink(*options.record),
                                                                     std::move(header), &StateDigest::compute));
}

/// Ends a recording with its frame count and the digest of its last frame, printed too.
void finishRecording(platform::InputRecorder* recorder) {
  if (!recorder) return;
  recorder->finish();
  printFinalDigest(recorder->framesRecorded(), recorder->lastDigest());
}

/// "memory: level=3 peak_kb=25224 resident_kb=25100" after the `played`th level, read as it ends.
void printMemory(int played) {
  if (const std::optional<platform::ProcessMemory> memory = platform::ProcessMemory::current()) {
    std::printf("memory: level=%d peak_kb=%lld resident_kb=%lld\n", played, memory->peakResidentKb, memory->residentKb);
  } else {
    std::printf("memory: level=%d peak_kb=? resident_kb=?\n", played);
  }
}

/// Every run watches the levels end (a replay prints what the recorded run printed); the lines
/// go to standard output when `print` is set, each followed by the process's memory with `memory`.
LevelReport& watchLevels(bool print, bool memory = false) {
  platform::SceneObject& host = platform::SceneObject::create("LevelReport");
  host.markPersistent();
  LevelReport& report = host.addComponent<LevelReport>();
  if (print) {
    report.setOnLevel([memory, played = 0](const AutoPlayer::Result& result) mutable {
      std::printf("%s\n", AutoPlayer::line(result).c_str());
      if (memory) printMemory(++played);
      std::fflush(stdout);
    });
  }
  return report;
}

void addDigestPrinter(platform::Engine& engine, const AppOptions& options) {
  if (options.digestEvery) engine.addModule(std::make_unique<DigestPrinter>(*options.digestEvery));
}

/// Readies a run's engine: the modules and the language, then the recorder with --record (given
/// the save as it was before the engine was made) and the digest printer with --digest-every.
/// Returns the recorder, null without --record.
platform::InputRecorder* prepareRun(platform::Engine& engine, const AppOptions& options, const std::string& dataDirectory,
                                    platform::DirectorySnapshot::Files save) {
  addModules(engine, options, dataDirectory);
  applyLanguage(options);
  if (options.safeArea) platform::Screen::setSafeAreaInsets(*options.safeArea);
  platform::InputRecorder* recorder = startRecording(engine, options, std::move(save));
  addDigestPrinter(engine, options);
  return recorder;
}

/// A run whose saves failed says how many as its last line and fails (1), whatever it did else:
/// the player's progress is not where the next run looks for it.
int withSavesChecked(int status) {
  platform::FileWriter& writer = platform::FileWriter::current();
  writer.drain();
  if (writer.failedWrites() == 0) return status;
  std::printf("saves failed: %d\n", writer.failedWrites());
  std::fflush(stdout);
  return 1;
}

/// The table alone on standard output; the game's log goes to standard error.
void logToStandardError() {
  platform::Log::setSink([](platform::LogLevel level, const std::string& message) {
    const char* prefix = level == platform::LogLevel::Error ? "Error: " : level == platform::LogLevel::Warning ? "Warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
  });
}

/// The bot's run: its table on standard output, non-zero when a level was lost.
int runAutoplay(const AppOptions& options, const std::string& dataDirectory) {
  logToStandardError();
  platform::DirectorySnapshot::Files save = startingSave(options, dataDirectory);
  platform::Engine engine(engineOptions(options), std::make_unique<platform::ManualClock>());
  platform::InputRecorder* recorder = prepareRun(engine, options, dataDirectory, std::move(save));
  platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
  const LevelReport& report = watchLevels(true, options.memory);
  AutoPlayer::Options botOptions;
  botOptions.style = AutoPlayer::styleNamed(options.botStyle.value_or("steady")).value();
  // A newcomer's timing varies with the seed, as each player's would.
  if (botOptions.style == AutoPlayer::Style::Novice) botOptions.timingSeed = engineOptions(options).randomSeed;
  AutoPlayer bot(engine, PipeCatalog::load(), botOptions);
  std::vector<AutoPlayer::Result> results;
  try {
    results = bot.play(*options.autoplay);
  } catch (const AutoPlayer::EngineQuit&) {
    // A signal stopped the run: the levels played so far stand, the one under way is not counted.
    results = report.results();
  }
  std::printf("%s\n", AutoPlayer::summary(report.results()).c_str());
  finishRecording(recorder);
  if (options.digestEvery && !recorder) printFinalDigest(engine.time().frameCount, StateDigest::compute());
  drainSaves(engine);
  int status = 0;
  for (const AutoPlayer::Result& result : results) {
    if (!result.won) status = 1;
  }
  return withSavesChecked(status);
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
  platform::DirectorySnapshot::Files save = startingSave(options, dataDirectory);
  platform::Engine engine(engineOptions(options), std::move(clock));
  platform::InputRecorder* recorder = prepareRun(engine, options, dataDirectory, std::move(save));
  loadFirstScenes(options);
  watchLevels(false);
  platform::HeadlessBackend::Options backendOptions;
  if (options.frames) backendOptions.frames = *options.frames;
  const int frames = platform::HeadlessBackend(manualClock, backendOptions).run(engine);
  finishRecording(recorder);
  drainSaves(engine);
  platform::Log::info("[piperocket] Ran {0} frames headless", frames);
  return withSavesChecked(0);
}

/// A fresh directory for a run's saves, removed when the run ends.
class FreshDataDirectory {
 public:
  FreshDataDirectory() : path_(freshDataDirectory()) {}
  ~FreshDataDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FreshDataDirectory(const FreshDataDirectory&) = delete;
  FreshDataDirectory& operator=(const FreshDataDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Plays a recording back headless from its starting save: the per-level lines, then the digest
/// of the last frame. 0 when every stored digest agreed, 2 for a recording that cannot be read,
/// kReplayDiffers at the first frame whose state differs.
int runReplay(const AppOptions& options) {
  logToStandardError();
  // Read a line at a time: a long recording costs little more memory than its text.
  platform::Result<platform::InputRecording::Reader> read = platform::InputRecording::Reader::read(*options.replay);
  if (!read) {
    std::fprintf(stderr, "piperocket: --replay: %s\n", read.error().c_str());
    return 2;
  }
  platform::InputRecording::Reader& recording = *read;
  const platform::InputRecording::Header& header = recording.header();
  if (header.build != kBuildVersion) {
    std::fprintf(stderr, "piperocket: warning: the recording was made by build %s, this is build %s; it may play differently\n",
                 header.build.c_str(), kBuildVersion);
  }
  if (!recording.end()) std::fprintf(stderr, "piperocket: warning: the recording has no end line: it was cut short\n");

  // The run's options as the recorded run had them.
  AppOptions replayed = options;
  replayed.seed = header.seed;
  const auto setting = [&header](const char* name) -> std::optional<std::string> {
    const auto found = header.settings.find(name);
    return found == header.settings.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
  replayed.scene = setting("scene");
  replayed.language = setting("language");
  replayed.debugPanel = setting("debugPanel").has_value();
  if (replayed.language && !platform::SystemLanguage::fromLocaleName(*replayed.language)) {
    std::fprintf(stderr, "piperocket: --replay: %s: line 1: '%s' is not a language tag\n", options.replay->c_str(),
                 replayed.language->c_str());
    return 2;
  }
  if (const auto error = unknownScene(replayed)) {
    std::fprintf(stderr, "piperocket: --replay: %s: line 1: %s\n", options.replay->c_str(), error->c_str());
    return 2;
  }

  const FreshDataDirectory directory;
  const platform::Result<void> restored = platform::DirectorySnapshot::write(directory.path(), header.files);
  if (!restored) {
    std::fprintf(stderr, "piperocket: --replay: %s: line 1: %s\n", options.replay->c_str(), restored.error().c_str());
    return 2;
  }
  platform::Engine engine(engineOptions(replayed), std::make_unique<platform::ManualClock>());
  addModules(engine, replayed, directory.path());
  applyLanguage(replayed);
  addDigestPrinter(engine, options);
  platform::InputPlayer player(recording);
  player.applyStartingScreen();
  loadFirstScenes(replayed);
  watchLevels(true);
  const platform::InputPlayer::Outcome outcome = player.run(engine, &StateDigest::compute);
  if (outcome.mismatch) {
    const platform::InputPlayer::Mismatch& mismatch = *outcome.mismatch;
    std::fprintf(stderr,
                 "piperocket: replay: frame %lld differs from the recording: its state's digest is %s, the recording's %s "
                 "(the last frame that agreed: %lld)\n",
                 mismatch.frame, platform::InputRecording::digestText(mismatch.actual).c_str(),
                 platform::InputRecording::digestText(mismatch.expected).c_str(), mismatch.lastAgreed);
    return kReplayDiffers;
  }
  drainSaves(engine);
  // A replay a signal stopped agreed as far as it went: no final digest to compare.
  if (!platform::StopSignal::received()) printFinalDigest(outcome.framesPlayed, outcome.digest);
  return withSavesChecked(0);
}

/// Pixels per point of the layout report's screen: a phone's usual density.
constexpr float kReportPixelsPerPoint = 3.0f;

/// A save in `dataDirectory` of a game at `level` with `money`, written by the game itself.
void writeReportSave(const AppOptions& options, const std::string& dataDirectory, int level, float money) {
  platform::Engine engine(engineOptions(options), std::make_unique<platform::ManualClock>());
  addModules(engine, options, dataDirectory);
  platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
  for (int i = 0; i < 600 && !GameplayManager::instance(); ++i) engine.advance(AutoPlayer::SECONDS_PER_FRAME);
  Orvel::BaseDatabase* database = Orvel::BaseDatabase::instance();
  if (!database) throw std::runtime_error("the layout report's game did not start");
  DataSO& record = GameData::current().data();
  record.level = level;
  record.money = money;
  database->saveGame();
  engine.advance(AutoPlayer::SECONDS_PER_FRAME);
  engine.quit();
}

/// The layout of every phase on a screen of the asked-for shape, as JSON lines; the broken rules
/// on standard error and exit status 1 when there are any.
/// With --data-dir the game saved there (a new one in an empty directory), else level 999.
int runLayoutReport(const AppOptions& options) {
  logToStandardError();
  const FreshDataDirectory fresh;
  if (!options.dataDirectory) {
    writeReportSave(options, fresh.path(), LayoutReport::REPORT_LEVEL, LayoutReport::REPORT_MONEY);
  }
  const std::string& directory = options.dataDirectory ? *options.dataDirectory : fresh.path();
  platform::Engine engine(engineOptions(options), std::make_unique<platform::ManualClock>());
  addModules(engine, options, directory);
  applyLanguage(options);
  const auto [width, height] = *options.layoutReport;
  platform::Screen::setSize(static_cast<int>(static_cast<float>(width) * kReportPixelsPerPoint),
                            static_cast<int>(static_cast<float>(height) * kReportPixelsPerPoint));
  platform::Screen::setPixelsPerPoint(kReportPixelsPerPoint);
  if (options.safeArea) platform::Screen::setSafeAreaInsets(*options.safeArea);
  platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
  const LayoutReport::Run run = LayoutReport::play(engine, PipeCatalog::load());
  for (const LayoutReport::Element& element : run.elements) std::printf("%s\n", LayoutReport::line(element).c_str());
  std::fflush(stdout);
  std::vector<std::string> problems = run.failures;
  for (std::string& problem : LayoutReport::problems(run.elements)) problems.push_back(std::move(problem));
  for (const std::string& problem : problems) std::fprintf(stderr, "layout: %s\n", problem.c_str());
  engine.quit();
  return problems.empty() ? 0 : 1;
}

#if PIPEROCKET_HAS_DESKTOP_BACKEND
/// In a window, or offscreen (no display needed) for a screenshot. Fails (1) when a screenshot
/// could not be written.
int runWindow(const AppOptions& options, const std::string& dataDirectory, bool offscreen) {
  // Offscreen, nobody watches: frames run on a manual clock as in the headless run, so a
  // screenshot of frame N shows the same game every time.
  auto clock = offscreen ? std::make_unique<platform::ManualClock>() : nullptr;
  platform::ManualClock* manualClock = clock.get();
  platform::DirectorySnapshot::Files save = startingSave(options, dataDirectory);
  platform::Engine engine(engineOptions(options), std::move(clock));
  platform::InputRecorder* recorder = prepareRun(engine, options, dataDirectory, std::move(save));
  loadFirstScenes(options);
  watchLevels(false);
  // Brings the game to the picture asked for; it stays alive so that its finger stays down.
  std::optional<AutoPlayer> bot;
  if (options.botUntil) {
    const AutoPlayer::Stage stage = AutoPlayer::stageNamed(*options.botUntil).value();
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
  if (options.safeArea) backendOptions.window.safeArea = *options.safeArea;
  backendOptions.frames = options.frames;
  // Offscreen nobody closes the window: the run has the headless run's length.
  if (offscreen && !backendOptions.frames) backendOptions.frames = platform::HeadlessBackend::Options{}.frames;
  backendOptions.screenshotPath = options.screenshot;
  backendOptions.manualClock = manualClock;
  platform::SdlBackend backend(backendOptions);
  const int frames = backend.run(engine);
  finishRecording(recorder);
  platform::Log::info("[piperocket] Ran {0} frames {1}", frames, offscreen ? "offscreen" : "in a window");
  return withSavesChecked(backend.screenshotsWritten() ? 0 : 1);
}

bool displayPresent() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}
#endif

#if PIPEROCKET_HAS_WEB_BACKEND
/// In the browser's page: the backend takes the engine over and main returns while the page's
/// animation frames go on running the game.
int runInBrowser(const AppOptions& options, const std::string& dataDirectory) {
  auto engine = std::make_unique<platform::Engine>(engineOptions(options));
  addModules(*engine, options, dataDirectory);
  applyLanguage(options);
  loadFirstScenes(options);
  platform::WebBackend::start(std::move(engine), {});
  return 0;
}
#endif

/// The run the options ask for, with its exit status.
int runAsked(const AppOptions& options, const std::string& dataDirectory) {
  if (options.balanceReport) {
    BalanceRun balance;
    balance.directory = *options.balanceReport;
    balance.seeds = options.balanceSeeds;
    balance.firstSeed = options.seed.value_or(1);
    balance.freshDirectory = freshDataDirectory;
    balance.addModules = [&options](platform::Engine& engine, const std::string& directory) {
      addModules(engine, options, directory);
    };
    return balance.run();
  }
  if (options.replay) return runReplay(options);
  if (options.layoutReport) return runLayoutReport(options);
#if PIPEROCKET_HAS_WEB_BACKEND
  return runInBrowser(options, dataDirectory);
#endif
  if (options.autoplay && !options.dataDirectory) {
    const FreshDataDirectory fresh;
    return runAutoplay(options, fresh.path());
  }
  // Held for the run, so that no second game saves over its progress. A directory that cannot
  // be locked at all (a file in its place) is left to the saves to report.
  const platform::Result<platform::DataDirectoryLock> lock = platform::DataDirectoryLock::acquire(dataDirectory);
  if (!lock && lock.failureKind() == platform::FailureKind::Unavailable) {
    std::fprintf(stderr, "piperocket: %s\n", lock.error().c_str());
    return 2;
  }
  if (!lock) std::fprintf(stderr, "piperocket: warning: %s\n", lock.error().c_str());
  if (options.autoplay) return runAutoplay(options, dataDirectory);
#if PIPEROCKET_HAS_DESKTOP_BACKEND
  // The bot runs on the manual clock of an offscreen run.
  if (options.screenshot) {
    return runWindow(options, dataDirectory, options.headless || options.botUntil || !displayPresent());
  }
  if (!options.headless && displayPresent()) return runWindow(options, dataDirectory, false);
#else
  if (options.screenshot) {
    std::fprintf(stderr, "piperocket: --screenshot needs the desktop build, which draws\n");
    return 2;
  }
#endif
  return runHeadless(options, dataDirectory);
}

}  // namespace

int main(int argc, char** argv) {
  platform::StopSignal::install();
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
  int status = 1;
  try {
    status = runAsked(options, *dataDirectory);
#if PIPEROCKET_HAS_DESKTOP_BACKEND
  } catch (const platform::SdlBackend::UnsupportedSize& error) {
    std::fprintf(stderr, "piperocket: --window: %s\n", error.what());
    return 2;
#endif
  } catch (const AutoPlayer::EngineQuit&) {
    // A signal stopped a bot that was bringing a picture about: said below.
  } catch (const std::logic_error& error) {
    // Configuration and programming errors end the run with their message.
    platform::Log::error("{0}", error.what());
  } catch (const std::exception& error) {
    platform::Log::error("[piperocket] {0}", error.what());
  }
  // Ended cleanly, but not as asked: the status a shell expects of a run the signal stopped.
  if (const int signal = platform::StopSignal::received()) {
    std::fprintf(stderr, "piperocket: stopped by %s\n", platform::StopSignal::name(signal));
    return 128 + signal;
  }
  return status;
}
