#pragma once
// The game configuration: the rocket the player flies, the base numbers of the economy's flight
// formulas, and the sky presets.

#include <optional>
#include <string>
#include <vector>

#include "framework/persistence/BaseDataObject.h"
#include "game/flow/DataJson.h"
#include "game/flow/DataObjectFields.h"
#include "game/flow/FollowCameraType.h"
#include "game/flow/RocketType.h"
#include "game/flow/SkyboxInfo.h"
#include "game/flow/SkyboxType.h"
#include "platform/math/Vector2.h"
#include "platform/storage/FieldTable.h"

class ConfigSO : public Orvel::BaseDataObject {
 public:
  /// The catalogue entry built as the player rocket.
  RocketType type = RocketType::Rocket1;
  /// Selects the preset `bringSkyboxInfo` returns.
  SkyboxType skyboxType = SkyboxType::SkyboxPurple;
  FollowCameraType followCameraType = FollowCameraType::Default;
  std::vector<SkyboxInfo> skyboxInfos;
  /// Only y is read: the base overheat time, in seconds of continuous thrust.
  platform::Vector2 holdTimeRange{1.0f, 4.0f};
  /// Base acceleration of the rockets, units per second squared.
  float accelerator = 10.0f;

  /// The first preset whose type is `skyboxType`; none when no preset matches.
  std::optional<SkyboxInfo> bringSkyboxInfo() const;

  std::string typeName() const override { return "ConfigSO"; }
  /// type, skyboxType, followCameraType, accelerator.
  static const platform::FieldTable<ConfigSO>& fields();
  /// skyboxInfos, holdTimeRange: after the table's members in the JSON text.
  static const std::vector<DataMember<ConfigSO>>& compositeMembers();

 protected:
  /// The table's fields and the composite members, all reachable by name.
  const Orvel::DataFields& dataFields() const override { return dataObjectFieldsOf<ConfigSO>(); }
};
