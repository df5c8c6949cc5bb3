#pragma once
// Words for JSON values in messages, shared by every reader of data files, so a designer or a
// player sees the same phrasing for the same fault wherever it is found.

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

/// Doubles from here on round to infinity as floats: the largest float plus half a step.
inline constexpr double kFloatOverflow = (2.0 - 0x1p-24) * 0x1p127;

/// "null", "a boolean", "a number", "a string", "an array" or "an object".
std::string jsonKindOf(const nlohmann::json& value);
/// The value as compact JSON, cut short for a message.
std::string describeJson(const nlohmann::json& value);

}  // namespace platform
