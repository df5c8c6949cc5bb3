// The authored assets under assets/data and the registry that loads them.

#include "game/flow/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/audio/SoundAssets.h"
#include "framework/core/ConfigurationError.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/storage/TextAssets.h"
#include "support/EngineFixture.h"

namespace {

// The compiler joins the two literals, so the macro has to expand to a quoted string and not to a
// bare path.
const std::string kAssetRoot = PIPEROCKET_SOURCE_DIR "/assets";

// Each caller gets a registry of its own, so nothing a test changes in it reaches another test.
std::unique_ptr<GameData> loadAuthored() { return GameData::load(platform::TextAssets(kAssetRoot)); }

TEST(GameDataTest, TheAuthoredAssetsLoadAndFitTogether) {
  const std::unique_ptr<GameData> data = loadAuthored();
  // The save version this first release expects.
  EXPECT_EQ(data->data().version, 100000);
  // The configured rocket type is looked up in the market, which ties two separately edited files
  // together.
  EXPECT_TRUE(data->rocketMarket().bringRocketData(data->config().type).has_value());
  EXPECT_TRUE(data->config().bringSkyboxInfo().has_value());
  EXPECT_EQ(data->gameState().gamePhase, GamePhase::InitialPhase);
  ASSERT_FALSE(data->levels().empty());
  // The comparison is strict: a target of exactly 20 would put the finish line at height 0.
  for (const LevelSO* level : data->levels()) {
    // The finish line is drawn 20 units below the target: it must stand above the pads.
    EXPECT_GT(level->targetDistance, 20.0f) << level->name();
  }
  // Market entries refer to tunings by name, so a misspelt template shows up here and not when the
  // rocket is built.
  for (const RocketEntityData& entry : data->rocketMarket().rocketEntityDataList) {
    const std::vector<std::string> names = data->rocketNames();
    EXPECT_NE(std::find(names.begin(), names.end(), entry.rocketTemplate), names.end())
        << entry.rocketTemplate << " has no tuning of its own";
  }
  // The opponents' tuning is asked for by its fixed name; the lookup throws for a name it does not
  // know.
  EXPECT_NO_THROW((void)data->rocket("RocketAI"));
}

TEST(GameDataTest, EveryFileUnderAssetsDataIsJsonThatTheGameReads) {
  const std::unique_ptr<GameData> data = loadAuthored();
  // Builds the expected file list from the names the content itself gives, as paths relative to
  // assets/data. A new level or rocket joins it through its list, while a new kind of file must be
  // added here by hand.
  std::set<std::string> read = {"Config.json",       "GameState.json", "Data.json",   "InputAI.json",
                                "RocketMarket.json", "Levels.json",    "Rockets.json"};
  for (const LevelSO* level : data->levels()) read.insert("levels/" + level->name() + ".json");
  for (const std::string& name : data->rocketNames()) read.insert("rockets/" + name + ".json");
  // The pipe puzzle's shapes, and the bag each level names (read by the puzzle's own catalogue).
  read.insert("pipes/Pipes.json");
  // Several levels may name the same bag; the set keeps one entry for it.
  for (const LevelSO* level : data->levels()) read.insert("pipes/" + level->pipeBagTemplate + ".json");
  // The sound assets, read by the effect player's list.
  read.insert("sounds/Sounds.json");
  // What the rockets look like, read by the rocket templates.
  read.insert("looks/Rockets.json");
  for (const auto& entry : Orvel::SoundAssets::loadPlayerEntries(platform::TextAssets(kAssetRoot))) read.insert("sounds/" + entry.audio->name() + ".json");

  std::set<std::string> present;
  const std::filesystem::path root = kAssetRoot + "/data";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    // The generic form has forward slashes on every platform, so the names match those built
    // above.
    const std::string name = entry.path().lexically_relative(root).generic_string();
    present.insert(name);
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // accept() reports bad syntax as false instead of throwing, so one broken file does not hide
    // the others.
    EXPECT_TRUE(nlohmann::json::accept(text)) << name;
  }
  // Comparing whole sets catches both directions: a stray file on disk and a listed name that has
  // no file.
  EXPECT_EQ(present, read) << "a file no list names, or a list entry without its file";
}

TEST(GameDataTest, TheSaveListHoldsThePlayerRecordFirst) {
  const std::unique_ptr<GameData> data = loadAuthored();
  const std::vector<platform::Ref<Orvel::BaseDataObject>> saveData = data->saveData();
  ASSERT_FALSE(saveData.empty());
  // Compares addresses: the list must hold the live record itself, since saving a copy would miss
  // what the game changes later.
  EXPECT_EQ(saveData[0].get(), &data->data());
}

TEST(GameDataTest, AnUnknownRocketTuningIsAConfigurationError) {
  const std::unique_ptr<GameData> data = loadAuthored();
  EXPECT_THROW((void)data->rocket("Rocket99"), Orvel::ConfigurationError);
}

/// A copy of the authored assets, changed one file at a time.
class BrokenAssetsTest : public testing::Test {
 protected:
  // The directory member is declared further down but is already constructed when this body runs,
  // so the copy has a place to go.
  BrokenAssetsTest() {
    std::filesystem::copy(kAssetRoot + "/data", directory.file("data"), std::filesystem::copy_options::recursive);
  }

  /// The message of the configuration error that loading raises.
  std::string loadError() {
    // Catches configuration errors and nothing else; an exception of another type leaves the
    // helper and fails the test. A load that succeeds gives an empty message.
    try {
      GameData::load(platform::TextAssets(directory.path()));
    } catch (const Orvel::ConfigurationError& error) {
      return error.what();
    }
    return "";
  }

  TemporaryDirectory directory;
};

TEST_F(BrokenAssetsTest, ContentTheGameCannotRunWithIsRefusedNamingTheFile) {
  struct Case {
    const char* file;
    const char* patch;  // merged into the authored object; null: the file is removed
    const char* problem;
  };
  // Each row breaks one file and gives the start of the message expected for it. The file blamed
  // is not always the one changed: emptying the market list is reported against Config.json, whose
  // rocket type 0 then has no entry.
  const std::vector<Case> cases = {
      {"data/Data.json", nullptr, "[DataAssets::load] data/Data.json: cannot load the asset"},
      {"data/Data.json", R"({"version": 0})", "[GameData::load] data/Data.json: version"},
      {"data/Data.json", R"({"money": -1})", "[GameData::load] data/Data.json: money"},
      {"data/Data.json", R"({"speedUpgradeLevel": 1.5})", "[GameData::load] data/Data.json: the upgrade levels"},
      {"data/Config.json", R"({"type": 5})", "[GameData::load] data/Config.json: the rocket type 5 has no entry"},
      {"data/Config.json", R"({"type": 12})", "[GameData::load] data/Config.json: type 12 is not a RocketType (0 to 9)"},
      {"data/Config.json", R"({"holdTimeRange": {"x": 1, "y": 0}})",
       "[GameData::load] data/Config.json: holdTimeRange"},
      {"data/GameState.json", R"({"gamePhase": 4})", "[GameData::load] data/GameState.json: gamePhase 4 is not a GamePhase"},
      {"data/InputAI.json", R"({"holdInDelay": {"x": 2, "y": 1}})", "[GameData::load] data/InputAI.json: holdInDelay"},
      {"data/Levels.json", R"({"levels": []})", "[GameData::load] data/Levels.json: the level list is empty"},
      {"data/Levels.json", R"({"levels": ["Level99"]})", "[DataAssets::load] data/levels/Level99.json"},
      {"data/levels/Level01.json", R"({"targetDistance": 0})",
       "[GameData::load] data/levels/Level01.json: targetDistance"},
      {"data/levels/Level01.json", R"({"levelTemplate": ""})",
       "[GameData::load] data/levels/Level01.json: levelTemplate"},
      {"data/Rockets.json", R"({"rockets": ["Rocket1", "Rocket1"]})", "[GameData::load] data/Rockets.json: 'Rocket1'"},
      {"data/rockets/Rocket1.json", R"({"heatDecreaseFactor": 0})",
       "[GameData::load] data/rockets/Rocket1.json: heatDecreaseFactor"},
      {"data/RocketMarket.json", R"({"rocketEntityDataList": []})",
       "[GameData::load] data/Config.json: the rocket type 0"},
  };
  for (const Case& each : cases) {
    // Kept so that the file can be written back at the end of the round; each case then starts
    // from intact assets and meets its own fault alone.
    const std::string original = directory.read(each.file);
    if (each.patch) {
      nlohmann::json patched = nlohmann::json::parse(original);
      // A merge patch replaces the members it names and keeps the rest. Objects are merged member
      // by member, but an array is replaced whole, so an empty list in a patch really empties it.
      patched.merge_patch(nlohmann::json::parse(each.patch));
      directory.write(each.file, patched.dump());
    } else {
      std::filesystem::remove(directory.file(each.file));
    }
    const std::string error = loadError();
    // Searching backwards from position 0 can match at the very start or nowhere, so this tests
    // for a prefix. The message may go on with details after it.
    EXPECT_EQ(error.rfind(each.problem, 0), 0u) << each.file << ": " << error;
    directory.write(each.file, original);
  }
  EXPECT_EQ(loadError(), "");  // every file restored: the copy loads again
}

// The registry in the engine ---------------------------------------------------------------------

using GameDataInEngineTest = EngineFixture;

TEST_F(GameDataInEngineTest, IsReachedThroughTheRunningEngine) {
  // Before the module is added there is no registry to reach, and that must be an error, not a
  // null reference.
  EXPECT_THROW((void)GameData::current(), Orvel::ConfigurationError);
  // The engine takes over ownership, and the reference it returns must be the same object that
  // current() finds.
  GameData& added = engine.addModule(loadAuthored());
  EXPECT_EQ(&GameData::current(), &added);
}

}  // namespace
