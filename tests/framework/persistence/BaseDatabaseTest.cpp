/*
 * Runs a database through start-up, loading, saving, resetting and migrating on files in a test
 * directory, then checks the members, the bytes on disk and the log. A typical test writes save
 * files, calls start() and looks at record and settings, which stand at positions 0 and 1 of the
 * save list and so own DataSO_0.sdata and Settings_1.sdata. Files, expected version and migration
 * manager have to be in place before start(), because the version check, migration and loading all
 * happen there. Parameterised suites repeat one scenario over versions, unusable files and hostile
 * files.
 */
#include "framework/persistence/BaseDatabase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <signal.h>
#include <sys/resource.h>
#endif

#include "framework/persistence/DatabaseFixture.h"
#include "framework/persistence/TestMigration.h"
#include "platform/log/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/HostileFiles.h"

namespace {

using persistence_test::DatabaseFixture;
using persistence_test::StepSpec;
using persistence_test::TestDatabase;
using persistence_test::TestMigration;

// Keeps the order and drops the levels, so comparing the result with a full list also fails on an
// extra line.
std::vector<std::string> texts(const platform::LogCapture& log) {
  std::vector<std::string> all;
  for (const platform::LogEntry& entry : log.entries()) all.push_back(entry.text);
  return all;
}

/// The text of the only error logged, or a note that there was not exactly one.
std::string onlyError(const platform::LogCapture& log) {
  std::vector<std::string> errors;
  for (const platform::LogEntry& entry : log.entries()) {
    if (entry.level == platform::LogLevel::Error) errors.push_back(entry.text);
  }
  // With two errors the result is "2 errors logged", which matches no text the callers look for
  // and shows the count in the failure message.
  return errors.size() == 1 ? errors[0] : std::to_string(errors.size()) + " errors logged";
}

// These lines are compared in full. kReset also serves as the sign of whether a start-up fell back
// to a reset or kept loaded data.
const char* const kFirstInstallation = "[Database::versionCheck] First Installation.";
const char* const kDeviceMode = "[Database::Awake] Database is working on Device Mode.";
const char* const kReset = "[BaseDataSO::reset]";

// Start-up ---------------------------------------------------------------------------------------

TEST_F(DatabaseFixture, FirstLaunchResetsAndWritesEveryFile) {
  platform::LogCapture log;
  start();
  // The order shows the course of a first start: the version check, then the device line, and the
  // reset last.
  EXPECT_EQ(texts(log), (std::vector<std::string>{kFirstInstallation, kDeviceMode, kReset}));
  EXPECT_EQ(directory.entries("savedata"), (std::vector<std::string>{"DataSO_0.sdata", "Settings_1.sdata"}));
  const auto saved = savedRecord();
  EXPECT_EQ(saved->level, 1);
  EXPECT_EQ(saved->money, 1000.0f);
  EXPECT_TRUE(saved->sound);
  // Volume 5 is the reset value; the authored one is 7, as later tests show. So the reset reached
  // the settings too, not just the player record.
  EXPECT_EQ(savedJson("Settings_1.sdata"), R"({"volume":5,"nickname":""})");
}

TEST_F(DatabaseFixture, NextLaunchLoadsWhatWasSaved) {
  TestDatabase& first = start();
  record->money = 1234.5f;
  record->level = 6;
  // The nickname goes beyond ASCII, with a two-byte and a four-byte UTF-8 character, to prove that
  // text survives the round trip unchanged.
  settings->nickname = "Fus\xC3\xA9" "e \xF0\x9F\x9A\x80";
  first.saveGame();

  platform::LogCapture log;
  launch();
  // Exactly two lines: the saved version equals the expected one, and there is no reset line
  // because the files were loaded.
  EXPECT_EQ(texts(log), (std::vector<std::string>{
                            "[Database::versionCheck] Version: '100000' Version(Major 3 Digits): '100'", kDeviceMode}));
  EXPECT_EQ(record->money, 1234.5f);
  EXPECT_EQ(record->level, 6);
  EXPECT_EQ(settings->nickname, "Fus\xC3\xA9" "e \xF0\x9F\x9A\x80");
}

TEST_F(DatabaseFixture, LoadingOverwritesOnlyTheMembersInTheFile) {
  // The file has no "money", so the 42 set before start() must survive, and "unknown" must do no
  // harm. One loaded file is enough to avoid a reset, which would have set the volume to 5.
  writeSave("DataSO_0.sdata", R"({"level":3,"version":100000,"unknown":true})");
  record->money = 42.0f;
  start();
  EXPECT_EQ(record->level, 3);
  EXPECT_EQ(record->money, 42.0f);
  EXPECT_EQ(settings->volume, 7);  // no file: kept as authored
}

// One comparison of versions: `saved` goes into the player record's file, `expected` is the
// version the database is authored with, `line` is the exact first log line, and `migrates` tells
// whether a migration must start.
struct VersionCase {
  const char* what;
  int saved;
  int expected;
  std::string line;
  bool migrates;
};

// Readable case names in test listings instead of the bytes of the value.
void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.what; }

class DatabaseVersionCheckTest : public DatabaseFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(DatabaseVersionCheckTest, ComparesTheSavedVersionWithTheAuthoredOne) {
  const VersionCase& c = GetParam();
  writeSave("DataSO_0.sdata", R"({"level":2,"version":)" + std::to_string(c.saved) + "}");
  expectedVersion = c.expected;
  author();
  // Each case gets a manager, although just one migrates: an older save without a manager raises a
  // ConfigurationError.
  auto& migrations = platform::SceneObject::create("Migration").addComponent<Orvel::DBMigrationManager>();
  platform::LogCapture log;
  start(&migrations);
  // Stops the test here when nothing was logged, since the next line reads the first entry.
  ASSERT_FALSE(log.entries().empty());
  EXPECT_EQ(log.entries()[0].text, c.line) << c.what;
  EXPECT_EQ(log.contains("[Database::migrateDB] Migration started."), c.migrates) << c.what;
  // A reset would make this 1. It stays 2 even for version 0, where a first installation is logged
  // although a file exists.
  EXPECT_EQ(record->level, 2) << c.what;
}

// Going from 100005 to 101000 raises the first three digits from 100 to 101 and migrates. Going
// from 102000 to 101500 does not, and the line then shows the expected version, not the saved one.
// The space at the end of the update line is part of the text.
INSTANTIATE_TEST_SUITE_P(
    Versions, DatabaseVersionCheckTest,
    ::testing::Values(
        VersionCase{"version 0 of an older build", 0, 100000, kFirstInstallation, false},
        VersionCase{"the same version", 100000, 100000,
                    "[Database::versionCheck] Version: '100000' Version(Major 3 Digits): '100'", false},
        VersionCase{"an older version", 100005, 101000,
                    "[Database::versionCheck] UPDATE NEEDED! From Version 'v100005' To Version: 'v101000' ", true},
        VersionCase{"a newer version", 102000, 101500,
                    "[Database::versionCheck] Version: '101500' Version(Major 3 Digits): '101'", false}));

TEST_F(DatabaseFixture, NewerSavedDataIsLoadedUnchanged) {
  // The saved version is above the expected one. Start-up must not lower it to the expected
  // version.
  writeSave("DataSO_0.sdata", R"({"version":102000})");
  start();
  EXPECT_EQ(record->version, 102000);
}

TEST_F(DatabaseFixture, EmptyPlayerRecordFileCountsAsVersionZero) {
  // Written as raw bytes, without the record format that writeSave adds. An empty file gets its
  // own log line and then counts as version 0.
  directory.write("savedata/DataSO_0.sdata", "");
  writeSave("Settings_1.sdata", R"({"volume":2})");
  platform::LogCapture log;
  start();
  ASSERT_GE(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].text, "[Database::getPreviousVersionNumber] file.Length = 0 ");
  EXPECT_EQ(log.entries()[1].text, kFirstInstallation);
  // The settings' file was usable, so no reset ran and its value 2 was kept.
  EXPECT_EQ(settings->volume, 2);
}

TEST_F(DatabaseFixture, UnreadablePlayerRecordIsLoggedDuringTheVersionCheck) {
  // These bytes are no string record. The version check logs the error and goes on with version 0
  // instead of stopping the start-up.
  directory.write("savedata/DataSO_0.sdata", "garbage");
  platform::LogCapture log;
  start();
  ASSERT_GE(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].level, platform::LogLevel::Error);
  // rfind with position 0 can match at the very start only, so comparing with 0 is a "starts with"
  // test. The same form is used throughout these tests.
  EXPECT_EQ(log.entries()[0].text.rfind("[Database::getPreviousVersionNumber] Error: '", 0), 0u) << log.entries()[0].text;
  EXPECT_EQ(log.entries()[1].text, kFirstInstallation);
}

// Saving -----------------------------------------------------------------------------------------

TEST_F(DatabaseFixture, SaveGameWritesEachObjectAsAStringRecordOfItsJson) {
  TestDatabase& database = start();
  // 0.1 has no exact float value, so the expected bytes below are built from the record's own
  // toJson() and not from a number typed by hand.
  record->money = 0.1f;
  settings->volume = 3;
  database.saveGame();
  EXPECT_EQ(directory.read("savedata/DataSO_0.sdata"), Orvel::StringRecord::write(record->toJson()));
  EXPECT_EQ(directory.read("savedata/Settings_1.sdata"), Orvel::StringRecord::write(R"({"volume":3,"nickname":""})"));
  // Replaced through a temporary file that does not stay behind.
  EXPECT_EQ(directory.entries("savedata"), (std::vector<std::string>{"DataSO_0.sdata", "Settings_1.sdata"}));
}

TEST_F(DatabaseFixture, SaveGameMakesTheDirectoryAgainWhenItIsGone) {
  TestDatabase& database = start();
  // Removed while the database is running: saving may not rely on the directory that start-up
  // made.
  std::filesystem::remove_all(directory.file("savedata"));
  database.saveGame();
  EXPECT_EQ(directory.entries("savedata"), (std::vector<std::string>{"DataSO_0.sdata", "Settings_1.sdata"}));
}

TEST_F(DatabaseFixture, FileThatCannotBeWrittenIsLoggedAndTheOthersAreStillWritten) {
  TestDatabase& database = start();
  // A directory where the player record's file belongs: no file can replace it.
  std::filesystem::remove(directory.file("savedata/DataSO_0.sdata"));
  // The file had to be removed first, because a directory cannot be made below a regular file. The
  // inner directory keeps the outer one from being empty, so it cannot simply be replaced.
  std::filesystem::create_directories(directory.file("savedata/DataSO_0.sdata/inside"));
  settings->volume = 9;
  platform::LogCapture log;
  database.saveGame();
  const std::string error = onlyError(log);
  EXPECT_EQ(error.rfind("[Database::saveGame] Error: cannot write '" + savePath("DataSO_0.sdata") + "'", 0), 0u)
      << error;
  // The player record comes first in the list, so the new volume on disk proves that its failure
  // did not end the loop.
  EXPECT_EQ(savedJson("Settings_1.sdata"), R"({"volume":9,"nickname":""})");
}

#ifndef __EMSCRIPTEN__
// Left out for Emscripten along with the signal and resource headers it needs.
TEST_F(DatabaseFixture, FailedWriteKeepsTheOldFile) {
  TestDatabase& database = start();
  const std::string before = directory.read("savedata/DataSO_0.sdata");
  // Files may grow to 100 bytes only, as on a disk that is full: the player record's text (about
  // 150 bytes) no longer fits, the settings' (about 50) still does.
  record->money = 5.0f;
  settings->volume = 9;
  struct rlimit previous {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  struct rlimit limited = previous;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  limited.rlim_cur = 100;
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error code that the database can report.
  auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  platform::LogCapture log;
  database.saveGame();
  // The limit holds for the whole process, so it is lifted before any check can fail and before
  // other tests write files.
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, oldHandler);

  const std::string error = onlyError(log);
  EXPECT_NE(error.find(savePath("DataSO_0.sdata")), std::string::npos) << error;
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  // The failed write must not have touched the real file, and the listing below shows that no
  // partly written temporary file stayed either.
  EXPECT_EQ(directory.read("savedata/DataSO_0.sdata"), before);
  EXPECT_EQ(savedJson("Settings_1.sdata"), R"({"volume":9,"nickname":""})");
  EXPECT_EQ(directory.entries("savedata"), (std::vector<std::string>{"DataSO_0.sdata", "Settings_1.sdata"}));
}
#endif

TEST_F(DatabaseFixture, MissingDataObjectIsLoggedAndTheOthersAreSaved) {
  TestDatabase& database = start();
  settings.reset();  // destroyed: its handle in the save list reads as null
  record->money = 77.0f;
  platform::LogCapture log;
  database.saveGame();
  // Positions count from 0, so the settings are number 1, the same number as in their file name.
  EXPECT_EQ(log.countOf("[Database::saveGame] Error: there is no data object at position 1"), 1u);
  EXPECT_EQ(savedRecord()->money, 77.0f);
}

TEST_F(DatabaseFixture, ResetStampsTheExpectedVersionAndSaves) {
  TestDatabase& database = start();
  record->level = 9;
  // The record's own reset() sets the version to 0, so kFirstVersion below can only come from the
  // database, which has to stamp it after resetting the record and before saving.
  record->version = 100003;
  platform::LogCapture log;
  database.reset();
  // A successful save logs nothing, so the reset line stands alone.
  EXPECT_EQ(texts(log), (std::vector<std::string>{kReset}));
  EXPECT_EQ(record->level, 1);
  EXPECT_EQ(record->version, kFirstVersion);
  EXPECT_EQ(savedRecord()->version, kFirstVersion);
  EXPECT_EQ(settings->volume, 5);
}

TEST_F(DatabaseFixture, ReadSaveFileNamesTheFileInItsMessage) {
  // This file belongs to no object in the save list: readSaveFile is static and works from the
  // path alone.
  directory.write("savedata/Bad_0.sdata", "nope");
  const platform::Result<std::string> read = Orvel::BaseDatabase::readSaveFile(savePath("Bad_0.sdata"));
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().rfind("'" + savePath("Bad_0.sdata") + "' is not a save record: ", 0), 0u) << read.error();
  // The file exists and can be read, but its bytes are no record; that is reported as Invalid.
  EXPECT_EQ(read.failureKind(), platform::FailureKind::Invalid);
}

TEST_F(DatabaseFixture, FileNamesCarryTheClassNameWithoutItsNamespace) {
  // What follows the last "::" is kept, so "Outer::Inner::Record" at position 3 gives
  // "Record_3.sdata". A name without a namespace is used whole.
  EXPECT_EQ(Orvel::BaseDatabase::saveFileName("Orvel::BaseDataSO", 12), "BaseDataSO_12.sdata");
  EXPECT_EQ(Orvel::BaseDatabase::saveFileName("Outer::Inner::Record", 3), "Record_3.sdata");
  EXPECT_EQ(Orvel::BaseDatabase::saveFileName("DataSO", 0), "DataSO_0.sdata");

  // The framework's own record in a save list: saved, loaded and migrated under its class name.
  Orvel::BaseDataSO frameworkRecord;
  auto& object = platform::SceneObject::create("Database");
  // The object stays inactive while the component is added and given its list. Start-up then runs
  // at setActive(true), with both entries in place.
  object.setActive(false);
  auto& database = object.addComponent<TestDatabase>();
  database.setSaveData({record.get(), &frameworkRecord});
  object.setActive(true);
  // The listing is in name order, not list order: BaseDataSO comes first here but has position 1.
  EXPECT_EQ(directory.entries("savedata"), (std::vector<std::string>{"BaseDataSO_1.sdata", "DataSO_0.sdata"}));
  EXPECT_EQ(database.saveFilePath(1), savePath("BaseDataSO_1.sdata"));
}

// Unusable files ---------------------------------------------------------------------------------

struct UnusableFile {
  // Only this text is printed in test listings; the bytes can be unprintable.
  const char* what;
  std::string bytes;
};

void PrintTo(const UnusableFile& c, std::ostream* out) { *out << c.what; }

// Each entry can be read from disk but fails at another stage: no content, no record, an
// incomplete record, broken JSON, JSON that is no object, and invalid UTF-8. In the last one, C3
// opens a two-byte character and 28 is not a byte that may continue it.
const std::vector<UnusableFile> kUnusableFiles{
    {"an empty file", ""},
    {"text instead of a record", R"({"volume":1})"},
    {"a record cut short", Orvel::StringRecord::write(R"({"volume":1,"nickname":"abc"})").substr(0, 30)},
    {"a record of broken JSON", Orvel::StringRecord::write(R"({"volume":)")},
    {"a record of a JSON array", Orvel::StringRecord::write("[1,2]")},
    {"a record of text that is not UTF-8", Orvel::StringRecord::write("{\"nickname\":\"\xC3\x28\"}")},
};

class DatabaseUnusableFileTest : public DatabaseFixture, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(DatabaseUnusableFileTest, IsSetAsideAndCountsAsMissing) {
  const UnusableFile& c = GetParam();
  // A sound record of the expected version keeps the version check quiet and prevents a reset, so
  // the one error logged must be about the settings.
  writeSave("DataSO_0.sdata", R"({"level":4,"version":100000,"money":777})");
  directory.write("savedata/Settings_1.sdata", c.bytes);
  platform::LogCapture log;
  TestDatabase& database = start();

  const std::string error = onlyError(log);
  EXPECT_EQ(error.rfind("[Database::loadGame] Error: ", 0), 0u) << error;
  EXPECT_NE(error.find(savePath("Settings_1.sdata")), std::string::npos) << error;
  EXPECT_NE(error.find("kept as 'Settings_1.sdata.corrupt'"), std::string::npos) << error;
  EXPECT_FALSE(log.contains(kReset)) << c.what;
  // The copy has to hold the same bytes as the unusable file, so nothing in it is lost.
  EXPECT_EQ(directory.read("savedata/Settings_1.sdata.corrupt"), c.bytes) << c.what;
  EXPECT_EQ(record->money, 777.0f) << c.what;
  // The reset value would be 5, so 7 also proves that the object was left alone.
  EXPECT_EQ(settings->volume, 7) << c.what;  // as authored

  // The next save writes a sound file and leaves the copy alone.
  database.saveGame();
  EXPECT_EQ(savedJson("Settings_1.sdata"), R"({"volume":7,"nickname":""})");
  EXPECT_EQ(directory.read("savedata/Settings_1.sdata.corrupt"), c.bytes) << c.what;
}

TEST_P(DatabaseUnusableFileTest, WhenNoFileIsUsableTheStartUpResets) {
  const UnusableFile& c = GetParam();
  // With the same bad bytes in both files nothing can be loaded. The version counts as 0, and the
  // start-up ends in a reset that writes new files.
  directory.write("savedata/DataSO_0.sdata", c.bytes);
  directory.write("savedata/Settings_1.sdata", c.bytes);
  platform::LogCapture log;
  start();
  EXPECT_EQ(log.countOf(kFirstInstallation), 1u) << c.what;
  EXPECT_EQ(log.countOf(kReset), 1u) << c.what;
  // Each name appears twice: the file written by the reset and the old one set aside.
  EXPECT_EQ(directory.entries("savedata"),
            (std::vector<std::string>{"DataSO_0.sdata", "DataSO_0.sdata.corrupt", "Settings_1.sdata",
                                      "Settings_1.sdata.corrupt"}))
      << c.what;
  EXPECT_EQ(savedRecord()->version, kFirstVersion) << c.what;
  EXPECT_EQ(directory.read("savedata/DataSO_0.sdata.corrupt"), c.bytes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, DatabaseUnusableFileTest, ::testing::ValuesIn(kUnusableFiles));

TEST_F(DatabaseFixture, EarlierCopiesSetAsideAreKept) {
  writeSave("DataSO_0.sdata", R"({"money":1})");
  // The usual name for the copy is already taken, so the second damaged file has to move on to
  // ".corrupt.1" instead of replacing the first.
  directory.write("savedata/Settings_1.sdata.corrupt", "first");
  directory.write("savedata/Settings_1.sdata", "second");
  start();
  EXPECT_EQ(directory.read("savedata/Settings_1.sdata.corrupt"), "first");
  EXPECT_EQ(directory.read("savedata/Settings_1.sdata.corrupt.1"), "second");
}

// Hostile files ----------------------------------------------------------------------------------

/// Which save file the hostile thing takes the place of.
enum class HostileAt { PlayerRecord, Settings };

// Pairs something hostile with the save file it stands in for. A readError other than 0 means a
// good file whose reading is made to fail with that error code; 0 means that the thing itself is
// unusable.
struct HostileCase {
  storage_test::HostileFile file;
  HostileAt at;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.file.what << (c.at == HostileAt::PlayerRecord ? " as the player record" : " as the settings");
}

class DatabaseHostileFileTest : public DatabaseFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(DatabaseHostileFileTest, TheGameStartsAndNoProgressIsLost) {
  const HostileCase& c = GetParam();
  const bool atRecord = c.at == HostileAt::PlayerRecord;
  const std::string name = atRecord ? "DataSO_0.sdata" : "Settings_1.sdata";
  const std::string goodJson = atRecord ? R"({"level":4,"version":100000,"money":777})" : R"({"volume":3})";
  // When the settings are the target, the player record must be sound and current, so that its
  // loading can be checked too. In the other case no settings file is written, so nothing loads
  // and the start-up resets.
  if (!atRecord) writeSave("DataSO_0.sdata", R"({"level":4,"version":100000,"money":777})");
  std::filesystem::create_directories(directory.file("savedata"));
  // The valid record is passed in for the cases that need a good file. A system that cannot make
  // the thing skips the case instead of failing it.
  if (!c.file.make(savePath(name), Orvel::StringRecord::write(goodJson))) {
    GTEST_SKIP() << "this system cannot make " << c.file.what;
  }
  // Noted before start(), which may move the entry to its ".corrupt" name.
  const std::string kindBefore = storage_test::entryKind(savePath(name));
  const std::string bytesBefore = c.file.readError != 0 ? directory.read("savedata/" + name) : "";
  // Held in an optional so that the test can end the simulated error halfway through by calling
  // reset().
  std::optional<platform::FileSystem::SimulatedReadError> readError;
  if (c.file.readError != 0) readError.emplace(savePath(name), c.file.readError);

  platform::LogCapture log;
  TestDatabase* database = nullptr;
  // The pointer is used further down, so an exception here has to end the test.
  ASSERT_NO_THROW(database = &start());
  EXPECT_TRUE(log.contains(kDeviceMode));
  bool named = false;
  for (const platform::LogEntry& entry : log.entries()) {
    // Looks for any error that carries the path, without requiring it to be the only one.
    named = named || (entry.level == platform::LogLevel::Error && entry.text.find(savePath(name)) != std::string::npos);
  }
  EXPECT_TRUE(named) << "no error names " << name;
  // The data in the hostile thing's place starts from its defaults; the other file still loads.
  if (atRecord) {
    EXPECT_EQ(record->money, 1000.0f);  // a first installation's reset
  } else {
    EXPECT_EQ(record->money, 777.0f);
    EXPECT_EQ(settings->volume, 7);  // as authored
  }

  if (c.file.readError == 0) {
    // The thing itself is at fault: set aside as it is, and a sound file takes its place.
    EXPECT_EQ(storage_test::entryKind(savePath(name + ".corrupt")), kindBefore);
    database->saveGame();
    // Whatever stood there before, the name must now belong to a regular file.
    EXPECT_EQ(storage_test::entryKind(savePath(name)).rfind("file of ", 0), 0u);
    EXPECT_FALSE(savedJson(name).empty());
    return;
  }

  // A good file that cannot be read just now: the error gives the reason, the file stays as it is
  // through every save of the run, and the progress in it comes back once the cause is gone.
  EXPECT_TRUE(log.contains(std::strerror(c.file.readError)));
  EXPECT_FALSE(std::filesystem::exists(savePath(name + ".corrupt")));
  // Emptied so that the count below covers the two saves and not the start-up.
  log.clear();
  // These values differ from those on disk, so a save that wrongly went through would show in the
  // bytes.
  record->money = 5.0f;
  settings->volume = 9;
  database->saveGame();
  // The second save runs with the file readable again and must still refuse. The failure at start
  // counts for the whole run, because the object in memory never received the progress in the
  // file.
  readError.reset();
  database->saveGame();
  // One refusal for each of the two saves, each with the reason from the start-up.
  EXPECT_EQ(log.countOf("[Database::saveGame] Error: '" + savePath(name) +
                        "' is not saved in this run: it could not be read at start (cannot read '" + savePath(name) +
                        "': " + std::strerror(c.file.readError) +
                        "), and saving would write over the progress it may hold"),
            2u);
  EXPECT_EQ(directory.read("savedata/" + name), bytesBefore);
  // The other file is saved as usual.
  if (atRecord) {
    EXPECT_EQ(savedJson("Settings_1.sdata"), R"({"volume":9,"nickname":""})");
  } else {
    EXPECT_EQ(savedRecord()->money, 5.0f);
  }

  // A new launch reads the file afresh, so the refusal does not outlast the run and the old values
  // return.
  launch();
  if (atRecord) {
    EXPECT_EQ(record->money, 777.0f);
    EXPECT_EQ(record->level, 4);
  } else {
    EXPECT_EQ(settings->volume, 3);
  }
}

// Makes two cases for each hostile file, one for each place it can take.
std::vector<HostileCase> hostileCases() {
  std::vector<HostileCase> all;
  for (const storage_test::HostileFile& file : storage_test::hostileFiles()) {
    all.push_back({file, HostileAt::PlayerRecord});
    all.push_back({file, HostileAt::Settings});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Files, DatabaseHostileFileTest, ::testing::ValuesIn(hostileCases()));

TEST_F(DatabaseFixture, PlayerRecordWhoseVersionCannotBeReadIsNotSavedOver) {
  // Read in the version check only: an unmigrated record saved now could pass for a current one.
  writeSave("DataSO_0.sdata", R"({"level":4,"version":100000,"money":777})");
  const std::string before = directory.read("savedata/DataSO_0.sdata");
  TestDatabase* database = nullptr;
  {
    // The error lasts until the end of this block. The object is never activated, so loading does
    // not run and only the direct call below meets the error.
    const platform::FileSystem::SimulatedReadError readError(savePath("DataSO_0.sdata"), EIO);
    platform::LogCapture log;
    auto& object = platform::SceneObject::create("Database");
    object.setActive(false);
    database = &object.addComponent<TestDatabase>();
    database->setSaveData({record.get(), settings.get()});
    // A missing file would give 0 as well, so the return value alone cannot protect the file: the
    // database has to remember the failed read.
    EXPECT_EQ(database->getPreviousVersionNumber(), 0);
    EXPECT_EQ(onlyError(log).rfind("[Database::getPreviousVersionNumber] Error: cannot read '", 0), 0u) << onlyError(log);
  }
  // The file is readable again by now, yet the save must leave it alone.
  database->saveGame();
  EXPECT_EQ(directory.read("savedata/DataSO_0.sdata"), before);
}

TEST_F(DatabaseFixture, TemporaryFilesOfSavesCutShortAreRemovedAtStart) {
  // 4194305 is above the largest process id Linux hands out: no such writer runs.
  const std::string running = ".DataSO_0.sdata.tmp-" + std::to_string(::getpid()) + "-0";
  directory.write("savedata/.DataSO_0.sdata.tmp-4194305-0", "cut short");
  directory.write("savedata/.Settings_1.sdata.tmp-4194305-3", "cut short");
  // No object has this name, so the clean-up cannot go by the save list alone.
  directory.write("savedata/.Removed_2.sdata.tmp-4194305-0", "of a file no longer in the list");
  // This name carries the id of the test's own process, which is alive, so the file counts as
  // still being written and must stay.
  directory.write("savedata/" + running, "being written");
  writeSave("DataSO_0.sdata", R"({"level":4,"version":100000})");
  platform::LogCapture log;
  start();
  // No settings file appears: the player record was loaded at its expected version, so start-up
  // had nothing to reset or save.
  EXPECT_EQ(directory.entries("savedata"), (std::vector<std::string>{running, "DataSO_0.sdata"}));
  EXPECT_EQ(log.countOf("[Database::Awake] Removed 3 temporary files of saves that were cut short"), 1u);
  EXPECT_EQ(record->level, 4);
}

TEST_F(DatabaseFixture, RecordTooLargeToReadBackIsNotWritten) {
  TestDatabase& database = start();
  const std::string before = directory.read("savedata/Settings_1.sdata");
  // The nickname alone fills the whole size allowed for a data file, so with the JSON around it
  // the record is certain to be too large.
  settings->nickname = std::string(platform::FileSystem::kMaximumDataFileBytes, 'n');
  record->money = 3.0f;
  platform::LogCapture log;
  database.saveGame();
  const std::string error = onlyError(log);
  EXPECT_NE(error.find("cannot save '" + savePath("Settings_1.sdata") + "'"), std::string::npos) << error;
  // The size is checked before anything is replaced, so the last good file remains.
  EXPECT_EQ(directory.read("savedata/Settings_1.sdata"), before);
  EXPECT_EQ(savedRecord()->money, 3.0f);
}

TEST_F(DatabaseFixture, AllNamesForACopyTakenLeavesTheFileWhereItIs) {
  writeSave("DataSO_0.sdata", R"({"level":4,"version":100000})");
  directory.write("savedata/Settings_1.sdata", "damaged");
  directory.write("savedata/Settings_1.sdata.corrupt", "");
  // Together with the plain ".corrupt" this takes 1000 names, up to ".corrupt.999", which is where
  // the search for a free one gives up.
  for (int n = 1; n < 1000; ++n) directory.write("savedata/Settings_1.sdata.corrupt." + std::to_string(n), "");
  platform::LogCapture log;
  start();
  const std::string error = onlyError(log);
  EXPECT_NE(error.find("could not be set aside: every name"), std::string::npos) << error;
  // An earlier copy is not overwritten, even when no free name is left.
  EXPECT_EQ(directory.read("savedata/Settings_1.sdata.corrupt.999"), "");
}

TEST_F(DatabaseFixture, MemberOfTheWrongTypeIsSkippedAndTheRestLoads) {
  // Only "level" has the wrong type. One such member must not make the whole file unusable.
  writeSave("DataSO_0.sdata", R"({"level":"five","version":100000,"money":12.5})");
  platform::LogCapture log;
  start();
  EXPECT_EQ(record->level, 1);
  // A reset would have made this 1000, so the file was loaded and not set aside.
  EXPECT_EQ(record->money, 12.5f);
  EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
  EXPECT_TRUE(log.contains("'level' is skipped"));
}

// Versions of older builds -----------------------------------------------------------------------

TEST_F(DatabaseFixture, SavesOfOlderBuildsKeepTheirProgressAndGetTheVersion) {
  // Builds before the stamp wrote version 0 after their first installation.
  writeSave("DataSO_0.sdata",
            R"({"level":4,"version":0,"firstLaunchTime":0,"initialPlayTime":0,"disableAds":false,"disableHaptic":false,"sound":true,"money":50})");
  writeSave("Settings_1.sdata", R"({"volume":3,"nickname":"old"})");
  platform::LogCapture log;
  start();
  // Version 0 is logged as a first installation even though the files exist. Only the missing
  // reset line tells this start from a real first one.
  EXPECT_EQ(log.countOf(kFirstInstallation), 1u);
  EXPECT_FALSE(log.contains(kReset));
  EXPECT_EQ(record->level, 4);
  EXPECT_EQ(record->money, 50.0f);
  // The version goes from 0 to kFirstVersion in memory and, as the next check shows, on disk,
  // while the level of 4 is kept.
  EXPECT_EQ(record->version, kFirstVersion);
  EXPECT_EQ(savedRecord()->version, kFirstVersion);
  EXPECT_EQ(savedRecord()->level, 4);
  EXPECT_EQ(settings->nickname, "old");

  // So the next release sees the real version and migrates.
  expectedVersion = 101000;
  auto& migrations = platform::SceneObject::create("Migration").addComponent<Orvel::DBMigrationManager>();
  // Makes entries()[0] below the first line of the second launch.
  log.clear();
  launch(&migrations);
  EXPECT_EQ(log.entries()[0].text,
            "[Database::versionCheck] UPDATE NEEDED! From Version 'v100000' To Version: 'v101000' ");
}

// Migration --------------------------------------------------------------------------------------

class DatabaseMigrationTest : public DatabaseFixture {
 protected:
  // Every migration test starts from these two files. The saved 100005 and the expected 101500
  // differ in their first three digits, 100 against 101, so start() has to migrate. A test that
  // needs other files changes them before it calls start().
  DatabaseMigrationTest() {
    writeSave("DataSO_0.sdata", R"({"level":3,"version":100005,"money":50})");
    writeSave("Settings_1.sdata", R"({"volume":3,"nickname":"n"})");
    expectedVersion = 101500;
    author();
  }

  // Puts the steps into a version template for a new manager. The test must still pass that
  // manager to start() or to the database.
  Orvel::DBMigrationManager& manager(std::vector<StepSpec> steps) {
    auto& created = platform::SceneObject::create("Migration").addComponent<Orvel::DBMigrationManager>();
    created.setVersionTemplate(persistence_test::versionsTemplate(std::move(steps)));
    return created;
  }

  /// Changes one number member of the save file of `type`, leaving other files as they are.
  static TestMigration::Rewrite change(const std::string& type, const std::string& member,
                                      std::function<double(double)> how) {
    // Captures copies, since the returned function runs during start(), long after the arguments
    // given here are gone.
    return [=](const std::string& json, const std::string& fileName) {
      // A step is called for every save file, so text that belongs to another class has to come
      // back unchanged.
      if (fileName != type) return json;
      nlohmann::json document = nlohmann::json::parse(json);
      // The result is stored as a double. A member that is absent reads as null, and get<double>()
      // then throws.
      document[member] = how(document[member].get<double>());
      return document.dump();
    };
  }
};

TEST_F(DatabaseMigrationTest, OlderSavesPassThroughTheChainInOrder) {
  // The steps are listed out of order on purpose. In list order the money would be 50 * 2 + 100 =
  // 200; sorted by version it is 300. V100 would turn it into -1 if it ran, but the save is
  // already at 100.
  auto& migrations = manager({
      {"V102", change("DataSO", "money", [](double money) { return money * 2; })},
      {"V101", change("DataSO", "money", [](double money) { return money + 100; })},
      {"V100", change("DataSO", "money", [](double) { return -1.0; })},  // not newer than 100
      {"V103", change("Settings", "volume", [](double) { return 11.0; })},
  });
  platform::LogCapture log;
  start(&migrations);
  EXPECT_EQ(record->money, 300.0f);  // (50 + 100) * 2
  EXPECT_EQ(settings->volume, 11);
  EXPECT_EQ(record->level, 3);
  EXPECT_EQ(record->version, 101500);
  // The new version must be on disk too, or the next launch would migrate the same data again.
  EXPECT_EQ(savedRecord()->version, 101500);
  EXPECT_EQ(savedRecord()->money, 300.0f);

  const std::vector<std::string> all = texts(log);
  const std::vector<std::string> milestones{
      "[Database::versionCheck] UPDATE NEEDED! From Version 'v100005' To Version: 'v101500' ",
      "[Database::migrateDB] Migration started.",
      "[Database::migrateDB] persistent data path: " + savePath("DataSO_0.sdata"),
      "[Database::migrateDB] persistent data path: " + savePath("Settings_1.sdata"),
      "[DBMigrationManager::release] Released.",
      "[Database::migrateDB] Total 2 files are updated!",
      kDeviceMode,
  };
  // Walks the log once and moves on whenever the next expected line turns up. Other lines may come
  // between, but the milestones must appear in this order.
  std::size_t next = 0;
  for (const std::string& line : all) {
    if (next < milestones.size() && line == milestones[next]) ++next;
  }
  EXPECT_EQ(next, milestones.size()) << "missing in order: " << (next < milestones.size() ? milestones[next] : "");
  EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
  // The object made from the version template must be gone once the manager has been released.
  EXPECT_EQ(platform::findObject("Versions"), nullptr);
}

TEST_F(DatabaseMigrationTest, FailingStepIsLoggedAndTheFileKept) {
  auto& migrations = manager({
      {"V101", [](const std::string& json, const std::string& fileName) -> std::string {
         // Throws for the settings alone, so the player record can pass through the same step.
         if (fileName == "Settings") throw std::runtime_error("volume cannot be migrated");
         return json;
       }},
      {"V102", change("DataSO", "money", [](double money) { return money + 1; })},
  });
  platform::LogCapture log;
  start(&migrations);
  // The text after the prefix is the message of the exception.
  EXPECT_EQ(log.countOf("[Database::migrateDB] Error: volume cannot be migrated"), 1u);
  EXPECT_EQ(settings->volume, 3);    // the file as it was
  EXPECT_EQ(record->money, 51.0f);   // the other file still migrated
  EXPECT_EQ(record->version, 101500);  // and the version updated regardless
}

TEST_F(DatabaseMigrationTest, StepThatBreaksTheTextLeavesTheFileAsItWas) {
  const std::string before = directory.read("savedata/DataSO_0.sdata");
  auto& migrations = manager({{"V101", [](const std::string& json, const std::string& fileName) {
                                 // Cuts the player record's text down to its first five
                                 // characters, which is no longer valid JSON.
                                 return fileName == "DataSO" ? json.substr(0, 5) : json;
                               }}});
  platform::LogCapture log;
  start(&migrations);
  const std::string error = onlyError(log);
  // The result of the chain has to be checked before it is written. The old file is still good, so
  // it is loaded with money 50 and no ".corrupt" copy is made.
  EXPECT_NE(error.find("kept as it was"), std::string::npos) << error;
  EXPECT_EQ(record->money, 50.0f);
  EXPECT_FALSE(std::filesystem::exists(directory.file("savedata/DataSO_0.sdata.corrupt")));
}

TEST_F(DatabaseMigrationTest, MissingFileIsLoggedAndTheOthersMigrate) {
  // The constructor has already written this file, so it is removed again before start().
  std::filesystem::remove(directory.file("savedata/Settings_1.sdata"));
  auto& migrations = manager({{"V101", change("DataSO", "money", [](double money) { return money + 1; })}});
  platform::LogCapture log;
  start(&migrations);
  const std::string error = onlyError(log);
  // The missing file is reported once, by the migration; loading afterwards adds no second error.
  EXPECT_EQ(error.rfind("[Database::migrateDB] Error: cannot read '" + savePath("Settings_1.sdata"), 0), 0u) << error;
  EXPECT_EQ(record->money, 51.0f);
}

TEST_F(DatabaseMigrationTest, MissingDataObjectIsLoggedAndTheOthersMigrate) {
  // Destroyed before start(), so the migration itself meets the empty position and has to go on
  // with the player record.
  settings.reset();  // its handle in the save list reads as null
  auto& migrations = manager({{"V101", change("DataSO", "money", [](double money) { return money + 1; })}});
  platform::LogCapture log;
  start(&migrations);
  EXPECT_EQ(log.countOf("[Database::migrateDB] Error: there is no data object at position 1"), 1u);
  EXPECT_EQ(record->money, 51.0f);
}

TEST_F(DatabaseMigrationTest, StepsAreGivenTheClassNameAsInTheFileName) {
  std::vector<std::string> fileNames;
  // Captures the list by reference, which works because the steps run inside setActive(true),
  // while the list still exists.
  auto& migrations = manager({{"V101", [&fileNames](const std::string& json, const std::string& fileName) {
                                 fileNames.push_back(fileName);
                                 return json;
                               }}});
  Orvel::BaseDataSO frameworkRecord;
  writeSave("BaseDataSO_1.sdata", R"({"level":2})");
  auto& object = platform::SceneObject::create("Database");
  object.setActive(false);
  auto& database = object.addComponent<TestDatabase>();
  database.setSaveData({record.get(), &frameworkRecord});
  // Has to be set before the object is activated, as the migration is part of start-up.
  database.setMigrationManager(&migrations);
  object.setActive(true);
  // The files are visited in list order, and the steps get the class name without namespace or
  // position.
  EXPECT_EQ(fileNames, (std::vector<std::string>{"DataSO", "BaseDataSO"}));
  EXPECT_EQ(frameworkRecord.level, 2);
}

TEST_F(DatabaseMigrationTest, MigrationWithoutAManagerIsAConfigurationError) {
  // The constructor's files need a migration, so the missing manager is noticed, and the exception
  // leaves start() instead of being logged.
  EXPECT_THROW(start(nullptr), Orvel::ConfigurationError);
}

}  // namespace
