/*
 * Reads authored JSON files and checks them strictly before their values are used. `load` lists
 * the members an object accepts and passes them to `readChecked`, which parses the file, tests
 * each member and returns the text for the field table to apply. `loadNames` is a separate path
 * for files that hold just a list of names. Both go through `readDocument`, and all problems end
 * in `fail`, which throws, so code after a check can rely on it.
 */
#include "game/flow/DataAssets.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/core/ConfigurationError.h"
#include "platform/storage/JsonWords.h"

namespace {

using Json = nlohmann::json;
using platform::jsonKindOf;
using platform::kFloatOverflow;

// Being `[[noreturn]]` lets callers go straight on after a failed check, and lets `readDocument`
// end in its catch block without a return value.
[[noreturn]] void fail(std::string_view name, const std::string& problem) {
  throw Orvel::ConfigurationError("[DataAssets::load] " + std::string(name) + ": " + problem);
}

/// Whether the table would store `value` in a field of `type` as it stands. Authored integers
/// are written as integers: "5.0" in an integer field is a slip, not a number to round.
bool fits(const Json& value, platform::FieldType type) {
  switch (type) {
    case platform::FieldType::Int:
      // Unsigned values are tested first, in their own type. Read as a signed 64-bit number,
      // 18446744073709551615 would turn into -1 and pass the range check.
      if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
      return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
             value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    case platform::FieldType::Long:
      if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
      }
      // The parser stores whole numbers from zero up as unsigned, so what is left here is negative
      // and already fits 64 bits.
      return value.is_number_integer();
    case platform::FieldType::Float:
      // The size is compared as a double, before any narrowing to float. Whole numbers are welcome
      // here: 5 fits a float field, though 5.0 doesn't fit an integer one.
      return value.is_number() && std::fabs(value.get<double>()) < kFloatOverflow;
    case platform::FieldType::Double:
      return value.is_number();
    case platform::FieldType::Bool:
      return value.is_boolean();
    case platform::FieldType::String:
      return value.is_string();
    case platform::FieldType::Vector2:
    case platform::FieldType::Color:
    case platform::FieldType::Other:
      break;  // never the type of a table's field
  }
  return false;
}

std::string aFieldOf(platform::FieldType type) {
  return std::string(type == platform::FieldType::Int ? "an " : "a ") + platform::fieldTypeName(type) + " field";
}

/// The asset's text as a JSON document; a missing file or text that is not JSON fails.
Json readDocument(const platform::TextAssets& assets, std::string_view name, std::string& text) {
  platform::Result<std::string> read = assets.read(name);
  if (!read) fail(name, read.error());
  // The raw text is handed out as well as the parsed document, because the field table later reads
  // the values from the text.
  text = std::move(*read);
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    fail(name, std::string("the file is not valid JSON: ") + error.what());
  }
}

}  // namespace

// Members missing from the file are not an error; the object keeps the values it had. Composite
// members are written to the object during this pass, while plain fields wait until `load` gives
// the returned text to the table.
std::string DataAssets::readChecked(std::string_view name, const std::string& typeName,
                                    const std::vector<FieldSlot>& fields,
                                    const std::vector<CompositeSlot>& composites) const {
  std::string text;
  const Json document = readDocument(assets_, name, text);
  if (!document.is_object()) fail(name, "the file holds " + jsonKindOf(document) + ", not a JSON object");

  // The JSON library keeps members sorted by name, so with several mistakes the one reported is
  // the first by name, not by place in the file.
  for (const auto& item : document.items()) {
    const std::string& member = item.key();
    bool known = false;
    for (const FieldSlot& field : fields) {
      if (field.name != member) continue;
      known = true;
      if (!fits(item.value(), field.type)) {
        // The offending value is quoted on one line; the replace handler keeps `dump` from
        // throwing on bytes that are not valid UTF-8.
        fail(name, "the member '" + member + "' does not fit " + aFieldOf(field.type) + " of " + typeName + ": " +
                       jsonKindOf(item.value()) + " " + item.value().dump(-1, ' ', false, Json::error_handler_t::replace));
      }
    }
    for (const CompositeSlot& composite : composites) {
      if (composite.name != member) continue;
      known = true;
      if (platform::Result<void> read = composite.read(item.value()); !read) {
        fail(name, "the member '" + member + "' of " + typeName + " is not valid: " + read.error());
      }
    }
    if (!known) fail(name, typeName + " has no field named '" + member + "'");
  }
  return text;
}

std::vector<std::string> DataAssets::loadNames(std::string_view name, std::string_view member) const {
  std::string text;
  const Json document = readDocument(assets_, name, text);
  const std::string quoted = "'" + std::string(member) + "'";
  // One member in total plus the expected one present means there is nothing else in the object.
  if (!document.is_object() || document.size() != 1 || !document.contains(std::string(member))) {
    fail(name, "the file must hold a JSON object whose only member is " + quoted);
  }
  const Json& list = document.at(std::string(member));
  if (!list.is_array()) fail(name, "the member " + quoted + " must be an array of names, not " + jsonKindOf(list));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The type test must come first, since `get` throws the library's own exception for a value
    // that isn't a string. Entries count from 0 in the message, and an empty array gives an empty
    // list.
    if (!list[i].is_string() || list[i].get<std::string>().empty()) {
      fail(name, "entry " + std::to_string(i) + " of " + quoted + " must be a non-empty name, not " + list[i].dump());
    }
    names.push_back(list[i].get<std::string>());
  }
  return names;
}
