/*
 * Finds the selected sky preset and lists the configuration's members for access by name, with
 * plain values in the field table and members that need their own JSON code in the composite list.
 */
#include "game/flow/ConfigSO.h"

std::optional<SkyboxInfo> ConfigSO::bringSkyboxInfo() const {
  for (const SkyboxInfo& info : skyboxInfos) {
    // The caller gets a copy, so changing it leaves the preset list alone.
    if (info.type == skyboxType) return info;
  }
  return std::nullopt;
}

const platform::FieldTable<ConfigSO>& ConfigSO::fields() {
  static const platform::FieldTable<ConfigSO> table{
      platform::field("type", &ConfigSO::type),
      platform::field("skyboxType", &ConfigSO::skyboxType),
      platform::field("followCameraType", &ConfigSO::followCameraType),
      platform::field("accelerator", &ConfigSO::accelerator),
  };
  return table;
}

const std::vector<DataMember<ConfigSO>>& ConfigSO::compositeMembers() {
  static const std::vector<DataMember<ConfigSO>> members = {
      dataMember("skyboxInfos", &ConfigSO::skyboxInfos),
      dataMember("holdTimeRange", &ConfigSO::holdTimeRange),
  };
  return members;
}
