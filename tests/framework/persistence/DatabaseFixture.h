#pragma once
// A save database over two small data objects, in a data directory of its own: a player record
// saved as "DataSO_0.sdata" and a settings object saved as "Settings_1.sdata". `launch()` starts a
// database as the game's first scene would, on freshly "authored" objects, so two launches in one
// test are two runs of the application over the same files.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/persistence/BaseDataSO.h"
#include "framework/persistence/BaseDatabase.h"
#include "framework/persistence/StringRecord.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/TemporaryDirectory.h"
#include "support/EngineFixture.h"

namespace persistence_test {

/// Stands in for the game's player record: the framework's fields, then money.
class PlayerRecord : public Orvel::BaseDataSO {
 public:
  float money = 0.0f;

  void reset() override {
    BaseDataSO::reset();
    money = 1000.0f;
  }
  std::string typeName() const override { return "DataSO"; }
  static const platform::FieldTable<PlayerRecord>& fields() {
    static const platform::FieldTable<PlayerRecord> table{BaseDataSO::fields(),
                                                          {platform::field("money", &PlayerRecord::money)}};
    return table;
  }

 protected:
  const Orvel::DataFields& dataFields() const override { return Orvel::dataFieldsOf<PlayerRecord>(); }
};

class Settings : public Orvel::BaseDataObject {
 public:
  int volume = 0;
  std::string nickname;

  void reset() override {
    volume = 5;
    nickname.clear();
  }
  std::string typeName() const override { return "Settings"; }
  static const platform::FieldTable<Settings>& fields() {
    static const platform::FieldTable<Settings> table{
        platform::field("volume", &Settings::volume),
        platform::field("nickname", &Settings::nickname),
    };
    return table;
  }

 protected:
  const Orvel::DataFields& dataFields() const override { return Orvel::dataFieldsOf<Settings>(); }
};

/// The hooks as the game's Database fills them, over PlayerRecord.
class TestDatabase : public Orvel::BaseDatabase {
 public:
  Orvel::BaseDataObject& getDatabaseSO() override { return record(); }
  int getDBVersion() override { return record().version; }
  void setDBVersion(int version) override { record().version = version; }
  int getPreviousVersionNumber() override {
    PlayerRecord fresh;
    return readPreviousVersion(fresh, saveFileName("DataSO", 0));
  }

  using BaseDatabase::loadGame;

 private:
  PlayerRecord& record() {
    auto* found = saveData().empty() ? nullptr : dynamic_cast<PlayerRecord*>(saveData()[0].get());
    if (!found) throw Orvel::ConfigurationError("[Database::getDatabaseSO] DataSO could not be found!");
    return *found;
  }
};

class DatabaseFixture : public EngineFixture {
 protected:
  static constexpr int kFirstVersion = 100000;

  DatabaseFixture() {
    engine.addModule(std::make_unique<platform::DataDirectory>(directory.path()));
    author();
  }

  /// Fresh data objects with their authored values, as at the start of a run.
  void author() {
    record = std::make_unique<PlayerRecord>();
    record->version = expectedVersion;
    record->level = 1;
    record->sound = true;
    settings = std::make_unique<Settings>();
    settings->volume = 7;
  }

  /// Starts a database over the current objects (its creation step runs the start-up).
  TestDatabase& start(Orvel::DBMigrationManager* migrationManager = nullptr) {
    auto& object = platform::SceneObject::create("Database");
    object.setActive(false);
    auto& database = object.addComponent<TestDatabase>();
    database.setSaveData({record.get(), settings.get()});
    database.setMigrationManager(migrationManager);
    object.setActive(true);
    return database;
  }

  /// A new run of the application: the last database gone, the objects as authored, a new start.
  TestDatabase& launch(Orvel::DBMigrationManager* migrationManager = nullptr) {
    if (platform::SceneObject* previous = platform::findObject("Database")) platform::Object::destroyImmediate(*previous);
    author();
    return start(migrationManager);
  }

  std::string savePath(const std::string& name) const { return directory.file("savedata/" + name); }
  /// Writes a save file holding `json`, as the database would.
  void writeSave(const std::string& name, const std::string& json) {
    directory.write("savedata/" + name, Orvel::StringRecord::write(json));
  }
  /// The JSON text of a save file; fails the test when it is not a valid record.
  std::string savedJson(const std::string& name) const {
    platform::Result<std::string> text = Orvel::StringRecord::read(directory.read("savedata/" + name));
    EXPECT_TRUE(text.ok()) << name << ": " << text.error();
    return text.valueOr("");
  }
  /// A player record restored from the file, from zero.
  std::unique_ptr<PlayerRecord> savedRecord(const std::string& name = "DataSO_0.sdata") const {
    auto saved = std::make_unique<PlayerRecord>();
    EXPECT_TRUE(saved->overwriteFromJson(savedJson(name)).ok());
    return saved;
  }

  TemporaryDirectory directory;
  /// The version authored in the player record: the one the application expects.
  int expectedVersion = kFirstVersion;
  std::unique_ptr<PlayerRecord> record;
  std::unique_ptr<Settings> settings;
};

}  // namespace persistence_test
