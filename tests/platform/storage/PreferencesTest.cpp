#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/TemporaryDirectory.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using Names = std::vector<std::string>;

class PreferencesTest : public testing::Test {
 protected:
  std::string filePath() const { return directory_.file(Preferences::kFileName); }
  /// What the next run would see.
  Preferences restart() const { return Preferences(DataDirectory(directory_.path())); }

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
    EXPECT_FALSE(preferences.hasUnsavedChanges());
  }
  const Preferences next = restart();
  EXPECT_EQ(next.getInt("TimeBasedAction_rateONE_TIMEMIN_LEVEL"), 1);
  EXPECT_EQ(next.getInt("lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(next.getInt("highest"), std::numeric_limits<int>::max());
  EXPECT_EQ(next.getInt("changed"), 5);
  EXPECT_FALSE(next.hasKey("deleted"));
  EXPECT_EQ(log_.entries().size(), 0u);
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheStoreForGood) {
  Preferences preferences{DataDirectory(directory_.path())};
  preferences.setInt("a", 1);
  preferences.setInt("b", 2);
  preferences.deleteAll();
  EXPECT_FALSE(preferences.hasKey("a"));
  const Preferences next = restart();
  EXPECT_FALSE(next.hasKey("a"));
  EXPECT_FALSE(next.hasKey("b"));
}

TEST_F(PreferencesTest, TheDirectoryIsCreatedWithTheFirstWrite) {
  const DataDirectory data(directory_.file("not/yet/there"));
  Preferences preferences(data);
  EXPECT_FALSE(FileSystem::exists(data.path()));
  preferences.setInt("first", 1);
  EXPECT_EQ(Preferences(data).getInt("first"), 1);
}

TEST_F(PreferencesTest, AnyKeyReadsBackExactly) {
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
    for (std::size_t i = 0; i < keys.size(); ++i) preferences.setInt(keys[i], static_cast<int>(i) + 100);
  }
  const Preferences next(filePath());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(next.getInt(keys[i], -1), static_cast<int>(i) + 100) << i;

  // One entry per key, in a file that any JSON reader accepts.
  const nlohmann::json file = nlohmann::json::parse(directory_.read(Preferences::kFileName));
  EXPECT_EQ(file.size(), keys.size());
  EXPECT_EQ(log_.entries().size(), 0u);
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideLoggedAndTheStoreStartsEmpty) {
  for (const std::string damaged : {"{\"a\": 1", "[1, 2]", "", "\"text\"", "{\"a\": 1} trailing", "{\"\xff\": 1}"}) {
    log_.clear();
    directory_.write(Preferences::kFileName, damaged);
    directory_.write(std::string(Preferences::kFileName) + ".corrupt", "an older damaged file");

    Preferences preferences(filePath());
    EXPECT_FALSE(preferences.hasKey("a")) << damaged;
    ASSERT_EQ(log_.count(LogLevel::Error), 1u) << damaged;
    EXPECT_NE(log_.last().text.find("'" + filePath() + "' is damaged"), std::string::npos) << log_.last().text;
    EXPECT_EQ(directory_.read(std::string(Preferences::kFileName) + ".corrupt"), damaged);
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
  for (const char* dropped : {"text", "big", "fraction", "list"}) {
    EXPECT_FALSE(preferences.hasKey(dropped)) << dropped;
    EXPECT_TRUE(log_.contains(std::string("the entry '") + dropped + "' is dropped")) << dropped;
  }
  EXPECT_EQ(log_.count(LogLevel::Warning), 5u);  // four entries, then the file set aside
  EXPECT_EQ(directory_.read(std::string(Preferences::kFileName) + ".corrupt"), text);

  const Preferences next = restart();
  EXPECT_EQ(next.getInt("good"), 1);
  EXPECT_EQ(next.getInt("negative"), -3);
}

TEST_F(PreferencesTest, FailedWriteIsLoggedKeptInMemoryAndSavedLater) {
  directory_.write("data", "a file where the data directory should be");
  Preferences preferences{DataDirectory(directory_.file("data"))};

  preferences.setInt("level", 3);
  EXPECT_EQ(preferences.getInt("level"), 3);
  EXPECT_TRUE(preferences.hasUnsavedChanges());
  ASSERT_EQ(log_.count(LogLevel::Error), 1u);
  EXPECT_NE(log_.last().text.find(directory_.file("data")), std::string::npos) << log_.last().text;
  EXPECT_FALSE(preferences.save());

  ASSERT_TRUE(FileSystem::remove(directory_.file("data")));
  ASSERT_TRUE(preferences.save());
  EXPECT_FALSE(preferences.hasUnsavedChanges());
  EXPECT_EQ(Preferences(DataDirectory(directory_.file("data"))).getInt("level"), 3);
}

class PreferencesModuleTest : public EngineFixture {
 protected:
  TemporaryDirectory directory_;
};

TEST_F(PreferencesModuleTest, IsFoundThroughTheEngine) {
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
    ASSERT_TRUE(FileSystem::remove(directory.file("data")));
  }
  EXPECT_EQ(Preferences(DataDirectory(directory.file("data"))).getInt("sound", -1), 0);
}

}  // namespace
}  // namespace platform
