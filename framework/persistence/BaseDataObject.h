#pragma once
// Base of the data objects: named data assets that live for the whole run (tuning tables, levels,
// the game state, the player's saved record). A data object lists its public fields once in a
// `platform::FieldTable`; reading and writing fields by name, the JSON text of the save files and
// the loading of authored assets all go through that table.
//
//   class RocketSO : public Orvel::BaseDataObject {
//    public:
//     float maxSpeed = 100.0f;
//     float heatDecreaseFactor = 2.0f;
//
//     std::string typeName() const override { return "RocketSO"; }
//     static const platform::FieldTable<RocketSO>& fields() {
//       static const platform::FieldTable<RocketSO> table{
//           platform::field("maxSpeed", &RocketSO::maxSpeed),
//           platform::field("heatDecreaseFactor", &RocketSO::heatDecreaseFactor),
//       };
//       return table;
//     }
//
//    protected:
//     const Orvel::DataFields& dataFields() const override { return Orvel::dataFieldsOf<RocketSO>(); }
//   };
//
// A derived class starts its table with its base's (`FieldTable<DataSO> table{BaseDataSO::fields(),
// {...}}`) and overrides `dataFields` again: the base's fields come first, in the JSON text too.
//
//   Life cycle     load, save, reset (overridable; the base does nothing)
//   Identity       typeName
//   By name        operator[], setField, hasField, fieldNames
//   JSON           toJson, overwriteFromJson

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/storage/FieldTable.h"
#include "platform/storage/Result.h"

namespace Orvel {

class BaseDataObject;

/// The field table of one data-object class, reachable through the base without knowing the class.
/// Made by `dataFieldsOf<T>()`; only BaseDataObject calls it, always with an object of that class.
class DataFields {
 public:
  virtual ~DataFields() = default;

  virtual std::vector<std::string> names() const = 0;
  virtual platform::Result<platform::FieldValue> get(const BaseDataObject& object, std::string_view name) const = 0;
  virtual platform::Result<void> set(BaseDataObject& object, std::string_view name,
                                     const platform::FieldValue& value) const = 0;
  virtual std::string toJson(const BaseDataObject& object) const = 0;
  virtual platform::Result<void> overwriteFromJson(BaseDataObject& object, std::string_view text) const = 0;
};

namespace detail {

template <typename T>
class TypedDataFields final : public DataFields {
 public:
  explicit TypedDataFields(const platform::FieldTable<T>& table) : table_(table) {}

  std::vector<std::string> names() const override {
    std::vector<std::string> all;
    for (const auto& each : table_.fields()) all.push_back(each.name());
    return all;
  }
  platform::Result<platform::FieldValue> get(const BaseDataObject& object, std::string_view name) const override {
    return table_.get(static_cast<const T&>(object), name);
  }
  platform::Result<void> set(BaseDataObject& object, std::string_view name,
                             const platform::FieldValue& value) const override {
    return table_.set(static_cast<T&>(object), name, value);
  }
  std::string toJson(const BaseDataObject& object) const override {
    return table_.toJson(static_cast<const T&>(object));
  }
  platform::Result<void> overwriteFromJson(BaseDataObject& object, std::string_view text) const override {
    return table_.overwriteFromJson(static_cast<T&>(object), text);
  }

 private:
  const platform::FieldTable<T>& table_;
};

}  // namespace detail

/// The view of `T::fields()` that T's `dataFields` override returns.
template <typename T>
const DataFields& dataFieldsOf() {
  static const detail::TypedDataFields<T> view(T::fields());
  return view;
}

class BaseDataObject : public platform::Object {
 public:
  BaseDataObject() = default;
  ~BaseDataObject() override = default;

  // Life cycle ---------------------------------------------------------------------------------

  virtual void load() {}
  virtual void save() {}
  /// Puts the fields back to the values of a fresh game; the base has none.
  virtual void reset() {}

  // Identity -----------------------------------------------------------------------------------

  /// The class's full name, namespace-qualified when it has a namespace ("DataSO",
  /// "Orvel::BaseDataSO"). Save file names are made of it without the namespace ("BaseDataSO_0.sdata"),
  /// so it is declared by each class and must not change once players have saves.
  virtual std::string typeName() const = 0;

  // By name ------------------------------------------------------------------------------------
  // Every declared public field is reachable: those of the field table, and those a class keeps
  // beside it (ranges, colours, lists of records) through a DataFields of its own. A name that is
  // not one of them is a programming error and raises ConfigurationError, as does a value of
  // another type than the field's.

  /// The current value of the field, `std::get<int>(record["version"])`.
  platform::FieldValue operator[](std::string_view fieldName) const;
  void setField(std::string_view fieldName, const platform::FieldValue& value);
  bool hasField(std::string_view fieldName) const;
  /// In the order of the JSON text: the table's in declaration order, the base's first, then the
  /// fields kept beside the table.
  std::vector<std::string> fieldNames() const;

  // JSON ---------------------------------------------------------------------------------------

  /// One object without whitespace, one member per field in declaration order (see FieldTable).
  virtual std::string toJson() const;
  /// Overwrites the fields whose names appear as members; a member that does not fit its field is
  /// skipped with a warning naming it. Fails, changing nothing, when the text is not a JSON object.
  virtual platform::Result<void> overwriteFromJson(std::string_view json);

 protected:
  /// The class's field table. Every class that declares fields of its own overrides this with
  /// `return Orvel::dataFieldsOf<ThisClass>();`; the base's table is empty.
  virtual const DataFields& dataFields() const;
};

}  // namespace Orvel
