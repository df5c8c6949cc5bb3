/*
 * Holds one Java value of any supported type in a variant and gives it back only as the type it
 * was stored as. The type is not kept separately but read from the variant's index, and the
 * getters share expect(), which does the check. toString() picks its format by that same type and
 * reads through the getters.
 */
#include "platform/device/JavaValue.h"

#include <fmt/format.h>

#include <stdexcept>

namespace platform {
namespace {

// The suffix follows each element, not the list: 1 and 2 with "L" give "[1L, 2L]", and an empty
// vector gives "[]".
template <typename T>
std::string arrayText(const std::vector<T>& values, const char* suffix) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ", ";
    text += fmt::format("{}{}", values[i], suffix);
  }
  return text + "]";
}

}  // namespace

const char* javaTypeName(JavaType type) {
  switch (type) {
    case JavaType::Null:
      return "null";
    case JavaType::Bool:
      return "boolean";
    case JavaType::Int:
      return "int";
    case JavaType::Long:
      return "long";
    case JavaType::Float:
      return "float";
    case JavaType::Double:
      return "double";
    case JavaType::String:
      return "String";
    case JavaType::Object:
      return "Object";
    case JavaType::LongArray:
      return "long[]";
    case JavaType::IntArray:
      return "int[]";
  }
  return "unknown";
}

// A null reference is stored as the Null type, so an Object value always holds a real reference,
// and objectValue() throws on a value made from null.
JavaValue JavaValue::ofObject(JavaObject value) {
  return value.isNull() ? JavaValue() : JavaValue(Storage(value));
}

JavaValue JavaValue::ofLongArray(std::vector<std::int64_t> values) {
  return JavaValue(Storage(std::move(values)));
}

JavaValue JavaValue::ofIntArray(std::vector<std::int32_t> values) {
  return JavaValue(Storage(std::move(values)));
}

// The cast relies on JavaType listing its values in the same order as the alternatives of Storage;
// changing one order without the other would give wrong types.
JavaType JavaValue::type() const { return static_cast<JavaType>(value_.index()); }

template <typename T>
const T& JavaValue::expect(JavaType wanted) const {
  // There is no widening: an Int read through longValue() throws, with "read as long but holds
  // int" in the message.
  if (const T* held = std::get_if<T>(&value_)) return *held;
  throw std::logic_error(fmt::format("JavaValue: read as {} but holds {}", javaTypeName(wanted),
                                     javaTypeName(type())));
}

bool JavaValue::boolValue() const { return expect<bool>(JavaType::Bool); }
std::int32_t JavaValue::intValue() const { return expect<std::int32_t>(JavaType::Int); }
std::int64_t JavaValue::longValue() const { return expect<std::int64_t>(JavaType::Long); }
float JavaValue::floatValue() const { return expect<float>(JavaType::Float); }
double JavaValue::doubleValue() const { return expect<double>(JavaType::Double); }
const std::string& JavaValue::stringValue() const { return expect<std::string>(JavaType::String); }
JavaObject JavaValue::objectValue() const { return expect<JavaObject>(JavaType::Object); }
const std::vector<std::int64_t>& JavaValue::longArrayValue() const {
  return expect<std::vector<std::int64_t>>(JavaType::LongArray);
}
const std::vector<std::int32_t>& JavaValue::intArrayValue() const {
  return expect<std::vector<std::int32_t>>(JavaType::IntArray);
}

// Suffixes and quotes keep types apart in the text: the int 5 gives "5", the long 5 gives "5L" and
// the string 5 appears in double quotes.
std::string JavaValue::toString() const {
  switch (type()) {
    case JavaType::Null:
      return "null";
    case JavaType::Bool:
      return boolValue() ? "true" : "false";
    case JavaType::Int:
      return fmt::format("{}", intValue());
    case JavaType::Long:
      return fmt::format("{}L", longValue());
    case JavaType::Float:
      return fmt::format("{}f", floatValue());
    case JavaType::Double:
      return fmt::format("{}", doubleValue());
    case JavaType::String:
      return fmt::format("\"{}\"", stringValue());
    case JavaType::Object:
      return fmt::format("object#{}", objectValue().id);
    case JavaType::LongArray:
      return arrayText(longArrayValue(), "L");
    case JavaType::IntArray:
      return arrayText(intArrayValue(), "");
  }
  return "unknown";
}

}  // namespace platform
