#pragma once
// A copy of a value of any type that can be copied and compared: how a field whose type has no
// alternative of its own in FieldValue (a list of records) is read and written by name.
//
//   platform::AnyValue value(std::vector<SkyboxInfo>{...});
//   const auto* infos = value.get<std::vector<SkyboxInfo>>();   // null for another type

#include <any>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/core/TypeName.h"

namespace platform {

class AnyValue {
 public:
  template <typename T>
  explicit AnyValue(T value) : value_(std::move(value)), equal_(&equalAs<T>) {}

  /// The value when it is of type T exactly, otherwise null.
  template <typename T>
  const T* get() const {
    return std::any_cast<T>(&value_);
  }
  const std::type_info& type() const { return value_.type(); }
  /// The name of the held type for messages, without namespaces.
  std::string typeName() const { return shortTypeName(value_.type()); }

  /// Equal when both hold the same type and the values compare equal.
  bool operator==(const AnyValue& other) const { return type() == other.type() && equal_(value_, other.value_); }
  bool operator!=(const AnyValue& other) const { return !(*this == other); }

 private:
  template <typename T>
  static bool equalAs(const std::any& one, const std::any& other) {
    return *std::any_cast<T>(&one) == *std::any_cast<T>(&other);
  }

  std::any value_;
  bool (*equal_)(const std::any&, const std::any&);
};

}  // namespace platform
