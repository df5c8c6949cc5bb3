/*
 * Has the bot play the authored levels again and again and turns the outcomes into a report. Each
 * pair of upgrade regime and seed is one campaign, with an engine and a data directory of its own,
 * so games share no save. The first campaign also supplies the level list from which the report
 * and the top upgrades are made, so the order of the regimes matters. The results are collected in
 * memory and written as files at the end, and a child process then draws charts from that
 * directory. A stop signal ends the run before anything is written.
 */
#include "BalanceRun.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "framework/persistence/BaseDatabase.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/BalanceReport.h"
#include "game/content/PipeCatalog.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StopSignal.h"
#include "platform/log/Log.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/storage/FileSystem.h"
#include "platform/time/Clock.h"

#ifndef __EMSCRIPTEN__
// POSIX leaves it to the program to declare this variable; it passes the parent's environment on
// to the chart script.
extern char** environ;
#endif

namespace {

using Regime = BalanceReport::Regime;

#ifndef __EMSCRIPTEN__
// Fixed paths: nothing from the command line or the environment chooses what runs.
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kChartScript = PIPEROCKET_SOURCE_DIR "/tools/balance_charts.py";
/// The chart script's exit status when matplotlib cannot be imported.
constexpr int kNoPlottingLibrary = 3;
#endif
/// The bot's timing has a generator of its own; the seed is mixed so it does not repeat the
/// game's sequence.
constexpr std::uint64_t kTimingSalt = 0x7469'6d69'6e67ULL;

struct Campaign {
  std::vector<AutoPlayer::Result> results;
  std::vector<BalanceReport::Level> levels;
};

/// A new game on an engine of its own: the bot plays every authored level once.
Campaign playCampaign(const BalanceRun& run, Regime regime, std::uint64_t seed,
                      const BalanceReport::Upgrades* preset, bool recordRace) {
  const std::string dataDirectory = run.freshDirectory();
  Campaign campaign;
  {
    platform::EngineOptions options;
    options.randomSeed = seed;
    platform::Engine engine(options, std::make_unique<platform::ManualClock>());
    run.addModules(engine, dataDirectory);
    platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
    const std::vector<LevelSO*> authored = GameData::current().levels();
    for (std::size_t i = 0; i < authored.size(); ++i) {
      campaign.levels.push_back({static_cast<int>(i) + 1, authored[i]->targetDistance, authored[i]->priceRank1});
    }
    if (preset) {
      // The save holds the upgrades before the first level is played.
      for (int frame = 0; frame < 600 && !(GameManager::instance() && GameManager::instance()->loads() > 0); ++frame) {
        // The wait ends once GameManager counts a load, or after 600 frames, so a load that does
        // not come cannot hang the report.
        engine.advance(AutoPlayer::SECONDS_PER_FRAME);
      }
      DataSO& record = GameData::current().data();
      record.speedUpgradeLevel = static_cast<float>(preset->speed);
      record.coolerUpgradeLevel = static_cast<float>(preset->cooler);
      if (Orvel::BaseDatabase* database = Orvel::BaseDatabase::instance()) database->saveGame();
    }
    AutoPlayer::Options botOptions;
    botOptions.buyUpgrades = regime == Regime::Bought;
    // The same seed gives the same timing again, and two different seeds cannot end up with the
    // same one, since XOR with a constant is reversible. Seed 1 becomes 0x74696d696e66.
    botOptions.timingSeed = seed ^ kTimingSalt;
    botOptions.recordRace = recordRace;
    AutoPlayer bot(engine, PipeCatalog::load(), botOptions);
    try {
      // If play throws, the assignment does not happen: results stays empty while levels is
      // already filled.
      campaign.results = bot.play(static_cast<int>(campaign.levels.size()));
    } catch (const AutoPlayer::EngineQuit&) {
      // A signal stopped the report; its caller ends it once this game's folder is gone.
    }
    // The block ends right after this, destroying the bot before the engine it refers to, and both
    // before the directory is deleted below.
    engine.quit();
  }
  // With an error code remove_all reports a failure without throwing, so a leftover folder does
  // not cost the results.
  std::error_code ignored;
  std::filesystem::remove_all(dataDirectory, ignored);
  return campaign;
}

bool writeFile(const std::string& directory, const std::string& name, const std::string& text) {
  const std::string path = platform::FileSystem::join(directory, name);
  const platform::Result<void> written = platform::FileSystem::writeFileAtomically(path, text);
  if (!written) std::fprintf(stderr, "piperocket: cannot write %s: %s\n", path.c_str(), written.error().c_str());
  return static_cast<bool>(written);
}

/// Runs the chart script on `directory` without a shell; true when it drew every chart.
bool drawCharts(const std::string& directory) {
#ifdef __EMSCRIPTEN__
  std::fprintf(stderr, "piperocket: the charts are drawn by the desktop build; %s has the report and its CSV files\n",
               directory.c_str());
  return false;
#else
  // The argument array needs writable char pointers, hence the local copies; they must outlive the
  // spawn call.
  std::string python = kPython;
  std::string script = kChartScript;
  std::string target = directory;
  char* argv[] = {python.data(), script.data(), target.data(), nullptr};
  pid_t child = 0;
  // posix_spawn returns the error number itself, which is why strerror gets the result and not
  // errno.
  const int spawned = posix_spawn(&child, kPython, nullptr, nullptr, argv, environ);
  if (spawned != 0) {
    std::fprintf(stderr,
                 "piperocket: cannot start %s (%s): no charts were drawn. Install python3 and python3-matplotlib "
                 "(make deps); %s has the report and its CSV files\n",
                 kPython, std::strerror(spawned), directory.c_str());
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means waiting again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      std::fprintf(stderr, "piperocket: lost the chart script: %s\n", std::strerror(errno));
      return false;
    }
  }
  // The exit status has a meaning only after a normal exit, so WIFEXITED is tested first; a child
  // killed by a signal gets the general message below.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoPlottingLibrary) {
    std::fprintf(stderr,
                 "piperocket: matplotlib is missing, so no charts were drawn: install python3-matplotlib (make deps); "
                 "%s has the report and its CSV files\n",
                 directory.c_str());
  } else {
    std::fprintf(stderr, "piperocket: the chart script %s failed; %s has the report and its CSV files\n", kChartScript,
                 directory.c_str());
  }
  return false;
#endif
}

}  // namespace

int BalanceRun::run() const {
  const platform::Result<void> created = platform::FileSystem::createDirectories(directory);
  if (!created) {
    std::fprintf(stderr, "piperocket: cannot create %s: %s\n", directory.c_str(), created.error().c_str());
    return 1;
  }
  // Only trouble reaches the terminal: thirty games of log lines would bury it.
  platform::Log::setSink([](platform::LogLevel level, const std::string& message) {
    if (level == platform::LogLevel::Info) return;
    std::fprintf(stderr, "%s%s\n", level == platform::LogLevel::Error ? "Error: " : "Warning: ", message.c_str());
  });
  std::vector<std::uint64_t> seedList;
  // With firstSeed 5 and seeds 3 the list is 5, 6, 7. At least one seed is required, because the
  // report is created inside the loop and used after it.
  for (int i = 0; i < seeds; ++i) seedList.push_back(firstSeed + static_cast<std::uint64_t>(i));

  std::optional<BalanceReport> report;
  for (Regime regime : {Regime::None, Regime::Bought, Regime::Top}) {
    for (std::uint64_t seed : seedList) {
      // The top regime needs the levels' rewards, known once the first game has loaded them.
      const BalanceReport::Upgrades top = report ? report->top() : BalanceReport::Upgrades{};
      const bool profile = regime == Regime::None && seed == seedList.front();
      // Top comes last in the regime list, so the report exists by then and top holds real levels.
      // The other regimes pass null, which leaves the record's upgrades alone.
      Campaign campaign = playCampaign(*this, regime, seed, regime == Regime::Top ? &top : nullptr, profile);
      // Tested before the results are added, so a game cut short does not count.
      if (platform::StopSignal::received()) return 1;
      if (!report) {
        report.emplace(campaign.levels, BalanceReport::topUpgrades(campaign.levels, DataSO::START_MONEY), seedList);
      }
      int won = 0;
      for (const AutoPlayer::Result& result : campaign.results) {
        report->add(regime, seed, result);
        if (result.won && result.place == 1) ++won;
      }
      // The profile comes from the last level played in the very first campaign, the only one told
      // to record its race.
      if (profile && !campaign.results.empty()) report->setProfile(regime, seed, campaign.results.back());
      std::printf("balance: %s seed %llu: %zu levels, %d won\n", BalanceReport::regimeName(regime),
                  static_cast<unsigned long long>(seed), campaign.results.size(), won);
      std::fflush(stdout);
    }
  }
  // The chain stops at the first file that cannot be written; writeFile has then already named it.
  const bool written = writeFile(directory, "report.md", report->markdown()) &&
                       writeFile(directory, "runs.csv", report->runsCsv()) &&
                       writeFile(directory, "levels.csv", report->levelsCsv()) &&
                       writeFile(directory, "race.csv", report->raceCsv());
  if (!written) return 1;
  std::printf("balance: wrote %s/report.md with runs.csv, levels.csv and race.csv\n", directory.c_str());
  // Missing charts make the exit status 1, but the report and CSV files written above remain.
  if (!drawCharts(directory)) return 1;
  std::printf("balance: drew the charts\n");
  return 0;
}
