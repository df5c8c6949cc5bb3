#pragma once
// The fields of a game data object whose public fields are not all of a field table's types: the
// table `T::fields()` and the members `T::compositeMembers()` (ranges, colours, lists of records)
// seen as one. Every public field is then reached by name, and the JSON text is DataJson's:
//
//   protected:
//    const Orvel::DataFields& dataFields() const override { return dataObjectFieldsOf<ConfigSO>(); }

#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/BaseDataObject.h"
#include "game/flow/DataJson.h"
#include "platform/storage/FieldTable.h"
#include "platform/storage/Result.h"

template <typename T>
class DataObjectFields final : public Orvel::DataFields {
 public:
  /// The table's fields, then the composite members: the order of the JSON text.
  std::vector<std::string> names() const override {
    std::vector<std::string> all;
    for (const platform::Field<T>& each : T::fields().fields()) all.push_back(each.name());
    for (const DataMember<T>& member : T::compositeMembers()) all.push_back(member.name);
    return all;
  }

  platform::Result<platform::FieldValue> get(const Orvel::BaseDataObject& object,
                                             std::string_view name) const override {
    if (const DataMember<T>* member = find(name)) return member->get(static_cast<const T&>(object));
    return T::fields().get(static_cast<const T&>(object), name);
  }

  platform::Result<void> set(Orvel::BaseDataObject& object, std::string_view name,
                             const platform::FieldValue& value) const override {
    if (const DataMember<T>* member = find(name)) return member->set(static_cast<T&>(object), value);
    return T::fields().set(static_cast<T&>(object), name, value);
  }

  std::string toJson(const Orvel::BaseDataObject& object) const override {
    return DataJson::toJson(static_cast<const T&>(object));
  }

  platform::Result<void> overwriteFromJson(Orvel::BaseDataObject& object, std::string_view text) const override {
    return DataJson::overwriteFromJson(static_cast<T&>(object), text);
  }

 private:
  static const DataMember<T>* find(std::string_view name) {
    for (const DataMember<T>& member : T::compositeMembers()) {
      if (member.name == name) return &member;
    }
    return nullptr;
  }
};

/// The view that T's `dataFields` override returns.
template <typename T>
const Orvel::DataFields& dataObjectFieldsOf() {
  static const DataObjectFields<T> fields;
  return fields;
}
