/*
 * Runs the save database over a temporary directory, with the game's authored data loaded as an
 * engine module. The database fixture's `start` builds the component on an inactive object, gives
 * it its save list and then activates it, which triggers the start-up that reads or creates the
 * save file. Tests then change the record in memory, call `saveGame`, and compare the file or a
 * second record with it. The scene tests take the same path through a scene load in place of
 * `start`.
 */
#include "game/flow/Database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/core/Dispatcher.h"
#include "framework/persistence/StringRecord.h"
#include "game/content/MainScene.h"
#include "game/flow/GameData.h"
#include "platform/log/Log.h"
#include "platform/scene/Find.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/storage/TextAssets.h"
#include "support/EngineFixture.h"

namespace {

// The record as a first launch writes it: the values of a reset, except that version is 100000
// where the reset alone leaves 0.
const char* const kFreshGame =
    R"({"level":1,"version":100000,"firstLaunchTime":0,"initialPlayTime":0,"disableAds":false,)"
    R"("disableHaptic":false,"sound":true,"speedUpgradeLevel":1,"coolerUpgradeLevel":1,"money":1000})";

class DatabaseTest : public EngineFixture {
 protected:
  DatabaseTest() {
    engine.addModule(std::make_unique<platform::DataDirectory>(directory.path()));
    // The engine owns the registry; `gameData` is only a pointer into it, set here for the tests
    // to reach the live record.
    gameData = &engine.addModule(GameData::load(platform::TextAssets(PIPEROCKET_SOURCE_DIR "/assets")));
  }

  /// A database over `saveData` (the game's save list unless given), started as the scene would.
  Database& start(std::vector<platform::Ref<Orvel::BaseDataObject>> saveData = {}) {
    auto& object = platform::SceneObject::create("Database");
    // Start-up runs on activation and needs the save list. Adding the component to an active
    // object would start it before `setSaveData` has been called.
    object.setActive(false);
    auto& database = object.addComponent<Database>();
    // An empty argument stands for the game's own list, so a start with a truly empty list cannot
    // be asked for through this helper.
    database.setSaveData(saveData.empty() ? gameData->saveData() : saveData);
    object.setActive(true);
    return database;
  }

  void writeRecord(const std::string& json) { directory.write("savedata/DataSO_0.sdata", Orvel::StringRecord::write(json)); }
  std::string savedBytes() const { return directory.read("savedata/DataSO_0.sdata"); }

  TemporaryDirectory directory;
  GameData* gameData = nullptr;
};

TEST_F(DatabaseTest, FirstLaunchSavesAFreshGameAsDataSO_0) {
  platform::LogCapture log;
  start();
  std::vector<std::string> lines;
  for (const platform::LogEntry& entry : log.entries()) lines.push_back(entry.text);
  // The whole log is compared, so order counts: the version check comes first, and the reset that
  // makes the new game comes last.
  EXPECT_EQ(lines, (std::vector<std::string>{"[Database::versionCheck] First Installation.",
                                             "[Database::Awake] Database is working on Device Mode.",
                                             "[BaseDataSO::reset]"}));
  EXPECT_EQ(directory.entries("savedata"), std::vector<std::string>{"DataSO_0.sdata"});
  EXPECT_EQ(savedBytes(), Orvel::StringRecord::write(kFreshGame));
  // 180 bytes of text: a length of two bytes, low seven bits first.
  ASSERT_EQ(std::string(kFreshGame).size(), 180u);
  // 180 is 128 + 52. The low seven bits, 52 or 0x34, go first with the top bit set to announce
  // another byte, giving 0xB4; the remaining 1 follows as 0x01.
  EXPECT_EQ(savedBytes().substr(22, 2), std::string("\xB4\x01"));
}

TEST_F(DatabaseTest, EveryFieldOfThePlayerRecordComesBackFromItsFile) {
  Database& database = start();
  DataSO& record = gameData->data();
  record.level = 2147483647;
  record.firstLaunchTime = 1700000000;
  // The smallest 64-bit value, written as a difference because 9223372036854775808 without its
  // sign does not fit in a long long.
  record.initialPlayTime = -9223372036854775807LL - 1;
  record.disableAds = true;
  record.disableHaptic = true;
  record.sound = false;
  record.speedUpgradeLevel = 7.0f;
  record.coolerUpgradeLevel = 16777216.0f;
  record.money = 0.1f;
  database.saveGame();

  // A separate record, so that every value compared below can only have come from the file.
  DataSO restored;
  const platform::Result<std::string> text = Orvel::BaseDatabase::readSaveFile(database.saveFilePath(0));
  ASSERT_TRUE(text.ok()) << text.error();
  ASSERT_TRUE(restored.overwriteFromJson(*text).ok());
  EXPECT_EQ(restored.toJson(), record.toJson());
  EXPECT_EQ(restored.money, 0.1f);
  EXPECT_EQ(restored.initialPlayTime, record.initialPlayTime);
  EXPECT_EQ(*text,
            R"({"level":2147483647,"version":100000,"firstLaunchTime":1700000000,"initialPlayTime":-9223372036854775808,)"
            R"("disableAds":true,"disableHaptic":true,"sound":false,"speedUpgradeLevel":7,"coolerUpgradeLevel":16777216,)"
            R"("money":0.1})");
}

TEST_F(DatabaseTest, PreviousVersionIsReadFromTheFileIntoAFreshRecord) {
  Database& database = start();
  writeRecord(R"({"version":100005,"money":3})");
  EXPECT_EQ(database.getPreviousVersionNumber(), 100005);
  EXPECT_EQ(gameData->data().money, 1000.0f);  // the game's record is not touched
  std::filesystem::remove(directory.file("savedata/DataSO_0.sdata"));
  EXPECT_EQ(database.getPreviousVersionNumber(), 0);
  // With no version in the file, the result is the 0 of a fresh record and not the 100000 that the
  // game's record holds in memory.
  writeRecord(R"({"money":3})");
  EXPECT_EQ(database.getPreviousVersionNumber(), 0);
}

TEST_F(DatabaseTest, HooksNeedDataSOAtTheFirstPosition) {
  Database& database = start();
  // An empty list, a list led by another class, and one where the player record stands second
  // behind a null. The last shows that position 0 alone is looked at, with no search.
  const std::vector<std::vector<platform::Ref<Orvel::BaseDataObject>>> lists{
      {}, {&gameData->config()}, {nullptr, &gameData->data()}};
  for (const auto& list : lists) {
    database.setSaveData(list);
    const std::string message = "[Database::getDatabaseSO] DataSO could not be found!";
    try {
      database.getDatabaseSO();
      ADD_FAILURE() << "getDatabaseSO found a record in a list of " << list.size();
    } catch (const Orvel::ConfigurationError& error) {
      EXPECT_EQ(error.what(), message);
    }
    EXPECT_THROW(database.getDBVersion(), Orvel::ConfigurationError);
    EXPECT_THROW(database.setDBVersion(1), Orvel::ConfigurationError);
  }
}

TEST_F(DatabaseTest, StartUpWithoutThePlayerRecordIsAConfigurationError) {
  // The error thrown during activation has to travel out of `start` to the caller.
  EXPECT_THROW(start({&gameData->config()}), Orvel::ConfigurationError);
}

class MainSceneTest : public DatabaseTest {
 protected:
  MainSceneTest() {
    platform::SceneCatalog catalog;
    registerMainScene(catalog);
    // The catalogue is moved into the module, so scenes must be registered before this line.
    engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
  }
};

TEST_F(MainSceneTest, HoldsTheBusAndTheDatabaseWhichStartsAtOnce) {
  platform::LogCapture log;
  platform::SceneLoading::current().loadScene("Main");
  ASSERT_NE(Orvel::Dispatcher::instance(), nullptr);
  auto* database = dynamic_cast<Database*>(Orvel::BaseDatabase::instance());
  ASSERT_NE(database, nullptr);
  ASSERT_NE(database->migrationManager(), nullptr);
  EXPECT_EQ(&database->getDatabaseSO(), &gameData->data());
  EXPECT_EQ(log.countOf("[Database::versionCheck] First Installation."), 1u);
  EXPECT_EQ(savedBytes(), Orvel::StringRecord::write(kFreshGame));

  // Loading it again is a second launch over the same files.
  gameData->data().money = 5.0f;
  database->saveGame();
  // Zero in memory means that the 5 expected after the reload can come only from the file.
  gameData->data().money = 0.0f;
  log.clear();
  platform::SceneLoading::current().loadScene("Main");
  // The major part is the first three digits: 100000 gives 100.
  EXPECT_EQ(log.countOf("[Database::versionCheck] Version: '100000' Version(Major 3 Digits): '100'"), 1u);
  EXPECT_EQ(gameData->data().money, 5.0f);
}

}  // namespace
