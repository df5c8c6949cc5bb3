// Saves that are cut short by a crash. A child process saves in a tight loop with a new value
// each time and is killed with SIGKILL at a random moment, many times over; after every kill each
// save file must read back whole and hold one of the values that were written.

#include <gtest/gtest.h>

#include <set>
#include <string>

#ifndef __EMSCRIPTEN__
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "framework/persistence/DatabaseFixture.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace {

#ifndef __EMSCRIPTEN__

using persistence_test::PlayerRecord;
using persistence_test::Settings;
using persistence_test::TestDatabase;

constexpr int kRuns = 60;
constexpr int kLongestLifeMicroseconds = 12000;
// A child that is never killed stops by itself after this many saves.
constexpr int kSavesPerRun = 100000;

// What a reset writes, before any value of a run.
constexpr int kResetLevel = 1;
constexpr int kResetVolume = 5;

/// The child: starts a database over `dataDirectory` as the game does, then saves new values as
/// fast as it can, telling the parent each value before saving it. Never returns.
[[noreturn]] void saveUntilKilled(const std::string& dataDirectory, int run, int report) {
  platform::Log::setSink([](platform::LogLevel, const std::string&) {});
  try {
    platform::Engine engine(platform::EngineOptions{}, std::make_unique<platform::ManualClock>());
    engine.createScene("Main");
    engine.addModule(std::make_unique<platform::DataDirectory>(dataDirectory));
    PlayerRecord record;
    record.version = 100000;
    Settings settings;
    auto& object = platform::SceneObject::create("Database");
    object.setActive(false);
    auto& database = object.addComponent<TestDatabase>();
    database.setSaveData({&record, &settings});
    object.setActive(true);
    for (int k = 1; k <= kSavesPerRun; ++k) {
      const int value = run * kSavesPerRun + k;
      if (::write(report, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) ::_exit(2);
      record.level = value;
      settings.volume = value;
      settings.nickname = std::string(static_cast<std::size_t>(k % 300), 'n');  // lengths of one and two bytes
      database.saveGame();
    }
  } catch (...) {
    ::_exit(3);
  }
  ::_exit(0);
}

/// Values the child reported before it was killed.
std::set<int> readReports(int report) {
  std::set<int> values;
  int value = 0;
  while (::read(report, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) values.insert(value);
  return values;
}

TEST(SaveCrashTest, EveryFileReadsBackWholeAfterAKillAtAnyMoment) {
  TemporaryDirectory directory;
  platform::Random random(20240611);
  std::set<int> levels{kResetLevel};
  std::set<int> volumes{kResetVolume};
  int killedWhileSaving = 0;

  for (int run = 0; run < kRuns; ++run) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(channel[0]);
      saveUntilKilled(directory.path(), run, channel[1]);
    }
    ::close(channel[1]);
    ::usleep(static_cast<useconds_t>(random.range(0, kLongestLifeMicroseconds)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::set<int> reported = readReports(channel[0]);
    ::close(channel[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "run " << run << ": the child ended by itself with status " << status;
    if (!reported.empty()) ++killedWhileSaving;
    levels.insert(reported.begin(), reported.end());
    volumes.insert(reported.begin(), reported.end());

    if (!std::filesystem::exists(directory.file("savedata"))) continue;  // killed before its first save
    for (const std::string& name : directory.entries("savedata")) {
      EXPECT_EQ(name.find(".corrupt"), std::string::npos) << "run " << run << ": a start-up found a torn file";
    }
    for (const char* name : {"DataSO_0.sdata", "Settings_1.sdata"}) {
      const std::string path = directory.file(std::string("savedata/") + name);
      if (!std::filesystem::exists(path)) continue;  // the first save was cut short
      const platform::Result<std::string> text = Orvel::BaseDatabase::readSaveFile(path);
      ASSERT_TRUE(text.ok()) << "run " << run << ": " << text.error();
      if (std::string(name) == "DataSO_0.sdata") {
        PlayerRecord saved;
        ASSERT_TRUE(saved.overwriteFromJson(*text).ok()) << "run " << run << ": " << *text;
        EXPECT_EQ(levels.count(saved.level), 1u) << "run " << run << ": level " << saved.level << " was never written";
      } else {
        Settings saved;
        ASSERT_TRUE(saved.overwriteFromJson(*text).ok()) << "run " << run << ": " << *text;
        EXPECT_EQ(volumes.count(saved.volume), 1u) << "run " << run << ": volume " << saved.volume << " was never written";
      }
    }
  }
  // The kills must have landed while saves were going on, or the test proves nothing.
  EXPECT_GT(killedWhileSaving, kRuns / 2);
}

#else

TEST(SaveCrashTest, EveryFileReadsBackWholeAfterAKillAtAnyMoment) {
  GTEST_SKIP() << "the web build has no processes to fork and kill";
}

#endif

}  // namespace
