// Reading the JSON text of data objects with colours, ranges and record lists, as a save file or
// any other text reaches them: lenient, member by member.

#include "game/flow/DataJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/flow/ConfigSO.h"
#include "game/flow/InputAISO.h"
#include "game/flow/LevelSO.h"
#include "game/flow/RocketMarketSO.h"
#include "platform/log/Log.h"

namespace {

// The second range is not in the text, so it keeps its default of (3.2, 3.8). An unknown top level
// member raises no warning, unlike in the strict asset loader, since a save may hold members this
// class lacks.
TEST(DataJsonTest, OnlyMembersPresentAreOverwrittenAndUnknownOnesIgnored) {
  InputAISO ai;
  platform::LogCapture log;
  ASSERT_TRUE(ai.overwriteFromJson(R"({"holdInDelay":{"x":0.5,"y":1.5},"unknown":[1,2]})"));
  EXPECT_EQ(ai.holdInDelay, platform::Vector2(0.5f, 1.5f));
  EXPECT_EQ(ai.holdElapsedTimeThreshold, platform::Vector2(3.2f, 3.8f));
  EXPECT_EQ(log.count(platform::LogLevel::Warning), 0u);
}

// Pairs a JSON text with a part of the warning it must cause; used for both the range and the list
// cases.
struct BadMember {
  const char* text;
  const char* reason;  // part of the warning
};

// Reading still returns true, because a bad member costs only itself: the accelerator beside it
// becomes 12 in each case.
TEST(DataJsonTest, AValueThatDoesNotFitIsSkippedWithAWarningNamingItAndTheRestLoad) {
  // Inside a range the rules are strict. Both x and y must be present as numbers that fit a float,
  // and an extra member such as z spoils the range, although an unknown member at the top level is
  // ignored.
  const std::vector<BadMember> cases = {
      {R"({"accelerator":12,"holdTimeRange":{"x":1}})", "has no member 'y'"},
      {R"({"accelerator":12,"holdTimeRange":{"x":1,"y":4,"z":0}})", "unknown member 'z'"},
      {R"({"accelerator":12,"holdTimeRange":[1,4]})", "must be a JSON object, not an array"},
      {R"({"accelerator":12,"holdTimeRange":{"x":"1","y":4}})", "x must be a number, not a string"},
      {R"({"accelerator":12,"holdTimeRange":{"x":1,"y":1e39}})", "outside the range of a float"},
      {R"({"accelerator":12,"holdTimeRange":{"x":1,"y":null}})", "not null"},
  };
  for (const BadMember& each : cases) {
    ConfigSO config;
    // A recognizable value, set beforehand, shows that a refused range leaves both numbers alone.
    // With {"x":1} the result stays (2, 3) and does not become (1, 3).
    config.holdTimeRange = {2.0f, 3.0f};
    platform::LogCapture log;
    ASSERT_TRUE(config.overwriteFromJson(each.text)) << each.text;
    EXPECT_EQ(config.accelerator, 12.0f) << each.text;
    EXPECT_EQ(config.holdTimeRange, platform::Vector2(2.0f, 3.0f)) << each.text;
    // Asserted before the last entry is read, so there is exactly one warning and it belongs to
    // this case.
    ASSERT_EQ(log.count(platform::LogLevel::Warning), 1u) << each.text;
    EXPECT_NE(log.last().text.find("[ConfigSO::overwriteFromJson] the member 'holdTimeRange' is skipped"),
              std::string::npos)
        << log.last().text;
    EXPECT_NE(log.last().text.find(each.reason), std::string::npos) << log.last().text;
  }
}

// One bad entry rejects the whole list, so the old content stays and no half-filled list appears.
// In the first case entry 0 is valid, but entry 1 has type 10, above the limit of 9, and Sparrow
// remains the sole entry.
TEST(DataJsonTest, AListIsTakenWholeOrNotAtAll) {
  RocketMarketSO market;
  // The market is shared by all cases, so a list wrongly accepted in one would also show in those
  // after it.
  market.rocketEntityDataList = {{"Sparrow", "Rocket1", RocketType::Rocket1}};
  const std::vector<BadMember> cases = {
      {R"({"rocketEntityDataList":[{"name":"A","template":"R","type":1},{"name":"B","template":"R","type":10}]})",
       "entry 1.type must be a whole number from 0 to 9, not 10"},
      {R"({"rocketEntityDataList":[{"name":"A","template":"R","type":1.5}]})", "entry 0.type"},
      {R"({"rocketEntityDataList":[{"name":"A","type":1}]})", "entry 0 has no member 'template'"},
      {R"({"rocketEntityDataList":{"name":"A","template":"R","type":1}})", "must be a JSON array"},
  };
  for (const BadMember& each : cases) {
    platform::LogCapture log;
    ASSERT_TRUE(market.overwriteFromJson(each.text)) << each.text;
    ASSERT_EQ(market.rocketEntityDataList.size(), 1u) << each.text;
    EXPECT_EQ(market.rocketEntityDataList[0].name, "Sparrow");
    ASSERT_EQ(log.count(platform::LogLevel::Warning), 1u) << each.text;
    EXPECT_NE(log.last().text.find(each.reason), std::string::npos) << log.last().text;
  }
  // An empty list is valid and replaces the old entries; it is not treated as a missing member.
  ASSERT_TRUE(market.overwriteFromJson(R"({"rocketEntityDataList":[]})"));
  EXPECT_TRUE(market.rocketEntityDataList.empty());
}

TEST(DataJsonTest, SkyPresetsReadTheirColoursAndRefuseAnUnknownSky) {
  ConfigSO config;
  ASSERT_TRUE(config.overwriteFromJson(
      R"({"skyboxInfos":[{"type":1,"skyboxMaterial":"Blue","fogColor":{"r":0.5,"g":0.25,"b":1,"a":1},)"
      R"("cloudColor":{"r":1,"g":1,"b":1,"a":0}}]})"));
  ASSERT_EQ(config.skyboxInfos.size(), 1u);
  EXPECT_EQ(config.skyboxInfos[0].type, SkyboxType::SkyboxBlue);
  // The channels are fractions such as 0.5 and 0.25 that a float holds exactly, so they can be
  // compared for equality.
  EXPECT_EQ(config.skyboxInfos[0].fogColor, platform::Color(0.5f, 0.25f, 1.0f, 1.0f));
  EXPECT_EQ(config.skyboxInfos[0].cloudColor, platform::Color(1.0f, 1.0f, 1.0f, 0.0f));

  platform::LogCapture log;
  // Type 2 is one past the last sky, so the new list is refused and the blue preset from the first
  // read stays.
  ASSERT_TRUE(config.overwriteFromJson(
      R"({"skyboxInfos":[{"type":2,"skyboxMaterial":"Red","fogColor":{"r":1,"g":0,"b":0,"a":1},)"
      R"("cloudColor":{"r":1,"g":1,"b":1,"a":1}}]})"));
  EXPECT_EQ(config.skyboxInfos[0].skyboxMaterial, "Blue");
  EXPECT_TRUE(log.contains("entry 0.type must be a whole number from 0 to 1, not 2"));
}

// A missing alpha is not filled in with a default. The fog colour stays white, while the complete
// sky colour in the same text is still read.
TEST(DataJsonTest, AColourNeedsAllFourChannels) {
  LevelSO level;
  level.fogColor = platform::Color::white();
  platform::LogCapture log;
  ASSERT_TRUE(
      level.overwriteFromJson(R"({"fogColor":{"r":0,"g":0,"b":0},"skyboxTopColor":{"r":0,"g":0,"b":1,"a":1}})"));
  EXPECT_EQ(level.fogColor, platform::Color::white());
  EXPECT_EQ(level.skyboxTopColor, platform::Color::blue());
  EXPECT_TRUE(log.contains("the member 'fogColor' is skipped: a colour has no member 'a'"));
}

TEST(DataJsonTest, TextThatIsNotAJsonObjectFailsAndChangesNothing) {
  // The third text has a complete member but lacks the outer closing brace. It must still change
  // nothing, so the text has to be parsed as a whole before a member is written.
  for (const char* text : {"", "[1,2]", R"({"holdInDelay":{"x":0,"y":1})", "null"}) {
    InputAISO ai;
    EXPECT_FALSE(ai.overwriteFromJson(text)) << text;
    // Compares the complete JSON with that of a new object, which covers each written field at
    // once.
    EXPECT_EQ(ai.toJson(), InputAISO().toJson()) << text;
  }
}

// Whole values drop the fraction, so 4.0 is written as 4, but negative zero keeps its sign as
// -0.0. JSON has no infinity, so that becomes null, which the reader refuses for a float.
TEST(DataJsonTest, FloatsAreWrittenInTheShortestFormThatReadsBack) {
  EXPECT_EQ(DataJson::write(0.1f), "0.1");
  EXPECT_EQ(DataJson::write(4.0f), "4");
  EXPECT_EQ(DataJson::write(-0.0f), "-0.0");
  EXPECT_EQ(DataJson::write(3.4028235e38f), "3.4028235e+38");
  EXPECT_EQ(DataJson::write(std::numeric_limits<float>::infinity()), "null");
  // The one float whose shortest decimal reads back through a double as its neighbour.
  EXPECT_EQ(DataJson::write(7.038531e-26f), "7.03853069e-26");
}

}  // namespace
