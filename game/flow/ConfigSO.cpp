#include "game/flow/ConfigSO.h"

std::optional<SkyboxInfo> ConfigSO::bringSkyboxInfo() const {
  for (const SkyboxInfo& info : skyboxInfos) {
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
      {"skyboxInfos", [](const ConfigSO& config) { return DataJson::write(config.skyboxInfos); },
       [](ConfigSO& config, const nlohmann::json& value) { return DataJson::read(value, config.skyboxInfos); }},
      {"holdTimeRange", [](const ConfigSO& config) { return DataJson::write(config.holdTimeRange); },
       [](ConfigSO& config, const nlohmann::json& value) { return DataJson::read(value, config.holdTimeRange); }},
  };
  return members;
}
