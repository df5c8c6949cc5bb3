#include "framework/persistence/BaseMigration.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "framework/core/ConfigurationError.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

std::string BaseMigration::migration(const std::string& json, const std::string& fileName) {
  (void)json;
  throw ConfigurationError("[BaseMigration::migration] " + className() + " does not implement the migration of " +
                           fileName + " (not implemented)");
}

std::optional<int> BaseMigration::orderNumber() const {
  const platform::Result<int> number = versionNumberOf(className());
  if (!number) return std::nullopt;
  return *number;
}

bool BaseMigration::operator<(const BaseMigration& other) const {
  const std::optional<int> mine = orderNumber();
  const std::optional<int> theirs = other.orderNumber();
  // Both sides are checked before the comparison, and when both lack a number the message names
  // this step.
  if (!mine || !theirs) {
    throw ConfigurationError("[BaseMigration::CompareTo] " + (!mine ? className() : other.className()) +
                             " has no version number to be ordered by");
  }
  return *mine < *theirs;
}

std::string BaseMigration::toString() const { return sceneObject().name(); }

double BaseMigration::ToDouble(const platform::FieldValue& value) {
  // get_if matches the exact stored type, so a bool isn't taken for an int and falls through to
  // the throw.
  if (const int* number = std::get_if<int>(&value)) return *number;
  if (const long long* wide = std::get_if<long long>(&value)) return static_cast<double>(*wide);
  if (const float* single = std::get_if<float>(&value)) return *single;
  if (const double* real = std::get_if<double>(&value)) return *real;
  throw ConfigurationError("[BaseMigration::ToDouble] a " + platform::fieldValueTypeName(value) + " is not a number");
}

platform::Result<int> BaseMigration::versionNumberOf(const std::string& name) {
  std::string rest;
  for (char c : name) {
    if (c != 'V') rest += c;
  }
  // Built up front because two exits below share it: nothing left to read ("V" leaves an empty
  // rest) and a character that isn't a digit ("v101" keeps its "v").
  const platform::Failure notANumber{"the name '" + name + "' leaves '" + rest +
                                     "' after removing every 'V', which is not a decimal integer"};
  std::size_t i = 0;
  const bool negative = !rest.empty() && rest[0] == '-';
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) ++i;
  if (i == rest.size()) return notANumber;
  std::int64_t value = 0;
  for (; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return notANumber;
    value = value * 10 + (rest[i] - '0');
    // The bound is one above the int maximum, so that -2147483648 can still be read. Checking
    // after each digit also keeps the 64-bit value from overflowing on a long name.
    if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1) {
      return platform::Failure{"the version number of '" + name + "' is beyond 32 bits"};
    }
  }
  if (negative) value = -value;
  // Catches the one value the loop lets through without a minus sign, 2147483648.
  if (value > std::numeric_limits<int>::max()) {
    return platform::Failure{"the version number of '" + name + "' is beyond 32 bits"};
  }
  return static_cast<int>(value);
}

}  // namespace Orvel
