/*
 * Reaches fields by name and as JSON without knowing the concrete class: each call goes through
 * the virtual dataFields() to the table of the object's own class. A class that overrides nothing
 * gets the shared NoFields table, which refuses every name and writes "{}". Lookups that fail by
 * name become a ConfigurationError, while a failed JSON read is returned to the caller.
 */
#include "framework/persistence/BaseDataObject.h"

#include "framework/core/ConfigurationError.h"

namespace Orvel {
namespace {

// What an object without fields reads JSON into: the text must still be a JSON object.
struct NoFieldsRecord {};

class NoFields final : public DataFields {
 public:
  std::vector<std::string> names() const override { return {}; }
  platform::Result<platform::FieldValue> get(const BaseDataObject& object, std::string_view name) const override {
    return platform::Failure{object.typeName() + " has no field named '" + std::string(name) + "'"};
  }
  platform::Result<void> set(BaseDataObject& object, std::string_view name,
                             const platform::FieldValue&) const override {
    return platform::Failure{object.typeName() + " has no field named '" + std::string(name) + "'"};
  }
  std::string toJson(const BaseDataObject&) const override { return "{}"; }
  platform::Result<void> overwriteFromJson(BaseDataObject& object, std::string_view text) const override {
    // The parse runs even though there is nothing to fill, so malformed text still fails. It reads
    // into a throwaway record, and the object is untouched.
    static const platform::FieldTable<NoFieldsRecord> empty{std::initializer_list<platform::Field<NoFieldsRecord>>{}};
    NoFieldsRecord record;
    platform::Result<void> read = empty.overwriteFromJson(record, text);
    if (!read) return platform::Failure{object.typeName() + ": " + read.error()};
    return {};
  }
};

}  // namespace

platform::FieldValue BaseDataObject::operator[](std::string_view fieldName) const {
  platform::Result<platform::FieldValue> value = dataFields().get(*this, fieldName);
  if (!value) throw ConfigurationError("[BaseDataObject::operator[]] " + value.error());
  return *value;
}

void BaseDataObject::setField(std::string_view fieldName, const platform::FieldValue& value) {
  platform::Result<void> stored = dataFields().set(*this, fieldName, value);
  if (!stored) throw ConfigurationError("[BaseDataObject::setField] " + stored.error());
}

bool BaseDataObject::hasField(std::string_view fieldName) const {
  // Compares names exactly, without asking for a value, so an unknown name gives false where
  // operator[] would throw.
  for (const std::string& name : dataFields().names()) {
    if (name == fieldName) return true;
  }
  return false;
}

std::vector<std::string> BaseDataObject::fieldNames() const { return dataFields().names(); }

std::string BaseDataObject::toJson() const { return dataFields().toJson(*this); }

platform::Result<void> BaseDataObject::overwriteFromJson(std::string_view json) {
  return dataFields().overwriteFromJson(*this, json);
}

const DataFields& BaseDataObject::dataFields() const {
  // One stateless instance serves every object, since the object is passed into each call.
  static const NoFields none;
  return none;
}

}  // namespace Orvel
