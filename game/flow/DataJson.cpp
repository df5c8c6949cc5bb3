/*
 * Converts the game's data types to JSON text and back. The writers join strings in a fixed member
 * order, calling each other for nested values. The readers first check that an object has exactly
 * the expected members, then read each one through small helpers that return a `Result`, and
 * assign the target once everything has succeeded, so a failed read leaves it as it was. The text
 * passed along as `what` grows on the way down, so that an error can name its place, such as
 * "entry 2.type".
 */
#include "game/flow/DataJson.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/storage/JsonWords.h"

using platform::Failure;
using platform::Result;

namespace {

using Json = nlohmann::json;
using platform::describeJson;
using platform::jsonKindOf;
using platform::kFloatOverflow;

/// Fails unless `value` is an object with exactly the members `names`.
Result<void> checkMembers(const Json& value, std::initializer_list<const char*> names, const std::string& what) {
  if (!value.is_object()) return Failure{what + " must be a JSON object, not " + jsonKindOf(value)};
  // The first loop finds missing members and the second finds extra ones; both are needed for an
  // exact match. Readers count on this when they call `at`, which would throw for a missing
  // member.
  for (const char* name : names) {
    if (!value.contains(name)) return Failure{what + " has no member '" + name + "'"};
  }
  for (const auto& item : value.items()) {
    bool known = false;
    for (const char* name : names) known = known || item.key() == name;
    if (!known) return Failure{what + " has an unknown member '" + item.key() + "'"};
  }
  return {};
}

Result<float> readFloat(const Json& value, const std::string& what) {
  if (!value.is_number()) return Failure{what + " must be a number, not " + jsonKindOf(value)};
  const double number = value.get<double>();  // finite: the parser refuses numbers beyond a double
  // The check comes before the cast, as converting a double outside the float range is undefined.
  // Written as a negated "less than", it would turn down NaN too.
  if (!(std::fabs(number) < kFloatOverflow)) {
    return Failure{what + " " + describeJson(value) + " is outside the range of a float"};
  }
  return static_cast<float>(number);
}

Result<std::string> readString(const Json& value, const std::string& what) {
  if (!value.is_string()) return Failure{what + " must be a string, not " + jsonKindOf(value)};
  return value.get<std::string>();
}

/// An enumerator of an enum whose values run from 0 to `last`, written as its number.
template <typename Enum>
Result<Enum> readEnum(const Json& value, Enum last, const std::string& what) {
  const long long top = static_cast<long long>(last);
  // Huge unsigned numbers are caught by the test for negatives: 18446744073709551615 reads as -1
  // in a `long long`. A number written as 2.0 is refused because it is not stored as an integer.
  if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > top) {
    return Failure{what + " must be a whole number from 0 to " + std::to_string(top) + ", not " + describeJson(value)};
  }
  return static_cast<Enum>(value.get<int>());
}

Result<SkyboxInfo> readSkyboxInfo(const Json& value, const std::string& what) {
  if (Result<void> shape = checkMembers(value, {"type", "skyboxMaterial", "fogColor", "cloudColor"}, what); !shape) {
    return Failure{shape.error()};
  }
  SkyboxInfo info;
  // `SkyboxBlue` stands for the end of the enum. An enumerator added after it is refused until
  // this bound moves, and the values must stay without gaps, since each number up to the bound is
  // accepted.
  Result<SkyboxType> type = readEnum(value.at("type"), SkyboxType::SkyboxBlue, what + ".type");
  if (!type) return Failure{type.error()};
  info.type = *type;
  Result<std::string> material = readString(value.at("skyboxMaterial"), what + ".skyboxMaterial");
  if (!material) return Failure{material.error()};
  info.skyboxMaterial = *material;
  // The colour reader knows just its channels, so the path is put in front of its message, giving
  // for example "entry 1.fogColor: g must be a number".
  if (Result<void> fog = DataJson::read(value.at("fogColor"), info.fogColor); !fog) {
    return Failure{what + ".fogColor: " + fog.error()};
  }
  if (Result<void> cloud = DataJson::read(value.at("cloudColor"), info.cloudColor); !cloud) {
    return Failure{what + ".cloudColor: " + cloud.error()};
  }
  return info;
}

Result<RocketEntityData> readRocketEntity(const Json& value, const std::string& what) {
  if (Result<void> shape = checkMembers(value, {"name", "template", "type"}, what); !shape) {
    return Failure{shape.error()};
  }
  RocketEntityData entry;
  Result<std::string> name = readString(value.at("name"), what + ".name");
  if (!name) return Failure{name.error()};
  entry.name = *name;
  Result<std::string> rocketTemplate = readString(value.at("template"), what + ".template");
  if (!rocketTemplate) return Failure{rocketTemplate.error()};
  entry.rocketTemplate = *rocketTemplate;
  // `Rocket10` is the upper bound here, under the same rule as the sky types.
  Result<RocketType> type = readEnum(value.at("type"), RocketType::Rocket10, what + ".type");
  if (!type) return Failure{type.error()};
  entry.type = *type;
  return entry;
}

template <typename Record>
Result<void> readList(const Json& value, std::vector<Record>& list,
                      Result<Record> (*readRecord)(const Json&, const std::string&)) {
  if (!value.is_array()) return Failure{"the list must be a JSON array, not " + jsonKindOf(value)};
  // Records collect in a local list and replace the target after the last one succeeds, so one bad
  // entry changes nothing. An empty array is valid and empties the target.
  std::vector<Record> records;
  for (std::size_t i = 0; i < value.size(); ++i) {
    Result<Record> record = readRecord(value[i], "entry " + std::to_string(i));
    if (!record) return Failure{record.error()};
    records.push_back(std::move(*record));
  }
  list = std::move(records);
  return {};
}

}  // namespace

// Writing ------------------------------------------------------------------------------------------

std::string DataJson::write(float value) {
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(value)) return "null";
  // Negative zero compares equal to zero, so its sign has to be asked for separately. The fraction
  // in "-0.0" matters: the parser would take "-0" for an integer and lose the sign.
  if (value == 0.0f) return std::signbit(value) ? "-0.0" : "0";
  // Read back through a double, as our JSON reader does: for one float the shortest decimal lands
  // on a double that rounds to its neighbour, and nine significant digits are always exact.
  std::string text = fmt::format("{}", value);
  // For 0.1f the short text "0.1" converts back to the same float and is used; the longer form is
  // for values that fail this test.
  if (static_cast<float>(Json::parse(text).get<double>()) == value) return text;
  return fmt::format("{:.9g}", value);
}

std::string DataJson::write(platform::Vector2 range) {
  return "{\"x\":" + write(range.x) + ",\"y\":" + write(range.y) + "}";
}

std::string DataJson::write(const platform::Color& color) {
  return "{\"r\":" + write(color.r) + ",\"g\":" + write(color.g) + ",\"b\":" + write(color.b) +
         ",\"a\":" + write(color.a) + "}";
}

// The member names here must match the list in `readSkyboxInfo` exactly, as that reader refuses
// both missing and unknown members. The type goes out as its number, which is what `readEnum`
// expects.
std::string DataJson::write(const SkyboxInfo& info) {
  return "{\"type\":" + std::to_string(static_cast<int>(info.type)) +
         ",\"skyboxMaterial\":" + quote(info.skyboxMaterial) + ",\"fogColor\":" + write(info.fogColor) +
         ",\"cloudColor\":" + write(info.cloudColor) + "}";
}

// Paired in the same way with `readRocketEntity`: a member added on one side has to be added on
// the other.
std::string DataJson::write(const RocketEntityData& entry) {
  return "{\"name\":" + quote(entry.name) + ",\"template\":" + quote(entry.rocketTemplate) +
         ",\"type\":" + std::to_string(static_cast<int>(entry.type)) + "}";
}

std::string DataJson::quote(std::string_view text) {
  // Dumping a JSON string adds the quotes and escapes. Bytes that are not valid UTF-8 are replaced
  // instead of raising an exception, and other non-ASCII text stays readable.
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reading ------------------------------------------------------------------------------------------

Result<void> DataJson::read(const nlohmann::json& value, platform::Vector2& range) {
  if (Result<void> shape = checkMembers(value, {"x", "y"}, "a range"); !shape) return shape;
  Result<float> x = readFloat(value.at("x"), "x");
  if (!x) return Failure{x.error()};
  Result<float> y = readFloat(value.at("y"), "y");
  if (!y) return Failure{y.error()};
  // Assigned after both numbers are known to be good, so a bad y can't leave a new x beside an old
  // y.
  range = platform::Vector2(*x, *y);
  return {};
}

Result<void> DataJson::read(const nlohmann::json& value, platform::Color& color) {
  if (Result<void> shape = checkMembers(value, {"r", "g", "b", "a"}, "a colour"); !shape) return shape;
  float channels[4] = {};
  const char* names[4] = {"r", "g", "b", "a"};
  for (int i = 0; i < 4; ++i) {
    // The channel's name serves both as the key to look up and as the label in an error.
    Result<float> channel = readFloat(value.at(names[i]), names[i]);
    if (!channel) return Failure{channel.error()};
    channels[i] = *channel;
  }
  color = platform::Color(channels[0], channels[1], channels[2], channels[3]);
  return {};
}

Result<void> DataJson::read(const nlohmann::json& value, std::vector<SkyboxInfo>& list) {
  return readList(value, list, &readSkyboxInfo);
}

Result<void> DataJson::read(const nlohmann::json& value, std::vector<RocketEntityData>& list) {
  return readList(value, list, &readRocketEntity);
}

Result<void> DataJson::forEachMember(
    std::string_view text, const std::function<void(const std::string& name, const nlohmann::json& value)>& visit) {
  // Declared outside the try block so that the visits happen after it: an exception thrown by
  // `visit` reaches the caller instead of being reported as invalid JSON.
  Json document;
  try {
    document = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    return Failure{std::string("the text is not valid JSON: ") + error.what()};
  }
  if (!document.is_object()) return Failure{"the JSON text is " + jsonKindOf(document) + ", not an object"};
  // Members arrive sorted by name, not in the order of the text. The values belong to the local
  // document, so `visit` must copy whatever it wants to keep after the call.
  for (const auto& item : document.items()) visit(item.key(), item.value());
  return {};
}
