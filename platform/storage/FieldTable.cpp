/*
 * Turns objects into JSON text and back, using a list of field names and types plus a reader or
 * writer that hides the object's class. `toJson` walks the slots in order and formats each value
 * by its variant alternative. `overwriteFromJson` parses the whole text first, then finds each
 * member's slot, converts the value with `decode` and hands it to the writer. A slot's index is
 * the shared key: it must mean the same field in the layout, the quoted names and the reader or
 * writer. Errors in the text as a whole are returned, while errors in one member are logged.
 */
#include "platform/storage/FieldTable.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/JsonWords.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// `fieldTypeOf` casts the variant's index straight to FieldType, so both lists must keep the same
// order. Moving an entry in just one of them fails to compile here.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(FieldType::Int), FieldValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(FieldType::Long), FieldValue>, long long>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(FieldType::Float), FieldValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(FieldType::Double), FieldValue>, double>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(FieldType::Bool), FieldValue>, bool>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(FieldType::String), FieldValue>, std::string>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(FieldType::Vector2), FieldValue>, Vector2>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(FieldType::Color), FieldValue>, Color>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(FieldType::Other), FieldValue>, AnyValue>);

std::string jsonString(std::string_view text) {
  try {
    // By default `dump` throws a type_error on bytes that are not UTF-8. The second attempt
    // replaces them, and its indent of -1 keeps the text on one line.
    return Json(std::string(text)).dump();
  } catch (const Json::type_error&) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

// Uses the same strict `dump` as `jsonString`, so the two agree on which strings are valid. The
// caller needs this to warn, since `jsonString` replaces bytes silently.
bool isValidUtf8(std::string_view text) {
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

// The text is read back through a double, as our JSON reader does. For one float and its negative
// (7.038531e-26; a check of all 2^32 floats found no other) the shortest decimal lands on a double
// that rounds to the neighbouring float; nine significant digits read back exactly.
std::string floatText(float value) {
  // Zero is handled apart because -0 equals 0 and only the sign bit differs. The fraction in
  // "-0.0" matters: the parser would take "-0" for an integer and lose the sign.
  if (value == 0.0f) return std::signbit(value) ? "-0.0" : "0";
  std::string text = fmt::format("{}", value);
  // Repeats what `decode` does with a fractional number, parse as double and then narrow, so the
  // test covers the real way back. For 0.1f the text "0.1" passes.
  if (static_cast<float>(Json::parse(text).get<double>()) == value) return text;
  return fmt::format("{:.9g}", value);
}

std::string doubleText(double value) {
  if (value == 0.0) return std::signbit(value) ? "-0.0" : "0";
  return fmt::format("{}", value);
}

// Gives "an int field" but "a long long field", ready to end a message.
std::string aFieldOf(FieldType type) {
  return std::string(type == FieldType::Int ? "an " : "a ") + fieldTypeName(type) + " field";
}

Failure wrongKind(const Json& value, FieldType type) {
  return Failure{jsonKindOf(value) + " cannot be stored in " + aFieldOf(type)};
}

// A JSON number as an integer in [minimum, maximum]: integers as they are, and numbers written
// with a fraction or exponent when their value is whole.
Result<long long> wholeNumber(const Json& value, FieldType type, long long minimum, long long maximum) {
  if (!value.is_number()) return wrongKind(value, type);
  const std::string outOfRange = describeJson(value) + " is outside the range of " + aFieldOf(type);
  // The parser stores integers without a minus sign as unsigned. Only the upper bound is tested,
  // which is enough because both callers pass a negative minimum. 3000000000 fails for an int,
  // whose maximum is 2147483647, and passes for a long long.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(maximum)) return Failure{outOfRange};
    return static_cast<long long>(number);
  }
  // Must follow the unsigned test, because `is_number_integer` is true for unsigned values too.
  // Read as signed, 18446744073709551615 would become -1.
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < minimum || number > maximum) return Failure{outOfRange};
    return static_cast<long long>(number);
  }
  const double number = value.get<double>();  // finite: the parser refuses numbers beyond a double
  // 5.0 and 1e3 pass as 5 and 1000, while 2.5 is refused.
  if (std::trunc(number) != number) {
    return Failure{describeJson(value) + " is not a whole number, as " + aFieldOf(type) + " needs"};
  }
  // maximum + 1 is a power of two, exact as a double even where maximum itself is not.
  const double limit = static_cast<double>(maximum / 2 + 1) * 2.0;
  // `>=` refuses 2^63 itself, the first value too large. The test must come before the cast, which
  // is undefined for a double outside the range of long long.
  if (number < static_cast<double>(minimum) || number >= limit) return Failure{outOfRange};
  return static_cast<long long>(number);
}

Result<FieldValue> decode(const Json& value, FieldType type) {
  switch (type) {
    case FieldType::Int: {
      Result<long long> number =
          wholeNumber(value, type, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      if (!number) return Failure{number.error()};
      // The range passed to `wholeNumber` makes this narrowing lossless.
      return FieldValue(std::in_place_type<int>, static_cast<int>(*number));
    }
    case FieldType::Long: {
      Result<long long> number =
          wholeNumber(value, type, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
      if (!number) return Failure{number.error()};
      return FieldValue(std::in_place_type<long long>, *number);
    }
    case FieldType::Float: {
      if (!value.is_number()) return wrongKind(value, type);
      // Integers may be rounded here: 16777217 becomes 16777216, the nearest float. Unsigned comes
      // first for the same reason as in `wholeNumber`.
      if (value.is_number_unsigned()) return FieldValue(static_cast<float>(value.get<std::uint64_t>()));
      if (value.is_number_integer()) return FieldValue(static_cast<float>(value.get<std::int64_t>()));
      const double number = value.get<double>();
      // Tested before narrowing, since converting a double beyond the float range is undefined.
      if (!(std::fabs(number) < kFloatOverflow)) {
        return Failure{describeJson(value) + " is outside the range of " + aFieldOf(type)};
      }
      return FieldValue(static_cast<float>(number));
    }
    case FieldType::Double: {
      if (!value.is_number()) return wrongKind(value, type);
      if (value.is_number_unsigned()) return FieldValue(static_cast<double>(value.get<std::uint64_t>()));
      if (value.is_number_integer()) return FieldValue(static_cast<double>(value.get<std::int64_t>()));
      return FieldValue(value.get<double>());
    }
    case FieldType::Bool:
      if (!value.is_boolean()) return wrongKind(value, type);
      return FieldValue(value.get<bool>());
    case FieldType::String:
      if (!value.is_string()) return wrongKind(value, type);
      return FieldValue(value.get<std::string>());
    case FieldType::Vector2:
    case FieldType::Color:
    case FieldType::Other:
      break;  // never the type of a table's field
  }
  return wrongKind(value, type);
}

}  // namespace

const char* fieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Int:
      return "int";
    case FieldType::Long:
      return "long long";
    case FieldType::Float:
      return "float";
    case FieldType::Double:
      return "double";
    case FieldType::Bool:
      return "bool";
    case FieldType::String:
      return "string";
    case FieldType::Vector2:
      return "Vector2";
    case FieldType::Color:
      return "Color";
    case FieldType::Other:
      return "other";
  }
  return "unknown";
}

FieldType fieldTypeOf(const FieldValue& value) { return static_cast<FieldType>(value.index()); }

std::string fieldValueTypeName(const FieldValue& value) {
  // Gives the held type's own name, where the kind alone would just say "other".
  if (const AnyValue* other = std::get_if<AnyValue>(&value)) return other->typeName();
  return fieldTypeName(fieldTypeOf(value));
}

namespace detail {

// Compares each name with those before it, so a duplicate stops construction. Names are quoted
// once here, and `quotedNames_` stays parallel to `slots_`.
FieldLayout::FieldLayout(std::string ownerName, std::vector<Slot> slots)
    : ownerName_(std::move(ownerName)), slots_(std::move(slots)) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (slots_[i].name == slots_[j].name) {
        throw std::logic_error("FieldTable: " + ownerName_ + " lists the field '" + slots_[i].name + "' twice");
      }
    }
    quotedNames_.push_back(jsonString(slots_[i].name));
  }
}

// A linear scan with exact, case-sensitive comparison. Names are unique, so the first match is the
// only one.
std::optional<std::size_t> FieldLayout::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == name) return i;
  }
  return std::nullopt;
}

Failure FieldLayout::unknownField(std::string_view name) const {
  return Failure{ownerName_ + " has no field named '" + std::string(name) + "'"};
}

// Kinds must match exactly, with no conversion: an int given to a long long field fails. `index`
// must come from `indexOf`, as it is not checked.
Result<void> FieldLayout::checkType(std::size_t index, const FieldValue& value) const {
  const FieldType given = fieldTypeOf(value);
  if (given == slots_[index].type) return {};
  return Failure{"the field '" + slots_[index].name + "' of " + ownerName_ + " is " + fieldTypeName(slots_[index].type) +
                 ", not " + fieldValueTypeName(value)};
}

Failure FieldLayout::storeFailed(std::size_t index, const std::string& reason) const {
  return Failure{"the field '" + slots_[index].name + "' of " + ownerName_ + " cannot take the value: " + reason};
}

// A Score with level 1 and money 0 gives {"level":1,"money":0}. A table without fields gives {}.
std::string FieldLayout::toJson(const FieldReader& object) const {
  std::string text = "{";
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (i > 0) text += ',';
    text += quotedNames_[i];
    text += ':';
    const FieldValue value = object.get(i);
    const std::string& name = slots_[i].name;
    if (const int* number = std::get_if<int>(&value)) {
      text += fmt::format("{}", *number);
    } else if (const long long* wide = std::get_if<long long>(&value)) {
      text += fmt::format("{}", *wide);
    } else if (const bool* flag = std::get_if<bool>(&value)) {
      text += *flag ? "true" : "false";
    } else if (const std::string* string = std::get_if<std::string>(&value)) {
      if (!isValidUtf8(*string)) {
        Log::warning("[FieldTable::toJson] {0}.{1} is not valid UTF-8; its bad bytes are written as U+FFFD",
                     ownerName_, name);
      }
      text += jsonString(*string);
    } else {
      const float* single = std::get_if<float>(&value);
      // What remains must be a float or a double, as `std::get` throws for any other alternative.
      const double real = single ? static_cast<double>(*single) : std::get<double>(value);
      if (!std::isfinite(real)) {
        Log::warning("[FieldTable::toJson] {0}.{1} is {2}, which JSON cannot hold; it is written as null", ownerName_,
                     name, real);
        text += "null";
      } else {
        // A float keeps its own formatting: 0.1f widened to double would print as
        // 0.10000000149011612.
        text += single ? floatText(*single) : doubleText(real);
      }
    }
  }
  text += '}';
  return text;
}

Result<void> FieldLayout::overwriteFromJson(FieldWriter& object, std::string_view text) const {
  Json document;
  try {
    document = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    return Failure{ownerName_ + ": the text is not valid JSON: " + error.what()};
  }
  if (!document.is_object()) {
    return Failure{ownerName_ + ": the JSON text is " + jsonKindOf(document) + ", not an object"};
  }
  // Members come in the order of their names, not that of the text or the table. When a name is
  // repeated in the text, the parser keeps its last value.
  for (const auto& [member, value] : document.items()) {
    const std::optional<std::size_t> index = indexOf(member);
    if (!index) continue;
    Result<FieldValue> decoded = decode(value, slots_[*index].type);
    // The writer does not check the type, so it relies on `decode` returning the slot's own kind.
    // The setter can still refuse: 300 decodes as an int but does not fit an enum stored in an
    // unsigned char.
    Result<void> stored = decoded ? object.set(*index, *decoded) : Result<void>(Failure{decoded.error()});
    if (!stored) {
      Log::warning("[FieldTable::overwriteFromJson] {0}: the member '{1}' is skipped: {2}", ownerName_, member,
                   stored.error());
    }
  }
  // Succeeds even if members were skipped, so a caller learns of those only from the log.
  return {};
}

}  // namespace detail
}  // namespace platform
