#include "platform/storage/JsonWords.h"

namespace platform {

namespace {
// JSON values quoted in messages are cut to this many bytes.
constexpr std::size_t kQuotedValueLength = 40;
}  // namespace

std::string jsonKindOf(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "an array";
  return "an object";
}

std::string describeJson(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kQuotedValueLength) text = text.substr(0, kQuotedValueLength) + "...";
  return text;
}

}  // namespace platform
