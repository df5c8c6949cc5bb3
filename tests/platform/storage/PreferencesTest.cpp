/*
 * Runs an integer key-value store against real files in a new directory per test and checks the
 * outcome in the live store, in a second store loaded from the same place and in the raw bytes on
 * disk. The constructor does the loading, so a test plants its file, and any simulated failure,
 * before it builds the store. A log capture shared by the fixture tells a clean start from one
 * that dropped entries or moved a file away. The recurring rule is that old data stays on disk
 * under some name and that new values stay readable in memory when a write fails.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/FileSizeLimit.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/HostileFiles.h"
#include "platform/storage/TemporaryDirectory.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using Names = std::vector<std::string>;

class PreferencesTest : public testing::Test {
 protected:
  // Names the same file as a store built from `DataDirectory(directory_.path())`, so a test can
  // load by path and check with `restart()`.
  std::string filePath() const { return directory_.file(Preferences::kFileName); }
  /// What the next run would see.
  Preferences restart() const { return Preferences(DataDirectory(directory_.path())); }

  // Stores made in a test body are destroyed before these members, so the directory is still there
  // for a store's last write.
  TemporaryDirectory directory_;
  LogCapture log_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  {
    Preferences preferences{DataDirectory(directory_.path())};
    EXPECT_FALSE(preferences.hasKey("TimeBasedAction_rateONE_TIMEMIN_LEVEL"));
    EXPECT_EQ(preferences.getInt("TimeBasedAction_rateONE_TIMEMIN_LEVEL", -1), -1);
    preferences.setInt("TimeBasedAction_rateONE_TIMEMIN_LEVEL", 1);
    preferences.setInt("lowest", std::numeric_limits<int>::min());
    preferences.setInt("highest", std::numeric_limits<int>::max());
    preferences.setInt("changed", 4);
    preferences.setInt("changed", 5);
    preferences.setInt("deleted", 9);
    preferences.deleteKey("deleted");
    // No `save()` was called: the setters and `deleteKey` have written already, so nothing waits
    // for the destructor.
    EXPECT_FALSE(preferences.hasUnsavedChanges());
  }
  const Preferences next = restart();
  EXPECT_EQ(next.getInt("TimeBasedAction_rateONE_TIMEMIN_LEVEL"), 1);
  EXPECT_EQ(next.getInt("lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(next.getInt("highest"), std::numeric_limits<int>::max());
  EXPECT_EQ(next.getInt("changed"), 5);
  EXPECT_FALSE(next.hasKey("deleted"));
  // An ordinary load and save logs nothing at all, which is what lets other tests count log
  // entries as signs of trouble.
  EXPECT_EQ(log_.entries().size(), 0u);
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheStoreForGood) {
  Preferences preferences{DataDirectory(directory_.path())};
  preferences.setInt("a", 1);
  preferences.setInt("b", 2);
  preferences.deleteAll();
  EXPECT_FALSE(preferences.hasKey("a"));
  // The first store is still alive here, so whatever `next` sees was on disk by the time
  // `deleteAll` returned.
  const Preferences next = restart();
  EXPECT_FALSE(next.hasKey("a"));
  EXPECT_FALSE(next.hasKey("b"));
}

TEST_F(PreferencesTest, TheDirectoryIsCreatedWithTheFirstWrite) {
  const DataDirectory data(directory_.file("not/yet/there"));
  Preferences preferences(data);
  // Building a store on a missing directory neither creates it nor fails. The first `setInt` then
  // has to make the missing parents as well.
  EXPECT_FALSE(FileSystem::exists(data.path()));
  preferences.setInt("first", 1);
  EXPECT_EQ(Preferences(data).getInt("first"), 1);
}

TEST_F(PreferencesTest, AnyKeyReadsBackExactly) {
  // The explicit lengths keep the NUL characters. Without them "nul\0inside" would shrink to
  // "nul", and the two keys that start with NUL would become the empty key that is already first
  // in the list.
  const Names keys = {
      "",
      "with \"quotes\" and \\backslashes\\",
      "new\nline\ttab",
      "\xc3\xbc" "n" "\xc3\xaf" "c" "\xc3\xb8" "de \xf0\x9f\x9a\x80",  // "ünïcøde 🚀"
      std::string("\0", 1),
      std::string("\0nul first", 10),
      std::string("nul\0inside", 10),
      "\xff\xfe not UTF-8",
      "\xc0\xaf overlong slash",
      "{\"looks\": \"like json\"}",
  };
  {
    Preferences preferences(filePath());
    // The ten keys get 100 to 109, so a lost key (read as -1) and two keys mixed up both show as a
    // wrong number.
    for (std::size_t i = 0; i < keys.size(); ++i) preferences.setInt(keys[i], static_cast<int>(i) + 100);
  }
  const Preferences next(filePath());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(next.getInt(keys[i], -1), static_cast<int>(i) + 100) << i;

  // One entry per key, in a file that any JSON reader accepts.
  const nlohmann::json file = nlohmann::json::parse(directory_.read(Preferences::kFileName));
  // Two keys written under the same JSON name would make this count too small. The parse itself
  // throws on bytes that are not UTF-8, so such keys must reach the file in an escaped form.
  EXPECT_EQ(file.size(), keys.size());
  EXPECT_EQ(log_.entries().size(), 0u);
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideLoggedAndTheStoreStartsEmpty) {
  const std::string aside = std::string(Preferences::kFileName) + ".corrupt";
  // Takes the plain `.corrupt` name in advance, so the copies made below start at `.corrupt.1` and
  // end at `.corrupt.6`.
  directory_.write(aside, "an older damaged file");
  // Valid JSON is not enough: `[1, 2]` and `"text"` parse but are not objects. Nothing is salvaged
  // from a file that fails to parse either, although `"a": 1` can be made out in the first and
  // fifth texts.
  const Names damagedFiles = {"{\"a\": 1", "[1, 2]", "", "\"text\"", "{\"a\": 1} trailing", "{\"\xff\": 1}"};
  for (std::size_t i = 0; i < damagedFiles.size(); ++i) {
    const std::string& damaged = damagedFiles[i];
    log_.clear();
    directory_.write(Preferences::kFileName, damaged);

    Preferences preferences(filePath());
    EXPECT_FALSE(preferences.hasKey("a")) << damaged;
    ASSERT_EQ(log_.count(LogLevel::Error), 1u) << damaged;
    EXPECT_NE(log_.last().text.find("'" + filePath() + "' is damaged"), std::string::npos) << log_.last().text;
    // Numbered after the copies already there, none of which is replaced.
    const std::string copy = aside + "." + std::to_string(i + 1);
    EXPECT_NE(log_.last().text.find("set aside as '" + directory_.file(copy) + "'"), std::string::npos)
        << log_.last().text;
    EXPECT_EQ(directory_.read(copy), damaged);
    EXPECT_EQ(directory_.read(aside), "an older damaged file");
    // Setting aside moves the file. The name stays free until the `setInt` below writes a new one.
    EXPECT_FALSE(FileSystem::exists(filePath())) << damaged;

    preferences.setInt("a", 7);  // the store works on
    EXPECT_EQ(restart().getInt("a"), 7) << damaged;
  }
}

TEST_F(PreferencesTest, EntriesThatAreNotIntegersAreDroppedAndTheRestKept) {
  const std::string text =
      R"({"good": 1, "text": "x", "big": 5000000000, "fraction": 1.5, "list": [1], "negative": -3})";
  directory_.write(Preferences::kFileName, text);

  const Preferences preferences(filePath());
  EXPECT_EQ(preferences.getInt("good"), 1);
  EXPECT_EQ(preferences.getInt("negative"), -3);
  // A number that does not fit is dropped, not bent into shape: 5000000000 is above the `int`
  // maximum of 2147483647 and is not clamped, and 1.5 is not rounded.
  for (const char* dropped : {"text", "big", "fraction", "list"}) {
    EXPECT_FALSE(preferences.hasKey(dropped)) << dropped;
    EXPECT_TRUE(log_.contains(std::string("the entry '") + dropped + "' is dropped")) << dropped;
  }
  EXPECT_EQ(log_.count(LogLevel::Warning), 5u);  // four entries, then the copy kept
  // The copy holds the whole original text, dropped entries included, while the cleaned file takes
  // over the usual name.
  EXPECT_EQ(directory_.read(std::string(Preferences::kFileName) + ".corrupt"), text);

  const Preferences next = restart();
  EXPECT_EQ(next.getInt("good"), 1);
  EXPECT_EQ(next.getInt("negative"), -3);
  // Covers both loads: dropping single entries is a warning, and only a file unusable as a whole
  // is an error.
  EXPECT_EQ(log_.count(LogLevel::Error), 0u);
}

TEST_F(PreferencesTest, SecondDamagedFileDoesNotReplaceTheFirstCopy) {
  directory_.write(Preferences::kFileName, R"({"kept": 1, "bad": "x"})");
  (void)restart();
  // The `restart()` above was called just for its load, which moved the first text to `.corrupt`.
  // New damage under the usual name makes the next load look for another free name.
  directory_.write(Preferences::kFileName, R"({"kept": 2, "worse": []})");
  EXPECT_EQ(restart().getInt("kept"), 2);
  EXPECT_EQ(directory_.read(std::string(Preferences::kFileName) + ".corrupt"), R"({"kept": 1, "bad": "x"})");
  EXPECT_EQ(directory_.read(std::string(Preferences::kFileName) + ".corrupt.1"), R"({"kept": 2, "worse": []})");
}

#ifndef __EMSCRIPTEN__
TEST_F(PreferencesTest, GoodValuesSurviveWhenTheCleanedFileCannotBeWritten) {
  const std::string text = R"({"good": 1, "bad": "x"})";
  directory_.write(Preferences::kFileName, text);
  // The store is built inside the scope of the size limit but used after it, hence the optional.
  std::optional<Preferences> preferences;
  {
    // Even the shortest form of the cleaned text, `{"good":1}`, takes 10 bytes, so a limit of 8
    // makes the write fail during construction.
    storage_test::FileSizeLimit full(8);  // as on a full disk: the cleaned file does not fit
    preferences.emplace(filePath());
  }
  EXPECT_EQ(preferences->getInt("good"), 1);
  // Memory holds the cleaned set and the disk still has the old text, so the difference counts as
  // unsaved although no setter was called.
  EXPECT_TRUE(preferences->hasUnsavedChanges());
  EXPECT_TRUE(log_.contains(std::strerror(EFBIG)));
  // The damaged file, good values and all, is where it was, and no copy was needed yet.
  EXPECT_EQ(directory_.read(Preferences::kFileName), text);
  // The failed write must not leave its temporary file behind either.
  EXPECT_EQ(directory_.entries(), Names{Preferences::kFileName});
  EXPECT_EQ(restart().getInt("good"), 1);

  // Once a write gets through, the cleaned file replaces it and the damaged text is kept aside.
  preferences->setInt("new", 2);
  // One `setInt` writes the whole store, so `good` from the failed cleaning reaches the disk
  // together with `new`.
  EXPECT_FALSE(preferences->hasUnsavedChanges());
  EXPECT_EQ(directory_.read(std::string(Preferences::kFileName) + ".corrupt"), text);
  const Preferences next = restart();
  EXPECT_EQ(next.getInt("good"), 1);
  EXPECT_EQ(next.getInt("new"), 2);
  EXPECT_FALSE(next.hasKey("bad"));
}
#endif

TEST_F(PreferencesTest, ValuesTooManyForAFileAreKeptInMemoryAndTheFileIsNotReplaced) {
  Preferences preferences(filePath());
  preferences.setInt("first", 1);
  const std::string before = directory_.read(Preferences::kFileName);
  log_.clear();
  // The key alone is as long as a file may be, so quotes, value and the other entry push the text
  // over the limit.
  const std::string hugeKey(FileSystem::kMaximumDataFileBytes, 'k');
  preferences.setInt(hugeKey, 2);
  EXPECT_EQ(log_.count(LogLevel::Error), 1u);
  EXPECT_TRUE(log_.contains("a preferences file may hold"));
  EXPECT_EQ(directory_.read(Preferences::kFileName), before);
  // The value that could not be written still reads back in this run, while the file keeps its
  // last good state.
  EXPECT_EQ(preferences.getInt(hugeKey), 2);
}

TEST_F(PreferencesTest, TemporaryFilesOfWritesCutShortAreRemovedAtStart) {
  // A process id above the largest one Linux hands out names a writer that cannot be running.
  const std::string abandoned = ".preferences.json.tmp-4194305-0";
  // This process is certainly running, so its temporary file may belong to a write in progress and
  // has to stay.
  const std::string running = ".preferences.json.tmp-" + std::to_string(::getpid()) + "-0";
  directory_.write(abandoned, "{");
  directory_.write(running, "{");
  directory_.write(".other.json.tmp-4194305-0", "not ours");
  directory_.write(Preferences::kFileName, R"({"a": 1})");
  EXPECT_EQ(restart().getInt("a"), 1);
  // `entries()` sorts by byte value: the dot files come before "preferences.json", and ".other"
  // before ".preferences".
  EXPECT_EQ(directory_.entries(), (Names{".other.json.tmp-4194305-0", running, Preferences::kFileName}));
  EXPECT_TRUE(log_.contains("Removed 1 temporary files"));
}

// Hostile files ----------------------------------------------------------------------------------

class PreferencesHostileFileTest : public PreferencesTest,
                                   public testing::WithParamInterface<storage_test::HostileFile> {};

// Has two outcomes, chosen by `readError`. A thing that can never be a data file is moved away and
// the store goes on writing. A good file that fails to read is left untouched, and the store
// refuses to write for the rest of its life, because a write would replace values it never saw.
TEST_P(PreferencesHostileFileTest, TheStoreStartsAndNothingIsLost) {
  const storage_test::HostileFile& c = GetParam();
  const std::string good = R"({"level": 4})";
  if (!c.make(filePath(), good)) GTEST_SKIP() << "this system cannot make " << c.what;
  // Recorded before the store exists, because loading moves the thing away.
  const std::string kindBefore = storage_test::entryKind(filePath());
  std::optional<FileSystem::SimulatedReadError> readError;
  // Has to be active before the constructor below reads the file. The optional allows it to be
  // lifted in the middle of the test.
  if (c.readError != 0) readError.emplace(filePath(), c.readError);

  Preferences preferences(filePath());
  EXPECT_FALSE(preferences.hasKey("level"));
  ASSERT_EQ(log_.count(LogLevel::Error), 1u);
  EXPECT_NE(log_.last().text.find("'" + filePath() + "'"), std::string::npos) << log_.last().text;
  const std::string loadError = log_.last().text;
  log_.clear();
  preferences.setInt("sound", 1);
  EXPECT_EQ(preferences.getInt("sound"), 1);

  if (c.readError == 0) {
    // Unusable: set aside as it is, and the store writes a file of its own.
    EXPECT_EQ(storage_test::entryKind(filePath() + ".corrupt"), kindBefore);
    EXPECT_EQ(log_.count(LogLevel::Error), 0u);
    EXPECT_EQ(restart().getInt("sound"), 1);
    return;
  }
  // Unreadable just now: the file is left alone for the whole run, and its values come back later.
  EXPECT_NE(loadError.find(std::strerror(c.readError)), std::string::npos) << loadError;
  EXPECT_EQ(log_.count(LogLevel::Error), 1u);  // the refused write
  EXPECT_TRUE(preferences.hasUnsavedChanges());
  EXPECT_FALSE(preferences.save());
  readError.reset();  // the cause is gone, but this run still does not write
  // Shutdown normally saves what is pending, here `sound`. It must hold back too, or the `level`
  // on disk would be lost.
  preferences.shutdown();
  EXPECT_EQ(directory_.read(Preferences::kFileName), good);
  EXPECT_EQ(directory_.entries(), Names{Preferences::kFileName});
  // Only a new store reads the file again. `sound` never left the memory of the earlier one.
  EXPECT_EQ(restart().getInt("level"), 4);
}

INSTANTIATE_TEST_SUITE_P(Files, PreferencesHostileFileTest, testing::ValuesIn(storage_test::hostileFiles()));

TEST_F(PreferencesTest, FailedWriteIsLoggedKeptInMemoryAndSavedLater) {
  // A plain file at the directory's path makes creating the directory fail for any user, whereas
  // permission bits would not stop root.
  directory_.write("data", "a file where the data directory should be");
  Preferences preferences{DataDirectory(directory_.file("data"))};

  preferences.setInt("level", 3);
  EXPECT_EQ(preferences.getInt("level"), 3);
  EXPECT_TRUE(preferences.hasUnsavedChanges());
  // The count includes construction: finding no preferences there is not an error, only the failed
  // write is.
  ASSERT_EQ(log_.count(LogLevel::Error), 1u);
  EXPECT_NE(log_.last().text.find(directory_.file("data")), std::string::npos) << log_.last().text;
  EXPECT_FALSE(preferences.save());

  ASSERT_TRUE(FileSystem::remove(directory_.file("data")));
  // Nothing was set again: `save()` retries with the values in memory and creates the directory
  // once the path is free.
  ASSERT_TRUE(preferences.save());
  EXPECT_FALSE(preferences.hasUnsavedChanges());
  EXPECT_EQ(Preferences(DataDirectory(directory_.file("data"))).getInt("level"), 3);
}

class PreferencesModuleTest : public EngineFixture {
 protected:
  TemporaryDirectory directory_;
};

TEST_F(PreferencesModuleTest, IsFoundThroughTheEngine) {
  // Without the module in the engine, `current()` throws; it does not create a store on demand.
  EXPECT_THROW(Preferences::current(), std::logic_error);
  Preferences& added = engine.addModule(std::make_unique<Preferences>(DataDirectory(directory_.path())));
  EXPECT_EQ(&Preferences::current(), &added);
}

TEST(PreferencesShutdownTest, EngineShutdownSavesWhatAFailedWriteLeftInMemory) {
  TemporaryDirectory directory;
  LogCapture log;
  directory.write("data", "in the way");
  {
    Engine engine{EngineOptions{}, std::make_unique<ManualClock>()};
    Preferences& preferences = engine.addModule(std::make_unique<Preferences>(DataDirectory(directory.file("data"))));
    preferences.setInt("sound", 0);
    ASSERT_TRUE(preferences.hasUnsavedChanges());
    // The obstacle goes away without another setter or `save()` call, so only the engine's
    // shutdown at the end of this scope can write the value.
    ASSERT_TRUE(FileSystem::remove(directory.file("data")));
  }
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Preferences(DataDirectory(directory.file("data"))).getInt("sound", -1), 0);
}

}  // namespace
}  // namespace platform
