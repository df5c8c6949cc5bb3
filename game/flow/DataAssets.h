#pragma once
// Loads authored data objects from their JSON files under the asset folder ("data/Config.json")
// through the same field tables the save files use. Authored content is held to a stricter rule
// than a save file: every member must name a field of the object and fit it, so a typo shows at
// start instead of leaving a default in place. Any problem raises Orvel::ConfigurationError with a
// message that names the file, and the member where one is at fault.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/flow/DataJson.h"
#include "platform/storage/FieldTable.h"
#include "platform/storage/Result.h"
#include "platform/storage/TextAssets.h"

class DataAssets {
 public:
  explicit DataAssets(platform::TextAssets assets) : assets_(std::move(assets)) {}

  /// Overwrites `object` with the asset `name`: the members of `T::fields()` and, when T has
  /// them, of `T::compositeMembers()`.
  template <typename T>
  void load(std::string_view name, T& object) const;

  /// The member `member` of the asset `name`, which must be an array of names (non-empty strings)
  /// and the object's only member: an authored list of other assets.
  std::vector<std::string> loadNames(std::string_view name, std::string_view member) const;

  const platform::TextAssets& assets() const { return assets_; }

 private:
  struct FieldSlot {
    std::string name;
    platform::FieldType type;
  };
  struct CompositeSlot {
    std::string name;
    std::function<platform::Result<void>(const nlohmann::json&)> read;
  };

  /// The asset's text once every member has been checked against `fields` and every composite
  /// member read through `composites`.
  std::string readChecked(std::string_view name, const std::string& typeName, const std::vector<FieldSlot>& fields,
                          const std::vector<CompositeSlot>& composites) const;

  platform::TextAssets assets_;
};

template <typename T>
void DataAssets::load(std::string_view name, T& object) const {
  std::vector<FieldSlot> fields;
  for (const platform::Field<T>& each : T::fields().fields()) fields.push_back({each.name(), each.type()});
  std::vector<CompositeSlot> composites;
  if constexpr (requires { T::compositeMembers(); }) {
    for (const DataMember<T>& member : T::compositeMembers()) {
      composites.push_back(
          {member.name, [&object, read = member.read](const nlohmann::json& value) { return read(object, value); }});
    }
  }
  const std::string text = readChecked(name, object.typeName(), fields, composites);
  // Every member was checked to fit, so the table stores them all without a warning.
  (void)T::fields().overwriteFromJson(object, text);
}
