/*
 * Runs the game on a temporary copy of the authored data, edits files in it and steps the frame
 * loop to see what the watcher does. A good edit must reach the game data and cause one more load
 * of the level; a bad one must log one error and leave both as they were. Each test saves first
 * and steps after, because the watcher looks at the files during a frame. The level list is the
 * exception: even a well-formed change to it is refused.
 */
#include "game/content/AssetWatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/flow/GameSceneFixture.h"
#include "game/flow/Level.h"
#include "platform/log/Log.h"
#include "platform/storage/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

/// The authored data copied, so that a test edits it as a designer would while the game runs.
struct AssetCopy {
  AssetCopy() { fs::copy(PIPEROCKET_SOURCE_DIR "/assets/data", assets.file("data"), fs::copy_options::recursive); }
  TemporaryDirectory assets;
};

// The order of the bases matters: AssetCopy is built first, so the files are in place when
// GameSceneFixture receives their path, and it is destroyed last, after the game that reads them.
class AssetWatcherTest : protected AssetCopy, public GameSceneFixture {
 protected:
  AssetWatcherTest() : GameSceneFixture(MainSceneSettings{}, AssetCopy::assets.path()) {}

  void SetUp() override {
#ifdef __EMSCRIPTEN__
    // The watcher is the desktop's (--watch-assets); node's file system keeps no usable stamps.
    GTEST_SKIP() << "a desktop tool";
#endif
    startGame();
    // The engine owns the module; the fixture keeps a plain pointer for reading the counters.
    watcher = &engine.addModule(std::make_unique<AssetWatcher>(platform::TextAssets(AssetCopy::assets.path()), 1));
    step();  // the first look takes the files' stamps
  }

  // A file that cannot be opened gives an empty string, which the JSON parser then rejects.
  std::string read(const std::string& name) const {
    std::ifstream in(AssetCopy::assets.file(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// Saves `text` as an editor would; the stamp moves on even where the clock is coarse.
  void save(const std::string& name, const std::string& text) {
    const fs::path path = AssetCopy::assets.file(name);
    // Taken before the write, so the file must already exist. Each save puts the stamp two seconds
    // past the previous one, so a bad save and the restoring save after it both count as changes.
    const auto before = fs::last_write_time(path);
    // The temporary stream closes at the end of this statement. Were it still open, its later
    // flush could overwrite the stamp set on the next line.
    std::ofstream(path, std::ios::trunc) << text;
    fs::last_write_time(path, before + std::chrono::seconds(2));
  }
  void edit(const std::string& name, const std::string& member, const nlohmann::json& value) {
    nlohmann::json document = nlohmann::json::parse(read(name));
    document[member] = value;
    save(name, document.dump(2));
  }

  // Asks the level that was built, not the loaded data, so a test can tell new data from a level
  // rebuilt with it.
  float levelHeight() const { return GameplayManager::instance()->level()->targetDistance(); }

  AssetWatcher* watcher = nullptr;
};

TEST_F(AssetWatcherTest, ALevelsHeightEditedWhileTheGameRunsRebuildsTheLevelWithIt) {
  const int loadsBefore = GameManager::instance()->loads();
  // Guards the test's meaning: if the level already had this height, the edit would prove nothing.
  ASSERT_NE(levelHeight(), 1234.0f);
  step();
  EXPECT_EQ(GameManager::instance()->loads(), loadsBefore) << "nothing changed, nothing rebuilt";

  platform::LogCapture log;
  edit("data/levels/Level01.json", "targetDistance", 1234);
  step();

  EXPECT_EQ(watcher->reloads(), 1);
  EXPECT_EQ(gameData->levels()[0]->targetDistance, 1234.0f);
  EXPECT_EQ(GameManager::instance()->loads(), loadsBefore + 1);
  EXPECT_EQ(levelHeight(), 1234.0f) << "the level the player sees is built from the new height";
  EXPECT_TRUE(log.contains("data/levels/Level01.json changed"));
  EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
}

TEST_F(AssetWatcherTest, ABadEditIsNamedAndTheGameKeepsTheLastGoodData) {
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    const char* named;  // what the message must name besides the file
  };
  const std::string level = read("data/levels/Level01.json");
  nlohmann::json negative = nlohmann::json::parse(level);
  negative["targetDistance"] = -5;
  // The correct member stays in place beside the misspelt one, so the refusal must come from the
  // unknown name and not from a missing value.
  nlohmann::json typo = nlohmann::json::parse(level);
  typo["targetDistanc"] = 1800;
  nlohmann::json wrongType = nlohmann::json::parse(level);
  wrongType["targetDistance"] = "high";
  nlohmann::json bag = nlohmann::json::parse(read("data/pipes/PipeBag1.json"));
  bag["parts"][0]["op"] = "Divide";
  // The half-written file names no member: its empty string is found in any message, so that case
  // checks just the file name and the closing words.
  const Case cases[] = {
      {"half-written JSON", "data/levels/Level01.json", level.substr(0, level.size() / 2), ""},
      {"a height below zero", "data/levels/Level01.json", negative.dump(), "targetDistance"},
      {"a misspelt member", "data/levels/Level01.json", typo.dump(), "targetDistanc"},
      {"a number as text", "data/levels/Level01.json", wrongType.dump(), "targetDistance"},
      {"an unknown operation in a bag", "data/pipes/PipeBag1.json", bag.dump(), "parts[0]"},
  };
  const float height = levelHeight();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const std::string good = read(each.file);
    const int loads = GameManager::instance()->loads();
    // A new capture for each case starts the error count at zero again.
    platform::LogCapture log;
    save(each.file, each.text);
    step();

    ASSERT_EQ(log.count(platform::LogLevel::Error), 1u);
    const std::string message = log.last().text;
    EXPECT_NE(message.find(each.file), std::string::npos) << message;
    EXPECT_NE(message.find(each.named), std::string::npos) << message;
    EXPECT_NE(message.find("keeps the last good data"), std::string::npos) << message;
    EXPECT_EQ(gameData->levels()[0]->targetDistance, height);
    EXPECT_EQ(GameManager::instance()->loads(), loads) << "the level is not rebuilt from bad data";

    // Puts the good text back so the next case starts from valid data. This counts as a change
    // too, hence one more load although the content is the same as at the start.
    save(each.file, good);
    step();
    EXPECT_EQ(log.count(platform::LogLevel::Error), 1u) << "the good file again is taken";
    EXPECT_EQ(GameManager::instance()->loads(), loads + 1);
  }
  // Five cases, each with one bad save and one restoring save, give five refusals and five
  // reloads.
  EXPECT_EQ(watcher->refusals(), 5);
  EXPECT_EQ(watcher->reloads(), 5);
  EXPECT_EQ(levelHeight(), height);
}

TEST_F(AssetWatcherTest, TheLevelListIsFixedForTheRun) {
  const std::size_t levelCount = gameData->levels().size();
  platform::LogCapture log;
  nlohmann::json levels = nlohmann::json::parse(read("data/Levels.json"));
  // The list stays valid JSON and merely loses its first entry, so the refusal concerns the change
  // of the list and not its form.
  levels["levels"].erase(levels["levels"].begin());
  save("data/Levels.json", levels.dump());
  step();
  ASSERT_EQ(log.count(platform::LogLevel::Error), 1u);
  EXPECT_NE(log.last().text.find("restart the game"), std::string::npos) << log.last().text;
  EXPECT_EQ(gameData->levels().size(), levelCount);
}

}  // namespace
