// Real play cut short by a crash. A child process plays the game with the bot, buying upgrades
// before every level, its saves going through the game's writer thread, and is killed with SIGKILL
// at a random moment after a random number of its writes, many times over; each child goes on from
// what the last one left. After every kill the saved player record reads back whole and adds up
// (money = 1000 + the rewards of the levels before the saved one − the prices of the upgrades
// bought), and the level and the upgrades never go back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ChildWithPipe.h"
#endif

#include "framework/persistence/BaseDatabase.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/content/MainScene.h"
#include "game/content/PipeCatalog.h"
#include "game/flow/DataSO.h"
#include "game/flow/GameData.h"
#include "game/flow/UpgradeSystem.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/storage/TextAssets.h"
#include "platform/time/Clock.h"

namespace play_crash_test {

#ifndef __EMSCRIPTEN__

constexpr int kRuns = 20;
constexpr int kMostWritesBeforeAKill = 4;
constexpr int kLongestDelayMicroseconds = 3000;
constexpr const char* kRecord = "DataSO_0.sdata";

/// The child: the game as the app runs it, played by the bot until it is killed. Each write of the
/// player record that reached the disk is told to the parent with one byte. Never returns.
[[noreturn]] void playUntilKilled(const std::string& dataDirectory, int channel) {
  platform::Log::setSink([](platform::LogLevel, const std::string&) {});
  try {
    platform::Engine engine(platform::EngineOptions{}, std::make_unique<platform::ManualClock>());
    auto& directory = engine.addModule(std::make_unique<platform::DataDirectory>(dataDirectory));
    engine.addModule(std::make_unique<platform::FileWriter>(
        platform::FileWriter::Mode::Background, [channel](const std::string& path, std::string_view bytes) {
          platform::Result<void> written = platform::FileWriter::replaceFile(path, bytes);
          if (written && platform::FileSystem::fileNameOf(path) == kRecord) {
            const char byte = 1;
            if (::write(channel, &byte, 1) != 1) ::_exit(2);
          }
          return written;
        }));
    engine.addModule(std::make_unique<platform::Preferences>(directory));
    engine.addModule(std::make_unique<platform::PhysicsWorld>());
    engine.addModule(GameData::load(platform::TextAssets(PIPEROCKET_SOURCE_DIR "/assets")));
    platform::SceneCatalog catalog;
    registerMainScene(catalog, MainSceneSettings{});
    engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
    platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
    AutoPlayer::Options options;
    options.buyUpgrades = true;
    AutoPlayer bot(engine, PipeCatalog::load(), options);
    bot.play(100000);
  } catch (...) {
    ::_exit(3);
  }
  ::_exit(0);
}

/// The numbers of the saved record that must add up and never go back.
struct Progress {
  int level = 1;
  float money = 1000.0f;
  float speedUpgradeLevel = 1.0f;
  float coolerUpgradeLevel = 1.0f;
};

float moneyThatAddsUp(const Progress& saved, const std::vector<LevelSO*>& levels) {
  float money = 1000.0f;
  for (long long n = 1; n < saved.level; ++n) money += levels[static_cast<std::size_t>((n - 1) % levels.size())]->priceRank1;
  for (float l = 1.0f; l < saved.speedUpgradeLevel; l += 1.0f) money -= UpgradeSystem::upgradeCost(l);
  for (float l = 1.0f; l < saved.coolerUpgradeLevel; l += 1.0f) money -= UpgradeSystem::upgradeCost(l);
  return money;
}

TEST(PlayCrashTest, AfterAKillAtAnyMomentOfPlayTheSavedProgressAddsUpAndNeverGoesBack) {
  TemporaryDirectory directory;
  const std::unique_ptr<GameData> data = GameData::load(platform::TextAssets(PIPEROCKET_SOURCE_DIR "/assets"));
  const std::vector<LevelSO*> levels = data->levels();
  platform::Random random(20270104);
  Progress last;
  bool saved = false;

  for (int run = 0; run < kRuns; ++run) {
    const ChildWithPipe child = forkWithPipe([&](int writeEnd) { playUntilKilled(directory.path(), writeEnd); });
    ASSERT_GE(child.pid, 0);
    // Killed after a number of its writes, not of seconds: however slow the machine, every run
    // makes progress, and the kill lands anywhere after it (in a write, between the two halves of
    // a purchase or a completion, in the race).
    const int writes = static_cast<int>(random.range(1, kMostWritesBeforeAKill + 1));
    char byte = 0;
    for (int i = 0; i < writes && ::read(child.readEnd, &byte, 1) == 1; ++i) {
    }
    // Half the kills follow the write at once, before a change saved apart could have been
    // written whole.
    if (run % 2 == 1) ::usleep(static_cast<useconds_t>(random.range(0, kLongestDelayMicroseconds)));
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    ::close(child.readEnd);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "run " << run << ": the child ended by itself with status " << status;

    const std::string path = directory.file(std::string("savedata/") + kRecord);
    if (!platform::FileSystem::exists(path)) {
      ASSERT_FALSE(saved) << "run " << run << ": the record is gone";
      continue;
    }
    for (const std::string& name : directory.entries("savedata")) {
      EXPECT_EQ(name.find(".corrupt"), std::string::npos) << "run " << run << ": a start-up found a torn file";
    }
    const platform::Result<std::string> text = Orvel::BaseDatabase::readSaveFile(path);
    ASSERT_TRUE(text.ok()) << "run " << run << ": " << text.error();
    DataSO record;
    ASSERT_TRUE(record.overwriteFromJson(*text).ok()) << "run " << run << ": " << *text;
    const Progress now{record.level, record.money, record.speedUpgradeLevel, record.coolerUpgradeLevel};
    EXPECT_EQ(now.money, moneyThatAddsUp(now, levels))
        << "run " << run << ": level " << now.level << ", speed " << now.speedUpgradeLevel << ", cooler "
        << now.coolerUpgradeLevel << ": " << *text;
    EXPECT_GE(now.level, last.level) << "run " << run;
    EXPECT_GE(now.speedUpgradeLevel, last.speedUpgradeLevel) << "run " << run;
    EXPECT_GE(now.coolerUpgradeLevel, last.coolerUpgradeLevel) << "run " << run;
    last = now;
    saved = true;
  }
  // The kills must have landed in play that won levels and bought upgrades, or the test proves nothing.
  EXPECT_GT(last.level, 3);
  EXPECT_GT(last.speedUpgradeLevel + last.coolerUpgradeLevel, 4.0f);
}

#endif

}  // namespace play_crash_test
