// Saves that are cut short by a crash. A child process saves in a tight loop with a new value
// each time, through the game's writer thread, and is killed with SIGKILL at a random moment, many
// times over. The child reports each save as it begins and, every third save, once the writer has
// finished it (a drain, as at a pause or a quit); after every kill each save file must read back
// whole and hold the value of the last finished save or of one begun after it, never an older
// one: a save that silently rolled back fails. The next start-up of the game removes what the
// killed saves left behind.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#ifndef __EMSCRIPTEN__
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ChildWithPipe.h"
#endif

#include "framework/persistence/DatabaseFixture.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/FileWriter.h"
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

/// What the child tells the parent: the values of a save that begins, or of one that returned.
/// Small enough that a pipe passes each one whole.
struct Report {
  int level;
  int volume;
  int finished;
};

/// A run of the game as far as saving goes: an engine, the two data objects and the database
/// started over `dataDirectory` as the game's first scene starts it.
struct SavingRun {
  explicit SavingRun(const std::string& dataDirectory) {
    engine.createScene("Main");
    engine.addModule(std::make_unique<platform::DataDirectory>(dataDirectory));
    writer = &engine.addModule(std::make_unique<platform::FileWriter>());
    record.version = 100000;
    auto& object = platform::SceneObject::create("Database");
    object.setActive(false);
    database = &object.addComponent<TestDatabase>();
    database->setSaveData({&record, &settings});
    object.setActive(true);
  }

  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  platform::FileWriter* writer = nullptr;
  PlayerRecord record;
  Settings settings;
  TestDatabase* database = nullptr;
};

void send(int channel, const Report& report) {
  if (::write(channel, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) ::_exit(2);
}

/// The child: starts the game's database, then saves new values as fast as it can. Never returns.
[[noreturn]] void saveUntilKilled(const std::string& dataDirectory, int run, int channel) {
  platform::Log::setSink([](platform::LogLevel, const std::string&) {});
  try {
    SavingRun game(dataDirectory);
    for (int k = 1; k <= kSavesPerRun; ++k) {
      const int value = run * kSavesPerRun + k;
      send(channel, {value, value, 0});
      game.record.level = value;
      game.settings.volume = value;
      game.settings.nickname = std::string(static_cast<std::size_t>(k % 300), 'n');  // lengths of one and two bytes
      game.database->saveGame();
      // Most saves queue behind the one being written, where the latest replaces the others.
      if (k % 3 != 0) continue;
      game.writer->drain();
      send(channel, {value, value, 1});
    }
  } catch (...) {
    ::_exit(3);
  }
  ::_exit(0);
}

/// What one save file may hold after a kill, from the reports so far. A start-up writes nothing
/// but a first installation's reset, so what a kill leaves stands until the next save.
struct Expectation {
  /// The last finished value and every value begun after it.
  std::set<int> allowed;
  /// Once a save finished, the file must be there.
  bool mustExist = false;

  void begun(int value) { allowed.insert(value); }
  void finished(int value) {
    allowed = {value};
    mustExist = true;
  }
};

bool isTemporaryFile(const std::string& name) { return platform::FileSystem::temporaryFileWriter(name).has_value(); }

TEST(SaveCrashTest, AfterAKillAtAnyMomentEveryFileHoldsTheLastFinishedSaveOrALaterOne) {
  TemporaryDirectory directory;
  platform::Random random(20240611);
  // A first installation writes the reset values, or is killed before any file is there.
  Expectation level{{kResetLevel}};
  Expectation volume{{kResetVolume}};
  int killedWhileSaving = 0;

  for (int run = 0; run < kRuns; ++run) {
    const ChildWithPipe child = forkWithPipe([&](int writeEnd) { saveUntilKilled(directory.path(), run, writeEnd); });
    ASSERT_GE(child.pid, 0);
    // Every other kill waits for the first save to begin, so that half of them land while saving
    // however slow the start-up is (under a sanitizer, on a busy machine); the others may also
    // land in the start-up.
    bool saving = false;
    auto take = [&](const Report& report) {
      saving = true;
      if (report.finished) {
        level.finished(report.level);
        volume.finished(report.volume);
      } else {
        level.begun(report.level);
        volume.begun(report.volume);
      }
    };
    Report report{};
    if (run % 2 == 0 && ::read(child.readEnd, &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
      take(report);
    }
    ::usleep(static_cast<useconds_t>(random.range(0, kLongestLifeMicroseconds)));
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "run " << run << ": the child ended by itself with status " << status;

    while (::read(child.readEnd, &report, sizeof report) == static_cast<ssize_t>(sizeof report)) take(report);
    ::close(child.readEnd);
    if (saving) ++killedWhileSaving;

    if (!std::filesystem::exists(directory.file("savedata"))) {
      ASSERT_FALSE(level.mustExist) << "run " << run << ": the save folder is gone";
      continue;  // killed before its first save
    }
    for (const std::string& name : directory.entries("savedata")) {
      EXPECT_EQ(name.find(".corrupt"), std::string::npos) << "run " << run << ": a start-up found a torn file";
    }
    for (const char* name : {"DataSO_0.sdata", "Settings_1.sdata"}) {
      const bool isRecord = std::string(name) == "DataSO_0.sdata";
      const Expectation& expected = isRecord ? level : volume;
      const std::string path = directory.file(std::string("savedata/") + name);
      if (!std::filesystem::exists(path)) {
        EXPECT_FALSE(expected.mustExist) << "run " << run << ": " << name << " is gone after a finished save";
        continue;  // the first save was cut short
      }
      const platform::Result<std::string> text = Orvel::BaseDatabase::readSaveFile(path);
      ASSERT_TRUE(text.ok()) << "run " << run << ": " << text.error();
      int saved = 0;
      if (isRecord) {
        PlayerRecord record;
        ASSERT_TRUE(record.overwriteFromJson(*text).ok()) << "run " << run << ": " << *text;
        saved = record.level;
      } else {
        Settings settings;
        ASSERT_TRUE(settings.overwriteFromJson(*text).ok()) << "run " << run << ": " << *text;
        saved = settings.volume;
      }
      EXPECT_EQ(expected.allowed.count(saved), 1u)
          << "run " << run << ": " << name << " holds " << saved << ", older than the last finished save ("
          << *expected.allowed.begin() << ") or never written";
    }
  }
  // The kills must have landed while saves were going on, or the test proves nothing.
  EXPECT_GE(killedWhileSaving, kRuns / 2);

  // The next start-up of the game removes every temporary file the kills left behind.
  {
    const platform::LogCapture quiet;
    const SavingRun next(directory.path());
  }
  for (const std::string& name : directory.entries("savedata")) {
    EXPECT_FALSE(isTemporaryFile(name)) << name << " is left after the next start-up";
  }
}

#else

TEST(SaveCrashTest, AfterAKillAtAnyMomentEveryFileHoldsTheLastFinishedSaveOrALaterOne) {
  GTEST_SKIP() << "the web build has no processes to fork and kill";
}

#endif

}  // namespace
