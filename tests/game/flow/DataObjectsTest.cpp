// What every game data object shares: class defaults, resets, by-name access and the JSON text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/ConfigurationError.h"
#include "game/flow/ConfigSO.h"
#include "game/flow/DataSO.h"
#include "game/flow/GameStateSO.h"
#include "game/flow/InputAISO.h"
#include "game/flow/LevelSO.h"
#include "game/flow/RocketMarketSO.h"
#include "game/flow/RocketSO.h"
#include "platform/log/Log.h"

namespace {

using Orvel::BaseDataObject;

// Non-default values in every field, floats that are hard to write short included.
void fill(BaseDataObject& object) {
  // Each cast yields null unless the object is of that class, so one branch runs at most. A new
  // data class needs a branch here, or every test that fills it fails by name.
  if (auto* state = dynamic_cast<GameStateSO*>(&object)) {
    state->gamePhase = GamePhase::EndPhase;
  } else if (auto* config = dynamic_cast<ConfigSO*>(&object)) {
    config->type = RocketType::Rocket7;
    config->skyboxType = SkyboxType::SkyboxBlue;
    config->followCameraType = FollowCameraType::FarAway;
    // The first entry puts quotes inside a string, which the JSON text must escape. The second
    // holds a tiny, a huge and a negative zero float, and 16777217, which no float can hold: it
    // rounds to 16777216, the number the expected text shows.
    config->skyboxInfos = {{SkyboxType::SkyboxBlue, "Sky \"Blue\"", {0.1f, 0.2f, 0.3f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.5f}},
                           {SkyboxType::SkyboxPurple, "Sky", {1e-30f, 3.4e38f, -0.0f, 16777217.0f}, {}}};
    config->holdTimeRange = {0.5f, 4.7f};
    config->accelerator = 12.345678f;
  } else if (auto* level = dynamic_cast<LevelSO*>(&object)) {
    level->skyboxTopColor = {0.29f, 0.16f, 0.55f, 1.0f};
    level->skyboxBottomColor = {0.93f, 0.55f, 0.75f, 0.25f};
    level->fogColor = {2.5f, 0.0f, 0.7f, 1.0f};
    level->levelTemplate = "Level3";
    level->pipeBagTemplate = "PipeBag\u00e9";
    level->targetDistance = 2400.5f;
    level->priceRank1 = 2400.0f;
    level->priceRank2 = 0.1f;
    level->priceRank3 = 600.0f;
    level->priceRankOthers = 360.0f;
  } else if (auto* rocket = dynamic_cast<RocketSO*>(&object)) {
    rocket->maxSpeed = 110.0f;
    rocket->heatDecreaseFactor = 1.8f;
  } else if (auto* ai = dynamic_cast<InputAISO*>(&object)) {
    ai->holdElapsedTimeThreshold = {3.0f, 3.5f};
    ai->holdInDelay = {0.1f, 0.2f};
    // This seven-digit literal is expected back as 7.03853069e-26, nine significant digits that
    // name the same float. It pins the exact digits the writer chooses, not just a value that
    // reads back.
    ai->randomStartDelay = {0.0f, 7.038531e-26f};
  } else if (auto* market = dynamic_cast<RocketMarketSO*>(&object)) {
    // The second entry pairs template Rocket2 with type Rocket10 on purpose to keep the two apart:
    // the text must show type 9, taken from the enum and not from the template name.
    market->rocketEntityDataList = {{"Sparrow", "Rocket1", RocketType::Rocket1},
                                    {"Swift", "Rocket2", RocketType::Rocket10}};
  } else if (auto* record = dynamic_cast<DataSO*>(&object)) {
    record->level = 7;
    record->version = 100005;
    // Too large for 32 bits, so a field or a conversion that narrows to int shows up as a
    // different number.
    record->firstLaunchTime = 1700000000123;
    record->initialPlayTime = -5;
    record->disableAds = true;
    record->disableHaptic = true;
    // False is also what a fresh record holds. The field still proves something in the reset test,
    // where true is expected afterwards.
    record->sound = false;
    record->speedUpgradeLevel = 4.0f;
    record->coolerUpgradeLevel = 2.0f;
    record->money = 1234.5f;
  } else {
    // FAIL returns from this function only. The calling test is marked as failed but goes on with
    // an object that was not filled.
    FAIL() << "no values for " << object.typeName();
  }
}

// One row of the table that the tests below loop over. `make` returns a new object on each call
// and the caller owns it, so no test sees values that another one left behind.
struct DataObjectCase {
  std::function<std::unique_ptr<BaseDataObject>()> make;
  /// The JSON text of a freshly created object: its class defaults in text order.
  std::string fresh;
  /// The JSON text after `fill` and then `reset`.
  std::string afterReset;
};

// Config has no reset of its own values, so this is also the plain text of the filled object.
// Enums appear as numbers (Rocket7 is 6), whole floats lose their fraction (1.0 becomes 1), and
// negative zero keeps its sign as -0.0.
const char* kFilledConfig =
    R"({"type":6,"skyboxType":1,"followCameraType":2,"accelerator":12.345678,"skyboxInfos":[{"type":1,)"
    R"("skyboxMaterial":"Sky \"Blue\"","fogColor":{"r":0.1,"g":0.2,"b":0.3,"a":1},"cloudColor":{"r":1,"g":1,"b":1,)"
    R"("a":0.5}},{"type":0,"skyboxMaterial":"Sky","fogColor":{"r":1e-30,"g":3.4e+38,"b":-0.0,"a":16777216},)"
    R"("cloudColor":{"r":0,"g":0,"b":0,"a":0}}],"holdTimeRange":{"x":0.5,"y":4.7}})";

// Built once, on the first call, and shared by reference. Only GameStateSO and DataSO have an
// `afterReset` that differs from the filled values: the phase goes from 3 back to 0, and the
// record becomes a new game. The other five rows expect their filled values to survive. The row
// order matters, because the type name test pairs its list with it by position.
const std::vector<DataObjectCase>& cases() {
  static const std::vector<DataObjectCase> all = {
      {[] { return std::make_unique<GameStateSO>(); }, R"({"gamePhase":0})", R"({"gamePhase":0})"},
      {[] { return std::make_unique<ConfigSO>(); },
       R"({"type":0,"skyboxType":0,"followCameraType":0,"accelerator":10,"skyboxInfos":[],)"
       R"("holdTimeRange":{"x":1,"y":4}})",
       kFilledConfig},
      {[] { return std::make_unique<LevelSO>(); },
       R"({"levelTemplate":"","pipeBagTemplate":"","targetDistance":2000,"priceRank1":2000,"priceRank2":1000,)"
       R"("priceRank3":500,"priceRankOthers":300,"skyboxTopColor":{"r":0,"g":0,"b":0,"a":0},)"
       R"("skyboxBottomColor":{"r":0,"g":0,"b":0,"a":0},"fogColor":{"r":0,"g":0,"b":0,"a":0}})",
       R"({"levelTemplate":"Level3","pipeBagTemplate":"PipeBagé","targetDistance":2400.5,"priceRank1":2400,)"
       R"("priceRank2":0.1,"priceRank3":600,"priceRankOthers":360,"skyboxTopColor":{"r":0.29,"g":0.16,"b":0.55,)"
       R"("a":1},"skyboxBottomColor":{"r":0.93,"g":0.55,"b":0.75,"a":0.25},"fogColor":{"r":2.5,"g":0,"b":0.7,"a":1}})"},
      {[] { return std::make_unique<RocketSO>(); }, R"({"maxSpeed":100,"heatDecreaseFactor":2})",
       R"({"maxSpeed":110,"heatDecreaseFactor":1.8})"},
      {[] { return std::make_unique<InputAISO>(); },
       R"({"holdElapsedTimeThreshold":{"x":3.2,"y":3.8},"holdInDelay":{"x":0.75,"y":2},)"
       R"("randomStartDelay":{"x":0.75,"y":2.1}})",
       R"({"holdElapsedTimeThreshold":{"x":3,"y":3.5},"holdInDelay":{"x":0.1,"y":0.2},)"
       R"("randomStartDelay":{"x":0,"y":7.03853069e-26}})"},
      {[] { return std::make_unique<RocketMarketSO>(); }, R"({"rocketEntityDataList":[]})",
       R"({"rocketEntityDataList":[{"name":"Sparrow","template":"Rocket1","type":0},)"
       R"({"name":"Swift","template":"Rocket2","type":9}]})"},
      // A fresh record has money 0; a reset starts a fresh game with 1000.
      {[] { return std::make_unique<DataSO>(); },
       R"({"level":0,"version":0,"firstLaunchTime":0,"initialPlayTime":0,"disableAds":false,"disableHaptic":false,)"
       R"("sound":false,"speedUpgradeLevel":1,"coolerUpgradeLevel":1,"money":0})",
       R"({"level":1,"version":0,"firstLaunchTime":0,"initialPlayTime":0,"disableAds":false,"disableHaptic":false,)"
       R"("sound":true,"speedUpgradeLevel":1,"coolerUpgradeLevel":1,"money":1000})"},
  };
  return all;
}

// Comparing whole texts pins more than the values: member order, number format and the absence of
// extra members are checked as well.
TEST(DataObjectsTest, FreshObjectsHoldTheClassDefaults) {
  for (const DataObjectCase& each : cases()) {
    const std::unique_ptr<BaseDataObject> object = each.make();
    EXPECT_EQ(object->toJson(), each.fresh) << object->typeName();
  }
}

TEST(DataObjectsTest, ResetGivesAFreshGameOnlyWhereTheClassDefinesOne) {
  // Filling first is what gives the reset something to undo; on a fresh object, a reset that does
  // nothing would look the same as one that restores defaults.
  for (const DataObjectCase& each : cases()) {
    const std::unique_ptr<BaseDataObject> object = each.make();
    fill(*object);
    // Opened after the filling and just before the reset, so the count below concerns the reset
    // alone.
    platform::LogCapture log;
    object->reset();
    EXPECT_EQ(object->toJson(), each.afterReset) << object->typeName();
    // Only the saved record's reset says so.
    EXPECT_EQ(log.countOf("[BaseDataSO::reset]"), object->typeName() == "DataSO" ? 1u : 0u) << object->typeName();
  }
}

// Goes from object to text, into a second object and back to text. Equal texts mean that nothing
// was lost on the way, without having to compare the fields of each class.
TEST(DataObjectsTest, JsonTextReadsBackIntoAFreshObject) {
  for (const DataObjectCase& each : cases()) {
    const std::unique_ptr<BaseDataObject> original = each.make();
    fill(*original);
    const std::string text = original->toJson();
    const std::unique_ptr<BaseDataObject> copy = each.make();
    platform::LogCapture log;
    // Fatal, because the comparison below would say nothing useful about a copy whose text was
    // refused.
    ASSERT_TRUE(copy->overwriteFromJson(text)) << text;
    EXPECT_EQ(copy->toJson(), text);
    // A text the object wrote itself must also be read without complaint; a warning here would
    // mean that writer and reader disagree on some member.
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 0u) << text;
  }
}

TEST(DataObjectsTest, TypeNamesAreTheClassNames) {
  // Parallel to `cases()`: entry i names the class made by row i. The loop runs to the size of the
  // table, so a new row needs its name here at the same position, or the index runs past this
  // array.
  const char* names[] = {"GameStateSO", "ConfigSO", "LevelSO", "RocketSO", "InputAISO", "RocketMarketSO", "DataSO"};
  for (std::size_t i = 0; i < cases().size(); ++i) EXPECT_EQ(cases()[i].make()->typeName(), names[i]);
}

// By name ------------------------------------------------------------------------------------------

TEST(DataObjectsTest, FieldsAreReachedByTheirDeclaredNames) {
  DataSO record;
  fill(record);
  // `std::get` throws when the value holds another alternative, so each of these lines checks the
  // type of the field as well as its content.
  EXPECT_EQ(std::get<int>(record["version"]), record.version);
  EXPECT_EQ(std::get<long long>(record["firstLaunchTime"]), 1700000000123);
  EXPECT_EQ(std::get<bool>(record["sound"]), false);
  EXPECT_EQ(std::get<float>(record["money"]), 1234.5f);
  // Writing by name has to reach the member itself, which is why the results are read from the
  // struct and not through the same name lookup.
  record.setField("money", 5.0f);
  record.setField("version", 100000);
  EXPECT_EQ(record.money, 5.0f);
  EXPECT_EQ(record.version, 100000);
  EXPECT_EQ(record.fieldNames(),
            (std::vector<std::string>{"level", "version", "firstLaunchTime", "initialPlayTime", "disableAds",
                                      "disableHaptic", "sound", "speedUpgradeLevel", "coolerUpgradeLevel", "money"}));

  GameStateSO state;
  // Enum fields are passed by name as int: 2 arrives as RacePhase.
  state.setField("gamePhase", 2);
  EXPECT_EQ(state.gamePhase, GamePhase::RacePhase);
  LevelSO level;
  level.setField("levelTemplate", std::string("Level2"));
  EXPECT_EQ(level.levelTemplate, "Level2");
  EXPECT_EQ(std::get<float>(level["priceRank1"]), 2000.0f);
  ConfigSO config;
  EXPECT_EQ(std::get<int>(config["type"]), 0);
  EXPECT_EQ(std::get<float>(config["accelerator"]), 10.0f);
}

TEST(DataObjectsTest, EveryFieldIsReachableByName) {
  for (const DataObjectCase& each : cases()) {
    const std::unique_ptr<BaseDataObject> filled = each.make();
    fill(*filled);
    // The names are the members of the JSON text, in its order.
    std::vector<std::string> members;
    // The ordered variant keeps the members as they stand in the text. Plain `nlohmann::json`
    // sorts its keys, and the comparison with `fieldNames()` would then fail for reasons of order
    // alone.
    const nlohmann::ordered_json text = nlohmann::ordered_json::parse(filled->toJson());
    for (const auto& item : text.items()) members.push_back(item.key());
    EXPECT_EQ(filled->fieldNames(), members) << filled->typeName();

    // Copied field by field, by name only, a fresh object becomes the filled one.
    const std::unique_ptr<BaseDataObject> copy = each.make();
    for (const std::string& name : filled->fieldNames()) {
      EXPECT_TRUE(copy->hasField(name)) << name;
      // The value read from one object is handed on untouched, so every field type has to be
      // accepted by the setter in the very form the getter returns.
      copy->setField(name, (*filled)[name]);
    }
    EXPECT_EQ(copy->toJson(), filled->toJson()) << filled->typeName();
  }
}

TEST(DataObjectsTest, RangesColoursAndListsAreReadAndWrittenByName) {
  ConfigSO config;
  fill(config);
  EXPECT_EQ(std::get<platform::Vector2>(config["holdTimeRange"]), platform::Vector2(0.5f, 4.7f));
  // Kept in a local because `infos` below points into it; a temporary would be gone by the end of
  // the statement.
  const platform::FieldValue infosValue = config["skyboxInfos"];
  const auto* infos = std::get<platform::AnyValue>(infosValue).get<std::vector<SkyboxInfo>>();
  ASSERT_NE(infos, nullptr);
  EXPECT_EQ(*infos, config.skyboxInfos);
  config.setField("holdTimeRange", platform::Vector2(2.0f, 6.0f));
  EXPECT_EQ(config.holdTimeRange, platform::Vector2(2.0f, 6.0f));
  // An empty list still has to carry its element type. Assigning it replaces the two filled
  // entries and does not append.
  config.setField("skyboxInfos", platform::AnyValue(std::vector<SkyboxInfo>{}));
  EXPECT_TRUE(config.skyboxInfos.empty());

  LevelSO level;
  level.setField("fogColor", platform::Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(std::get<platform::Color>(level["fogColor"]), platform::Color(0.1f, 0.2f, 0.3f, 1.0f));

  InputAISO ai;
  EXPECT_EQ(std::get<platform::Vector2>(ai["randomStartDelay"]), platform::Vector2(0.75f, 2.1f));
  RocketMarketSO market;
  const std::vector<RocketEntityData> catalogue{{"Sparrow", "Rocket1", RocketType::Rocket3}};
  market.setField("rocketEntityDataList", platform::AnyValue(catalogue));
  EXPECT_EQ(market.rocketEntityDataList, catalogue);
  // The two sides are wrapped separately, so this holds only if wrapped lists compare by content.
  EXPECT_EQ(std::get<platform::AnyValue>(market["rocketEntityDataList"]), platform::AnyValue(catalogue));
}

// Runs each bad access, expects a ConfigurationError with a telling message, and checks at the end
// that the refused writes left their targets at the class defaults.
TEST(DataObjectsTest, WrongNamesAndTypesAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void()> access;
    std::string message;
  };
  ConfigSO config;
  LevelSO level;
  RocketMarketSO market;
  DataSO record;
  GameStateSO state;
  // The lambdas capture the objects above by reference and run later, in the loop. Messages may be
  // fragments, since they are searched for inside the error text. An int is refused for a float
  // field even though C++ would convert it.
  const std::vector<Case> refused = {
      {"a name in the wrong case", [&] { (void)record["Money"]; }, "DataSO has no field named 'Money'"},
      {"an int for a float", [&] { record.setField("money", 5); }, "the field 'money' of DataSO is float, not int"},
      {"a text for an enum", [&] { state.setField("gamePhase", std::string("RacePhase")); }, "is int, not string"},
      {"a colour for a range", [&] { config.setField("holdTimeRange", platform::Color(1, 1, 1, 1)); },
       "the field 'holdTimeRange' of ConfigSO is Vector2, not Color"},
      {"a range for a colour", [&] { level.setField("fogColor", platform::Vector2(1, 1)); },
       "the field 'fogColor' of LevelSO is Color, not Vector2"},
      {"a list of the wrong records",
       [&] { market.setField("rocketEntityDataList", platform::AnyValue(std::vector<SkyboxInfo>{{}})); },
       "the field 'rocketEntityDataList' of RocketMarketSO is list of RocketEntityData, not "},
      {"a float for a list", [&] { config.setField("skyboxInfos", 1.0f); },
       "the field 'skyboxInfos' of ConfigSO is list of SkyboxInfo, not float"},
      {"an unknown name beside composite fields", [&] { (void)config["holdTimeRanges"]; },
       "ConfigSO has no field named 'holdTimeRanges'"},
  };
  for (const Case& c : refused) {
    try {
      c.access();
      // Reached only when the access did not throw. It is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const Orvel::ConfigurationError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
    }
  }
  // None of these objects was filled, so the expected values are those of a fresh object, such as
  // 1 to 4 for the hold range.
  EXPECT_EQ(record.money, 0.0f);
  EXPECT_EQ(state.gamePhase, GamePhase::InitialPhase);
  EXPECT_EQ(config.holdTimeRange, platform::Vector2(1.0f, 4.0f));
  EXPECT_EQ(level.fogColor, platform::Color());
  EXPECT_TRUE(market.rocketEntityDataList.empty());
}

}  // namespace
