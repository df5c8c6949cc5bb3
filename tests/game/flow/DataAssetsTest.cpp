// Authored assets load strictly: any fault names the file, and the member where one is at fault.

#include "game/flow/DataAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "game/flow/ConfigSO.h"
#include "game/flow/DataSO.h"
#include "platform/log/Log.h"
#include "platform/storage/TemporaryDirectory.h"

namespace {

// Gives each test its own folder and a loader rooted there. The folder is declared before the
// loader because members are initialized in that order and the loader needs its path.
class DataAssetsTest : public testing::Test {
 protected:
  /// The configuration error of loading `text` as data/Config.json, or "" when it loads.
  std::string configError(const std::string& text) {
    // The same file is written on each call, so a loop over cases replaces the previous text.
    directory.write("data/Config.json", text);
    // A fresh object for each call keeps one case from affecting the next.
    ConfigSO config;
    try {
      loader.load("data/Config.json", config);
    } catch (const Orvel::ConfigurationError& error) {
      return error.what();
    }
    return "";
  }

  TemporaryDirectory directory;
  DataAssets loader{platform::TextAssets(directory.path())};
};

// Covers a number, an enum, a range and a list of records in one file. Enums are authored as
// numbers counted from zero, so type 2 is Rocket3.
TEST_F(DataAssetsTest, LoadsScalarAndCompositeMembersAndKeepsTheRest) {
  directory.write("data/Config.json", R"({
    "type": 2, "accelerator": 12.5,
    "holdTimeRange": {"x": 0, "y": 5},
    "skyboxInfos": [{"type": 1, "skyboxMaterial": "Blue", "fogColor": {"r": 1, "g": 0, "b": 0, "a": 1},
                     "cloudColor": {"r": 1, "g": 1, "b": 1, "a": 1}}]
  })");
  ConfigSO config;
  platform::LogCapture log;
  loader.load("data/Config.json", config);
  EXPECT_EQ(config.type, RocketType::Rocket3);
  EXPECT_EQ(config.accelerator, 12.5f);
  EXPECT_EQ(config.holdTimeRange, platform::Vector2(0.0f, 5.0f));
  ASSERT_EQ(config.skyboxInfos.size(), 1u);
  EXPECT_EQ(config.skyboxInfos[0].skyboxMaterial, "Blue");
  EXPECT_EQ(config.skyboxType, SkyboxType::SkyboxPurple);  // not authored: the class default
  // A good file loads silently; a warning would mean that some member was passed over.
  EXPECT_TRUE(log.entries().empty());
}

// Each text has one fault, and loading must stop with an error for it. A case that wrongly loads
// gives an empty string, which fails both checks below.
TEST_F(DataAssetsTest, EveryFaultNamesTheFileAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // The numeric cases sit at the edges of the field types. 1e39 exceeds the largest float, about
  // 3.4e38. 1.0 is written as a fraction, so it does not fit an int even though its value is
  // whole. 4294967296 is 2^32, one more than 32 bits can hold, and would become 0 if it were cut
  // down.
  const std::vector<Case> cases = {
      {R"({"accelerator": 10,})", "is not valid JSON"},
      {"", "is not valid JSON"},
      {"[1, 2]", "the file holds an array, not a JSON object"},
      {R"({"acclerator": 10})", "ConfigSO has no field named 'acclerator'"},
      {R"({"accelerator": "fast"})",
       "the member 'accelerator' does not fit a float field of ConfigSO: a string \"fast\""},
      {R"({"accelerator": 1e39})", "the member 'accelerator' does not fit a float field"},
      {R"({"type": 1.0})", "the member 'type' does not fit an int field"},
      {R"({"type": 4294967296})", "the member 'type' does not fit an int field"},
      {R"({"holdTimeRange": {"x": 1}})",
       "the member 'holdTimeRange' of ConfigSO is not valid: a range has no member 'y'"},
      {R"({"skyboxInfos": [{"type": 0}]})", "the member 'skyboxInfos' of ConfigSO is not valid: entry 0 has no member"},
  };
  for (const Case& each : cases) {
    const std::string error = configError(each.text);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("[DataAssets::load] data/Config.json: ", 0), 0u) << each.text << " -> " << error;
    EXPECT_NE(error.find(each.problem), std::string::npos) << each.text << " -> " << error;
  }
}

TEST_F(DataAssetsTest, AMissingFileIsAConfigurationErrorNamingIt) {
  DataSO record;
  try {
    loader.load("data/Data.json", record);
    // Returning from load without an exception is the failure here, so the test has to say so
    // itself.
    FAIL() << "a missing asset loaded";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_NE(std::string(error.what()).find("'data/Data.json'"), std::string::npos) << error.what();
  }
}

// The good list keeps its authored order. The refused texts hold an empty name, a number among the
// names, a string in place of the list, a misspelt member, an extra member, and an array at the
// top level.
TEST_F(DataAssetsTest, NameListsHoldOnlyNonEmptyNames) {
  directory.write("data/Levels.json", R"({"levels": ["Level01", "Level02"]})");
  EXPECT_EQ(loader.loadNames("data/Levels.json", "levels"), (std::vector<std::string>{"Level01", "Level02"}));

  for (const char* text :
       {R"({"levels": ["Level01", ""]})", R"({"levels": ["Level01", 2]})", R"({"levels": "Level01"})",
        R"({"level": ["Level01"]})", R"({"levels": [], "extra": 1})", "[]"}) {
    directory.write("data/Levels.json", text);
    try {
      (void)loader.loadNames("data/Levels.json", "levels");
      // Unlike FAIL, this records the failure and lets the loop go on to the remaining texts.
      ADD_FAILURE() << text << " loaded";
    } catch (const Orvel::ConfigurationError& error) {
      EXPECT_EQ(std::string(error.what()).rfind("[DataAssets::load] data/Levels.json: ", 0), 0u) << error.what();
    }
  }
}

}  // namespace
