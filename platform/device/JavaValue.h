#pragma once
// Values that cross the Java bridge, boxed: the argument and result kinds the game's Java calls
// use. The kinds are exact on purpose: Java picks an overload by them (vibrate(long) is not
// vibrate(int)), so a long must be made as a long.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// An opaque reference to a Java object (a class is an object too). 0 is Java's null. The bridge
/// that handed it out owns the reference until it is given back with `AndroidBridge::release`.
struct JavaObject {
  std::uint64_t id = 0;

  bool isNull() const { return id == 0; }
  bool operator==(const JavaObject& other) const = default;
};

enum class JavaType { Null, Bool, Int, Long, Float, Double, String, Object, LongArray, IntArray };

/// Java's name of the kind ("long", "int[]", "Object"), for messages.
const char* javaTypeName(JavaType type);

class JavaValue {
 public:
  /// Java's null (also what a void method returns).
  JavaValue() = default;

  static JavaValue ofBool(bool value) { return JavaValue(Storage(value)); }
  static JavaValue ofInt(std::int32_t value) { return JavaValue(Storage(value)); }
  static JavaValue ofLong(std::int64_t value) { return JavaValue(Storage(value)); }
  static JavaValue ofFloat(float value) { return JavaValue(Storage(value)); }
  static JavaValue ofDouble(double value) { return JavaValue(Storage(value)); }
  static JavaValue ofString(std::string value) { return JavaValue(Storage(std::move(value))); }
  /// A null reference becomes Java's null.
  static JavaValue ofObject(JavaObject value);
  static JavaValue ofLongArray(std::vector<std::int64_t> values);
  static JavaValue ofIntArray(std::vector<std::int32_t> values);

  JavaType type() const;
  bool isNull() const { return type() == JavaType::Null; }

  // Each accessor throws std::logic_error naming both kinds when the value is of another kind:
  // reading a long as an int is a fault in the caller, not something to convert silently.
  bool boolValue() const;
  std::int32_t intValue() const;
  std::int64_t longValue() const;
  float floatValue() const;
  double doubleValue() const;
  const std::string& stringValue() const;
  JavaObject objectValue() const;
  const std::vector<std::int64_t>& longArrayValue() const;
  const std::vector<std::int32_t>& intArrayValue() const;

  /// Java-like source text ("20L", "\"vibrator\"", "[0L, 25L]", "null"); an object shows as
  /// "object#<id>".
  std::string toString() const;

  bool operator==(const JavaValue& other) const = default;

 private:
  // The order matches JavaType.
  using Storage =
      std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                   JavaObject, std::vector<std::int64_t>, std::vector<std::int32_t>>;

  explicit JavaValue(Storage value) : value_(std::move(value)) {}
  template <typename T>
  const T& expect(JavaType wanted) const;

  Storage value_;
};

}  // namespace platform
