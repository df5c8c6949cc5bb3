/*
 * Checks how a data object gives access to its members by name and turns them into JSON and back.
 * Each class with fields builds one static field table and returns it through a dataFields()
 * override, and the calls made through the base class are tested against it. Tuning supplies six
 * members of different types, MoreTuning adds one on top of the inherited table, and Marker has
 * none. Misuse in code, such as a wrong name or type, must throw, while bad JSON text must only
 * give a failed result.
 */
#include "framework/persistence/BaseDataObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "platform/log/Log.h"

namespace {

enum class Mode : unsigned char { Off = 0, On = 1 };

class Tuning : public Orvel::BaseDataObject {
 public:
  int count = 3;
  long long stamp = 0;
  float speed = 1.5f;
  bool enabled = false;
  std::string label = "x";
  Mode mode = Mode::Off;

  std::string typeName() const override { return "Tuning"; }
  // The table is built on the first call and lives until the program ends, so the returned
  // reference stays valid.
  static const platform::FieldTable<Tuning>& fields() {
    static const platform::FieldTable<Tuning> table{
        platform::field("count", &Tuning::count),   platform::field("stamp", &Tuning::stamp),
        platform::field("speed", &Tuning::speed),   platform::field("enabled", &Tuning::enabled),
        platform::field("label", &Tuning::label),   platform::field("mode", &Tuning::mode),
    };
    return table;
  }

 protected:
  const Orvel::DataFields& dataFields() const override { return Orvel::dataFieldsOf<Tuning>(); }
};

class MoreTuning : public Tuning {
 public:
  float extra = 0.25f;

  std::string typeName() const override { return "MoreTuning"; }
  static const platform::FieldTable<MoreTuning>& fields() {
    // The inherited table goes in first and the own field after it; the expected order of names
    // and JSON members depends on this.
    static const platform::FieldTable<MoreTuning> table{Tuning::fields(), {platform::field("extra", &MoreTuning::extra)}};
    return table;
  }

 protected:
  const Orvel::DataFields& dataFields() const override { return Orvel::dataFieldsOf<MoreTuning>(); }
};

// Leaves dataFields() alone, so it shows what the base class does for an object that lists no
// fields.
class Marker : public Orvel::BaseDataObject {
 public:
  std::string typeName() const override { return "Marker"; }
};

TEST(BaseDataObjectTest, ReadsAndWritesFieldsByName) {
  Tuning tuning;
  tuning.setField("count", 9);
  tuning.setField("speed", 2.5f);
  // An enum is set through a plain int: 1 becomes Mode::On.
  tuning.setField("mode", 1);
  EXPECT_EQ(tuning.count, 9);
  EXPECT_EQ(tuning.speed, 2.5f);
  EXPECT_EQ(tuning.mode, Mode::On);
  EXPECT_EQ(std::get<int>(tuning["count"]), tuning.count);
  EXPECT_EQ(std::get<std::string>(tuning["label"]), "x");
}

TEST(BaseDataObjectTest, UnknownNamesAndOtherTypesAreProgrammingErrors) {
  Tuning tuning;
  EXPECT_THROW((void)tuning["Count"], Orvel::ConfigurationError);
  EXPECT_THROW(tuning.setField("missing", 1), Orvel::ConfigurationError);
  // 1.0f would fit an int without loss, yet it is refused: no conversion between number types
  // takes place here.
  EXPECT_THROW(tuning.setField("count", 1.0f), Orvel::ConfigurationError);
  // A bare cast to unsigned char would turn 300 into 44, so the range has to be checked before the
  // value is stored.
  EXPECT_THROW(tuning.setField("mode", 300), Orvel::ConfigurationError);  // beyond the enum's type
  EXPECT_EQ(tuning.count, 3);
}

TEST(BaseDataObjectTest, DerivedClassListsTheBaseFieldsFirst) {
  MoreTuning tuning;
  EXPECT_EQ(tuning.fieldNames(), (std::vector<std::string>{"count", "stamp", "speed", "enabled", "label", "mode", "extra"}));
  EXPECT_TRUE(tuning.hasField("extra"));
  EXPECT_FALSE(tuning.hasField("Extra"));
  EXPECT_EQ(tuning.toJson(),
            R"({"count":3,"stamp":0,"speed":1.5,"enabled":false,"label":"x","mode":0,"extra":0.25})");
}

TEST(BaseDataObjectTest, RestoringOverwritesOnlyMembersPresentAndSkipsMisfits) {
  MoreTuning tuning;
  platform::LogCapture log;
  // The integer 2 is accepted for a float member, and "unknown" passes without a warning, since
  // the one counted below is for 'count'.
  const platform::Result<void> read =
      tuning.overwriteFromJson(R"({"extra":2,"count":"many","unknown":5,"stamp":1700000000123,"label":"Fus\u00e9e"})");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(tuning.extra, 2.0f);
  EXPECT_EQ(tuning.stamp, 1700000000123LL);
  // The literal is split because "e" is a hex digit and would be read as part of the escape before
  // it.
  EXPECT_EQ(tuning.label, "Fus\xC3\xA9" "e");
  EXPECT_EQ(tuning.count, 3);     // wrong type: kept, with a warning naming it
  EXPECT_EQ(tuning.speed, 1.5f);  // absent: kept
  ASSERT_EQ(log.count(platform::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.contains("'count'"));
}

TEST(BaseDataObjectTest, TextThatIsNotAnObjectChangesNothing) {
  // The last text is well-formed but its number is beyond the range of a double, which fails the
  // whole text.
  for (const char* text : {"", "[1]", "{\"count\":", "42", "{\"count\":1e400}"}) {
    Tuning tuning;
    EXPECT_FALSE(tuning.overwriteFromJson(text).ok()) << text;
    EXPECT_EQ(tuning.count, 3) << text;
  }
}

TEST(BaseDataObjectTest, ObjectWithoutFieldsHasAnEmptyTable) {
  Marker marker;
  EXPECT_EQ(marker.toJson(), "{}");
  EXPECT_TRUE(marker.fieldNames().empty());
  EXPECT_TRUE(marker.overwriteFromJson(R"({"anything":1})").ok());
  EXPECT_FALSE(marker.overwriteFromJson("[]").ok());
  EXPECT_THROW((void)marker["version"], Orvel::ConfigurationError);
}

}  // namespace
