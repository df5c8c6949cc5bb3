#pragma once
// JSON of the values data objects hold beyond what a field table can (colours, ranges, lists of
// records), and the members of a data object's JSON text made of them. Numbers are written as the
// field tables write them: floats in the shortest form that reads back to the same value.
//
//   colour   {"r":1,"g":0.5,"b":0,"a":1}
//   range    {"x":1,"y":4}                  x the lower bound, y the upper
//   record   {"name":"Rocket 1","template":"Rocket1","type":0}, every member present
//   list     [record, ...]
//
// A value is read whole or not at all: every member present, no others, each of its type.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/flow/RocketEntityData.h"
#include "game/flow/SkyboxInfo.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/storage/FieldTable.h"
#include "platform/storage/Result.h"

/// A member of a data object's JSON text that its field table cannot hold; made by `dataMember`.
template <typename T>
struct DataMember {
  std::string name;
  std::function<std::string(const T& object)> write;
  /// Stores the value whole, or fails saying why and changes nothing.
  std::function<platform::Result<void>(T& object, const nlohmann::json& value)> read;
  /// The value by name: a Vector2 or a Color as itself, anything else as an AnyValue of its type.
  std::function<platform::FieldValue(const T& object)> get;
  /// Stores a value of the member's type; fails, changing nothing, for any other.
  std::function<platform::Result<void>(T& object, const platform::FieldValue& value)> set;
};

/// The data member `field` of T, named `name` in the JSON text and by-name access; of any type
/// DataJson writes and reads (a range, a colour, a list of records).
template <typename T, typename Value>
DataMember<T> dataMember(std::string name, Value T::*field);

class DataJson {
 public:
  DataJson() = delete;

  // Values -------------------------------------------------------------------------------------

  /// A float that is not a finite number has no JSON form and is written as null.
  static std::string write(float value);
  static std::string write(platform::Vector2 range);
  static std::string write(const platform::Color& color);
  static std::string write(const SkyboxInfo& info);
  static std::string write(const RocketEntityData& entry);
  template <typename Record>
  static std::string write(const std::vector<Record>& list);

  static platform::Result<void> read(const nlohmann::json& value, platform::Vector2& range);
  static platform::Result<void> read(const nlohmann::json& value, platform::Color& color);
  static platform::Result<void> read(const nlohmann::json& value, std::vector<SkyboxInfo>& list);
  static platform::Result<void> read(const nlohmann::json& value, std::vector<RocketEntityData>& list);

  // Whole data objects -------------------------------------------------------------------------
  // For a class T with `T::fields()` (its field table) and `T::compositeMembers()`: the text has
  // the table's members first, then the composite ones.

  template <typename T>
  static std::string toJson(const T& object) {
    return appendMembers(T::fields().toJson(object), object, T::compositeMembers());
  }

  /// As a field table reads: only members present are overwritten, and one that does not fit is
  /// skipped with a warning naming it. Fails, changing nothing, for a text that is not an object.
  template <typename T>
  static platform::Result<void> overwriteFromJson(T& object, std::string_view text) {
    if (platform::Result<void> read = T::fields().overwriteFromJson(object, text); !read) return read;
    for (const std::string& problem : readMembers(object, text, T::compositeMembers())) {
      platform::Log::warning("[{0}::overwriteFromJson] {1}", object.typeName(), problem);
    }
    return {};
  }

  // Members of a data object -------------------------------------------------------------------

  /// A field table's JSON text with `members` appended after its own members, in order.
  template <typename T>
  static std::string appendMembers(std::string fieldsJson, const T& object, const std::vector<DataMember<T>>& members);

  /// Reads the members of `members` that `text` holds into `object`. A value that does not fit
  /// leaves its member as it was; the result has one line per such member, naming it.
  template <typename T>
  static std::vector<std::string> readMembers(T& object, std::string_view text,
                                              const std::vector<DataMember<T>>& members);

  /// Calls `visit` with each member of a JSON object text; fails, visiting nothing, for a text
  /// that is not a JSON object.
  static platform::Result<void> forEachMember(
      std::string_view text, const std::function<void(const std::string& name, const nlohmann::json& value)>& visit);

  /// The JSON string of a name, with its quotes.
  static std::string quote(std::string_view text);
};

template <typename Record>
std::string DataJson::write(const std::vector<Record>& list) {
  std::string text = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += ',';
    text += write(list[i]);
  }
  return text + ']';
}

template <typename T>
std::string DataJson::appendMembers(std::string fieldsJson, const T& object,
                                    const std::vector<DataMember<T>>& members) {
  if (members.empty()) return fieldsJson;
  fieldsJson.pop_back();  // the closing brace
  bool first = fieldsJson.size() == 1;
  for (const DataMember<T>& member : members) {
    if (!first) fieldsJson += ',';
    first = false;
    fieldsJson += quote(member.name);
    fieldsJson += ':';
    fieldsJson += member.write(object);
  }
  return fieldsJson + '}';
}

template <typename T>
std::vector<std::string> DataJson::readMembers(T& object, std::string_view text,
                                               const std::vector<DataMember<T>>& members) {
  std::vector<std::string> problems;
  const platform::Result<void> read = forEachMember(text, [&](const std::string& name, const nlohmann::json& value) {
    for (const DataMember<T>& member : members) {
      if (name != member.name) continue;
      if (platform::Result<void> stored = member.read(object, value); !stored) {
        problems.push_back("the member '" + name + "' is skipped: " + stored.error());
      }
    }
  });
  if (!read) problems.push_back(read.error());
  return problems;
}

namespace data_json_detail {

template <typename Value>
inline constexpr bool heldAsItself = std::is_same_v<Value, platform::Vector2> || std::is_same_v<Value, platform::Color>;

/// How a member's type reads in messages: "Vector2", "Color", "list of SkyboxInfo".
template <typename Value>
std::string describe() {
  if constexpr (heldAsItself<Value>) {
    return platform::fieldTypeName(std::is_same_v<Value, platform::Vector2> ? platform::FieldType::Vector2
                                                                            : platform::FieldType::Color);
  } else {
    return "list of " + platform::shortTypeName<typename Value::value_type>();
  }
}

}  // namespace data_json_detail

template <typename T, typename Value>
DataMember<T> dataMember(std::string name, Value T::*field) {
  using data_json_detail::heldAsItself;
  auto set = [field, name](T& object, const platform::FieldValue& value) -> platform::Result<void> {
    const Value* given = nullptr;
    if constexpr (heldAsItself<Value>) {
      given = std::get_if<Value>(&value);
    } else if (const platform::AnyValue* other = std::get_if<platform::AnyValue>(&value)) {
      given = other->get<Value>();
    }
    if (!given) {
      return platform::Failure{"the field '" + name + "' of " + object.typeName() + " is " +
                               data_json_detail::describe<Value>() + ", not " + platform::fieldValueTypeName(value)};
    }
    object.*field = *given;
    return {};
  };
  return DataMember<T>{
      name,
      [field](const T& object) { return DataJson::write(object.*field); },
      [field](T& object, const nlohmann::json& value) { return DataJson::read(value, object.*field); },
      [field](const T& object) {
        if constexpr (heldAsItself<Value>) {
          return platform::FieldValue(object.*field);
        } else {
          return platform::FieldValue(platform::AnyValue(object.*field));
        }
      },
      std::move(set),
  };
}
