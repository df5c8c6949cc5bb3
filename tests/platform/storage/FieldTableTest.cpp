/*
 * Checks the tables that map field names to the members of a record, and the JSON reading and
 * writing built on them. The records at the top each expose one shared table through a static
 * fields function, and the tests pass a record to that table to get, set, write or overwrite its
 * members. Most JSON tests write one Sample, read the text into another and compare the two.
 * Problems with a single member show up as captured log warnings, while an unknown name, a wrong
 * type or unusable text comes back as an error in the Result.
 */
#include "platform/storage/FieldTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace fieldtabletest {

using platform::field;
using platform::FieldTable;

// The underlying type is int and the values run from 0 to 3, so Race travels as 2 and End as 3,
// both through FieldValue and in JSON.
enum class Phase { Initial, Puzzle, Race, End };
// The one-byte underlying type gives the range tests a limit that an int can easily exceed: 256 is
// the first value too large.
enum class Tiny : std::uint8_t { First, Second };

// A saved record and the record that extends it, like the player's save.
struct BaseRecord {
  int level = 0;
  int version = 0;
  long long firstLaunchTime = 0;
  long long initialPlayTime = 0;
  bool disableAds = false;
  bool disableHaptic = false;
  bool sound = false;

  static const FieldTable<BaseRecord>& fields() {
    // The table is built on the first call and then shared. Being local to the function, it is
    // also ready in time when a derived table asks for it during its own construction, whatever
    // the order of static initialization.
    static const FieldTable<BaseRecord> table{
        field("level", &BaseRecord::level),
        field("version", &BaseRecord::version),
        field("firstLaunchTime", &BaseRecord::firstLaunchTime),
        field("initialPlayTime", &BaseRecord::initialPlayTime),
        field("disableAds", &BaseRecord::disableAds),
        field("disableHaptic", &BaseRecord::disableHaptic),
        field("sound", &BaseRecord::sound),
    };
    return table;
  }
};

struct PlayerRecord : BaseRecord {
  // The upgrade levels start at 1 and not 0, so a default record does not serialize to all zeros.
  float speedUpgradeLevel = 1;
  float coolerUpgradeLevel = 1;
  float money = 0;

  static const FieldTable<PlayerRecord>& fields() {
    // The base table is passed in whole and its fields come first, so a derived record lists only
    // the members it adds.
    static const FieldTable<PlayerRecord> table{BaseRecord::fields(),
                                                {
                                                    field("speedUpgradeLevel", &PlayerRecord::speedUpgradeLevel),
                                                    field("coolerUpgradeLevel", &PlayerRecord::coolerUpgradeLevel),
                                                    field("money", &PlayerRecord::money),
                                                }};
    return table;
  }
};

// One field of every kind.
struct Sample {
  int count = 0;
  long long stamp = 0;
  float single = 0;
  double real = 0;
  bool flag = false;
  std::string text;
  Phase phase = Phase::Initial;
  Tiny tiny = Tiny::First;

  static const FieldTable<Sample>& fields() {
    // The order here is the order of the JSON text. The test of non-finite numbers relies on
    // single standing directly before real.
    static const FieldTable<Sample> table{
        field("count", &Sample::count), field("stamp", &Sample::stamp), field("single", &Sample::single),
        field("real", &Sample::real),   field("flag", &Sample::flag),   field("text", &Sample::text),
        field("phase", &Sample::phase), field("tiny", &Sample::tiny),
    };
    return table;
  }
};

}  // namespace fieldtabletest

namespace platform {
namespace {

using fieldtabletest::BaseRecord;
using fieldtabletest::Phase;
using fieldtabletest::PlayerRecord;
using fieldtabletest::Sample;
using fieldtabletest::Tiny;

std::uint32_t bitsOf(float value) {
  // Comparing bits tells -0.0 from 0.0, which == treats as equal. Copying with memcpy is the
  // well-defined way to see the representation.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float floatOfBits(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

/// The text of one member as toJson writes it.
std::string memberText(const Sample& sample, const std::string& name) {
  // Parsing serves two ends: it fails if the output is not valid JSON, and it lets the check below
  // confirm that the name is a real member. The value itself is cut from the raw text, because a
  // parsed number would no longer show how it was spelled.
  const nlohmann::json object = nlohmann::json::parse(Sample::fields().toJson(sample));
  const std::string text = Sample::fields().toJson(sample);
  const std::string key = "\"" + name + "\":";
  const std::size_t start = text.find(key) + key.size();
  std::size_t end = start;
  int depth = 0;
  bool inString = false;
  // The scan begins just after the colon and stops at the comma or brace that ends the member. For
  // "single":0.1,"real":0 and the name single it returns 0.1.
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (inString) {
      // Skipping the character after a backslash keeps an escaped quote from ending the string
      // early, and commas inside a string are passed over as well.
      if (c == '\\') ++end;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if ((c == ',' || c == '}') && depth == 0) {
      break;
    }
  }
  EXPECT_TRUE(object.contains(name));
  return text.substr(start, end - start);
}

class FieldTableTest : public testing::Test {
 protected:
  // Each test gets a fresh fixture and so a fresh capture, which is what lets tests assert exact
  // numbers of entries.
  LogCapture log_;
};

// Tables -------------------------------------------------------------------------------------------

TEST_F(FieldTableTest, DerivedTableListsTheBaseFieldsFirst) {
  std::vector<std::string> names;
  for (const Field<PlayerRecord>& each : PlayerRecord::fields().fields()) names.push_back(each.name());
  EXPECT_EQ(names, (std::vector<std::string>{"level", "version", "firstLaunchTime", "initialPlayTime", "disableAds",
                                             "disableHaptic", "sound", "speedUpgradeLevel", "coolerUpgradeLevel",
                                             "money"}));
}

TEST_F(FieldTableTest, TwoFieldsWithOneNameAreAProgrammingError) {
  // The clash is one of names, not of members: two different members under one name are refused,
  // within one list or across base and derived. The extra parentheses stop the macro from
  // splitting its arguments at the commas inside the braces.
  EXPECT_THROW((FieldTable<BaseRecord>{field("level", &BaseRecord::level), field("level", &BaseRecord::version)}),
               std::logic_error);
  EXPECT_THROW((FieldTable<PlayerRecord>{BaseRecord::fields(), {field("sound", &PlayerRecord::money)}}),
               std::logic_error);
  // A member the base declares, listed again by the derived class.
  EXPECT_THROW((FieldTable<PlayerRecord>{BaseRecord::fields(), {field("level", &PlayerRecord::level)}}),
               std::logic_error);
}

// By name ------------------------------------------------------------------------------------------

TEST_F(FieldTableTest, GetAndSetByNameReachTheMembers) {
  PlayerRecord record;
  record.version = 100005;
  const auto& table = PlayerRecord::fields();
  EXPECT_EQ(table.get(record, "version").value(), FieldValue(100005));

  ASSERT_TRUE(table.set(record, "level", FieldValue(7)));
  // The LL suffix matters, since the type of the value must match the type of the field exactly.
  ASSERT_TRUE(table.set(record, "firstLaunchTime", FieldValue(1700000000123LL)));
  ASSERT_TRUE(table.set(record, "money", FieldValue(2.5f)));
  ASSERT_TRUE(table.set(record, "sound", FieldValue(true)));
  EXPECT_EQ(record.level, 7);
  EXPECT_EQ(record.firstLaunchTime, 1700000000123LL);
  EXPECT_EQ(record.money, 2.5f);
  EXPECT_TRUE(record.sound);

  Sample sample;
  // Enum fields are set and read as plain ints, so 2 selects Race and get gives 2 back.
  ASSERT_TRUE(Sample::fields().set(sample, "phase", FieldValue(2)));
  ASSERT_TRUE(Sample::fields().set(sample, "text", FieldValue(std::string("hi"))));
  EXPECT_EQ(sample.phase, Phase::Race);
  EXPECT_EQ(sample.text, "hi");
  EXPECT_EQ(Sample::fields().get(sample, "phase").value(), FieldValue(2));
}

TEST_F(FieldTableTest, WrongNamesAndTypesAreErrorsThatChangeNothing) {
  struct Case {
    std::string name;
    FieldValue value;
    std::string message;
  };
  // No conversion is attempted, even where the value would fit: an int 1 is refused for a float
  // field and a long long 1 for an int field.
  const Case cases[] = {
      {"mony", FieldValue(1.0f), "PlayerRecord has no field named 'mony'"},
      {"", FieldValue(1), "PlayerRecord has no field named ''"},
      {"money", FieldValue(1), "the field 'money' of PlayerRecord is float, not int"},
      {"money", FieldValue(1.0), "the field 'money' of PlayerRecord is float, not double"},
      {"level", FieldValue(1LL), "the field 'level' of PlayerRecord is int, not long long"},
      {"firstLaunchTime", FieldValue(1), "the field 'firstLaunchTime' of PlayerRecord is long long, not int"},
      {"sound", FieldValue(std::string("true")), "the field 'sound' of PlayerRecord is bool, not string"},
  };
  for (const Case& c : cases) {
    PlayerRecord record;
    Result<void> set = PlayerRecord::fields().set(record, c.name, c.value);
    ASSERT_FALSE(set) << c.message;
    EXPECT_EQ(set.error(), c.message);
    // The records have no equality operator, so their JSON texts stand in for a comparison of all
    // fields at once.
    EXPECT_EQ(PlayerRecord::fields().toJson(record), PlayerRecord::fields().toJson(PlayerRecord{}));
  }
  // Names are matched with regard to case.
  EXPECT_EQ(PlayerRecord::fields().get(PlayerRecord{}, "Level").error(), "PlayerRecord has no field named 'Level'");
}

TEST_F(FieldTableTest, EnumFieldsRefuseIntsTheirTypeCannotHold) {
  Sample sample;
  // Cast to one byte, 256 would turn into 0, which is First and also the starting value, so the
  // error is the only sign that the value was refused and not truncated. In the same way -1 would
  // become 255.
  Result<void> set = Sample::fields().set(sample, "tiny", FieldValue(256));
  ASSERT_FALSE(set);
  EXPECT_EQ(set.error(), "the field 'tiny' of Sample cannot take the value: 256 is outside the range of the enum");
  EXPECT_FALSE(Sample::fields().set(sample, "tiny", FieldValue(-1)));
  EXPECT_EQ(sample.tiny, Tiny::First);
  ASSERT_TRUE(Sample::fields().set(sample, "tiny", FieldValue(1)));
  EXPECT_EQ(sample.tiny, Tiny::Second);
}

// Writing JSON -------------------------------------------------------------------------------------

TEST_F(FieldTableTest, JsonTextIsOneObjectInTableOrderWithoutWhitespace) {
  PlayerRecord record;
  record.level = 12;
  record.version = 101000;
  record.firstLaunchTime = 1700000000123LL;
  record.initialPlayTime = -5;
  record.disableHaptic = true;
  record.sound = true;
  record.speedUpgradeLevel = 3;
  record.money = 1234.5f;
  // Every field is written, including those still at their defaults, and a float with a whole
  // value carries no decimal point: 3 and not 3.0.
  EXPECT_EQ(PlayerRecord::fields().toJson(record),
            "{\"level\":12,\"version\":101000,\"firstLaunchTime\":1700000000123,\"initialPlayTime\":-5,"
            "\"disableAds\":false,\"disableHaptic\":true,\"sound\":true,\"speedUpgradeLevel\":3,"
            "\"coolerUpgradeLevel\":1,\"money\":1234.5}");

  Sample sample;
  // The smallest values are the hard case for integer output, because their magnitude does not fit
  // in the same signed type.
  sample.stamp = std::numeric_limits<long long>::min();
  sample.count = std::numeric_limits<int>::min();
  sample.text = "a";
  sample.phase = Phase::End;
  EXPECT_EQ(Sample::fields().toJson(sample),
            "{\"count\":-2147483648,\"stamp\":-9223372036854775808,\"single\":0,\"real\":0,\"flag\":false,"
            "\"text\":\"a\",\"phase\":3,\"tiny\":0}");
}

TEST_F(FieldTableTest, FloatsAreWrittenShortAndReadBackBitForBit) {
  struct Case {
    float value;
    const char* text;
  };
  // The list takes in the largest float, the smallest normal one and the smallest subnormal,
  // 1e-45. Negative zero keeps its decimal part because the JSON parser reads a bare -0 as an
  // integer, which would lose the sign.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1e-7f, "1e-07"},
      {3.4028235e38f, "3.4028235e+38"},
      {-3.4028235e38f, "-3.4028235e+38"},
      {1.17549435e-38f, "1.1754944e-38"},
      {1e-45f, "1e-45"},
      {1000.0f, "1000"},
      {16777216.0f, "16777216"},
      {1e16f, "1e+16"},
      {-2.25f, "-2.25"},
      {1.0f / 3.0f, "0.33333334"},
      {0.0f, "0"},
      {-0.0f, "-0.0"},
      // The shortest text, 7.038531e-26, reads back through a double as the neighbouring float.
      {floatOfBits(0x15ae43fd), "7.03853069e-26"},
  };
  for (const Case& c : cases) {
    Sample sample;
    sample.single = c.value;
    EXPECT_EQ(memberText(sample, "single"), c.text);
    Sample back;
    // A starting value that no case uses proves that the member was really written; with the
    // default of 0 the 0.0 case would pass even if reading did nothing.
    back.single = 99.0f;
    ASSERT_TRUE(Sample::fields().overwriteFromJson(back, Sample::fields().toJson(sample)));
    EXPECT_EQ(bitsOf(back.single), bitsOf(c.value)) << c.text;
  }
}

TEST_F(FieldTableTest, EveryFloatReadsBackExactly) {
  // A spread of bit patterns over every exponent, fixed so a failure repeats.
  std::uint32_t state = 0x9e3779b9u;
  for (int i = 0; i < 20000; ++i) {
    // This is a xorshift step. It never reaches zero from a nonzero state, so the sequence cannot
    // get stuck.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const float value = floatOfBits(state);
    // Infinities and NaNs are written as null and would leave the target at its default, so they
    // cannot take part in a round trip.
    if (!std::isfinite(value)) continue;
    Sample sample;
    sample.single = value;
    Sample back;
    ASSERT_TRUE(Sample::fields().overwriteFromJson(back, Sample::fields().toJson(sample)));
    ASSERT_EQ(bitsOf(back.single), bitsOf(value)) << memberText(sample, "single");
  }
}

TEST_F(FieldTableTest, DoublesAreWrittenShortAndReadBackBitForBit) {
  struct Case {
    double value;
    const char* text;
  };
  // 9007199254740993 is 2^53 + 1, which a double cannot hold; the literal already rounds to
  // ...992, and that is the text expected. The sum 0.1 + 0.2 needs all 17 digits to be told from
  // 0.3.
  const Case cases[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {9007199254740993.0, "9007199254740992"},
      {-0.0, "-0.0"},
  };
  for (const Case& c : cases) {
    Sample sample;
    sample.real = c.value;
    EXPECT_EQ(memberText(sample, "real"), c.text);
    Sample back;
    ASSERT_TRUE(Sample::fields().overwriteFromJson(back, Sample::fields().toJson(sample)));
    EXPECT_EQ(bitsOf(back.real), bitsOf(c.value)) << c.text;
  }
}

TEST_F(FieldTableTest, NumbersJsonCannotHoldAreWrittenAsNullAndLeftAsTheyAreOnRead) {
  Sample sample;
  sample.single = std::numeric_limits<float>::quiet_NaN();
  sample.real = -std::numeric_limits<double>::infinity();
  const std::string text = Sample::fields().toJson(sample);
  // Both members are still present as null, so the text stays valid JSON with its full set of
  // names.
  EXPECT_NE(text.find("\"single\":null,\"real\":null"), std::string::npos) << text;
  EXPECT_TRUE(log_.contains("Sample.single is NaN"));
  EXPECT_TRUE(log_.contains("Sample.real is -Infinity"));
  EXPECT_TRUE(nlohmann::json::accept(text));

  // Writing has already logged its own warnings. Clearing them makes the count of 2 at the end
  // cover the reading alone, one for each null.
  log_.clear();
  Sample back;
  // Values other than the defaults show that null leaves a member alone and does not reset it to
  // 0.
  back.single = 4.0f;
  back.real = 8.0;
  ASSERT_TRUE(Sample::fields().overwriteFromJson(back, text));
  EXPECT_EQ(back.single, 4.0f);
  EXPECT_EQ(back.real, 8.0);
  EXPECT_EQ(log_.count(LogLevel::Warning), 2u);
}

TEST_F(FieldTableTest, StringsAreEscapedAndUnicodePassesThrough) {
  struct Case {
    std::string value;
    std::string text;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash/", "\"back\\\\slash/\""},
      {"line\nfeed\ttab\r", "\"line\\nfeed\\ttab\\r\""},
      {std::string("nul\0\x1f", 5), "\"nul\\u0000\\u001f\""},
      {"\xc3\xbc \xe2\x82\xac \xf0\x9f\x9a\x80", "\"\xc3\xbc \xe2\x82\xac \xf0\x9f\x9a\x80\""},  // ü € 🚀
  };
  for (const Case& c : cases) {
    Sample sample;
    sample.text = c.value;
    EXPECT_EQ(memberText(sample, "text"), c.text);
    Sample back;
    ASSERT_TRUE(Sample::fields().overwriteFromJson(back, Sample::fields().toJson(sample)));
    EXPECT_EQ(back.text, c.value);
  }
  EXPECT_EQ(log_.entries().size(), 0u);
}

TEST_F(FieldTableTest, BytesThatAreNotUtf8BecomeReplacementCharactersWithAWarning) {
  Sample sample;
  // The byte 0xff cannot occur in UTF-8. It is replaced by U+FFFD, the three bytes ef bf bd, so
  // such a text does not read back as it was.
  sample.text = "ok\xff";
  EXPECT_EQ(memberText(sample, "text"), "\"ok\xef\xbf\xbd\"");
  EXPECT_TRUE(log_.contains("Sample.text is not valid UTF-8"));
}

// Reading JSON -------------------------------------------------------------------------------------

TEST_F(FieldTableTest, OnlyMembersThatArePresentAreOverwritten) {
  PlayerRecord record;
  record.level = 4;
  record.money = 250.0f;
  record.sound = true;
  // Members the table does not know are passed over without a warning, nested content included,
  // and money keeps its value because the text does not mention it.
  ASSERT_TRUE(PlayerRecord::fields().overwriteFromJson(
      record, R"({"level": 9, "unknown": {"deep": [1, 2]}, "version": 100005, "sound": false})"));
  EXPECT_EQ(record.level, 9);
  EXPECT_EQ(record.version, 100005);
  EXPECT_FALSE(record.sound);
  EXPECT_EQ(record.money, 250.0f);
  EXPECT_EQ(log_.entries().size(), 0u);
}

TEST_F(FieldTableTest, AMemberThatDoesNotFitIsSkippedWithAWarningAndTheRestLoad) {
  struct Case {
    const char* member;
    const char* reason;
  };
  // Limits are probed one step past the edge, as with 2147483648 for an int. The number
  // 18446744073709551616 exceeds even an unsigned 64-bit integer, so the parser delivers it as a
  // double, and the expected reason leaves out its digits. A tiny of 300 would become 44 if it
  // were truncated.
  const Case cases[] = {
      {R"("count": 3.5)", "3.5 is not a whole number"},
      {R"("count": 1e20)", "is outside the range of an int field"},
      {R"("count": 2147483648)", "2147483648 is outside the range of an int field"},
      {R"("count": -2147483649)", "-2147483649 is outside the range of an int field"},
      {R"("count": "5")", "a string cannot be stored in an int field"},
      {R"("count": null)", "null cannot be stored in an int field"},
      {R"("count": true)", "a boolean cannot be stored in an int field"},
      {R"("stamp": 1.5)", "1.5 is not a whole number"},
      {R"("stamp": 9223372036854775808)", "9223372036854775808 is outside the range of a long long field"},
      {R"("stamp": 18446744073709551616)", "is outside the range of a long long field"},
      {R"("stamp": 9.3e18)", "is outside the range of a long long field"},
      {R"("single": "1.5")", "a string cannot be stored in a float field"},
      {R"("single": 1e39)", "is outside the range of a float field"},
      {R"("single": [1])", "an array cannot be stored in a float field"},
      {R"("flag": 1)", "a number cannot be stored in a bool field"},
      {R"("text": 5)", "a number cannot be stored in a string field"},
      {R"("text": {"a": 1})", "an object cannot be stored in a string field"},
      {R"("tiny": 300)", "300 is outside the range of the enum"},
  };
  for (const Case& c : cases) {
    log_.clear();
    Sample sample;
    // Values other than the defaults make it visible if a refused member were reset instead of
    // kept.
    sample.count = 1;
    sample.stamp = 2;
    sample.single = 3.0f;
    sample.real = 4.0;
    sample.text = "kept";
    const std::string before = Sample::fields().toJson(sample);
    // The good member comes after the bad one, so {"count": 3.5, "phase": 2} shows that reading
    // goes on past a skipped member. The call still succeeds, since a member that does not fit is
    // not an error of the whole text.
    Result<void> read = Sample::fields().overwriteFromJson(sample, std::string("{") + c.member + R"(, "phase": 2})");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(sample.phase, Phase::Race) << c.member;
    // Phase was meant to change; putting it back lets the comparison with the earlier text cover
    // all the other fields.
    sample.phase = Phase::Initial;
    EXPECT_EQ(Sample::fields().toJson(sample), before) << c.member;
    ASSERT_EQ(log_.count(LogLevel::Warning), 1u) << c.member;
    const std::string& warning = log_.last().text;
    // Cuts the name from between the first two quotes: in "count": 3.5 the second quote is at
    // index 6, so 5 characters are taken from index 1.
    const std::string name = std::string(c.member).substr(1, std::string(c.member).find('"', 1) - 1);
    EXPECT_NE(warning.find("[FieldTable::overwriteFromJson] Sample: the member '" + name + "' is skipped: "),
              std::string::npos)
        << warning;
    EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
  }
}

TEST_F(FieldTableTest, NumbersAreAcceptedWhereTheirValueFits) {
  struct Case {
    const char* text;
    Sample expected;
  };
  // Builds an expected record by applying one change to a default Sample, so each case states only
  // the field that differs.
  auto with = [](auto change) {
    Sample sample;
    change(sample);
    return sample;
  };
  // What counts is the value, not the spelling: 5.0 and 1e3 are whole and fit an int. The largest
  // long long must not pass through a double, which would round it up to 2^63 and out of range. A
  // number too small for a float becomes 0, unlike one too large, which is skipped.
  const Case cases[] = {
      {R"({"count": 5.0})", with([](Sample& s) { s.count = 5; })},
      {R"({"count": 1e3})", with([](Sample& s) { s.count = 1000; })},
      {R"({"count": -2147483648})", with([](Sample& s) { s.count = std::numeric_limits<int>::min(); })},
      {R"({"count": -0.0})", with([](Sample& s) { s.count = 0; })},
      {R"({"stamp": 9223372036854775807})", with([](Sample& s) { s.stamp = std::numeric_limits<long long>::max(); })},
      {R"({"stamp": -9223372036854775808})", with([](Sample& s) { s.stamp = std::numeric_limits<long long>::min(); })},
      {R"({"stamp": 1e18})", with([](Sample& s) { s.stamp = 1000000000000000000LL; })},
      {R"({"single": 7})", with([](Sample& s) { s.single = 7.0f; })},
      {R"({"single": 3.4028235e38})", with([](Sample& s) { s.single = std::numeric_limits<float>::max(); })},
      {R"({"single": 1e-50})", with([](Sample& s) { s.single = 0.0f; })},
      {R"({"real": 12345678901234567890})", with([](Sample& s) { s.real = 12345678901234567890.0; })},
      {R"({"phase": 1, "flag": true, "text": "ü"})", with([](Sample& s) {
         s.phase = Phase::Puzzle;
         s.flag = true;
         s.text = "\xc3\xbc";
       })},
  };
  for (const Case& c : cases) {
    Sample sample;
    ASSERT_TRUE(Sample::fields().overwriteFromJson(sample, c.text)) << c.text;
    EXPECT_EQ(Sample::fields().toJson(sample), Sample::fields().toJson(c.expected)) << c.text;
  }
  EXPECT_EQ(log_.entries().size(), 0u);
}

TEST_F(FieldTableTest, TextThatIsNotAJsonObjectIsAnErrorAndChangesNothing) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A number beyond even a double, 1e400, makes the parser reject the whole text, whereas 1e39 in
  // a float field costs only that member. Content after the closing brace is refused as well.
  for (const Case& c : {Case{"{\"count\": 5", "Sample: the text is not valid JSON: [json.exception.parse_error"},
                        Case{"", "Sample: the text is not valid JSON: [json.exception.parse_error"},
                        Case{"{\"count\": 5} {}", "Sample: the text is not valid JSON: [json.exception.parse_error"},
                        Case{"{\"count\": 5, \"real\": 1e400}", "Sample: the text is not valid JSON: [json.exception.out_of_range"},
                        Case{"[{\"count\": 5}]", "Sample: the JSON text is an array, not an object"},
                        Case{"5", "Sample: the JSON text is a number, not an object"},
                        Case{"null", "Sample: the JSON text is null, not an object"}}) {
    Sample sample;
    Result<void> read = Sample::fields().overwriteFromJson(sample, c.text);
    ASSERT_FALSE(read) << c.text;
    // With position 0, rfind matches only at the start, so the message is checked as a prefix and
    // the parser's further detail is left open.
    EXPECT_EQ(read.error().rfind(c.message, 0), 0u) << read.error();
    // Several of the texts hold a readable count of 5 before the fault, so a 0 here shows that
    // nothing is stored until the whole text has parsed.
    EXPECT_EQ(sample.count, 0);
  }
}

}  // namespace
}  // namespace platform
