#pragma once
// The rocket catalogue: the rocket models the game can build as the player rocket.

#include <optional>
#include <string>
#include <vector>

#include "framework/persistence/BaseDataObject.h"
#include "game/flow/DataJson.h"
#include "game/flow/DataObjectFields.h"
#include "game/flow/RocketEntityData.h"
#include "game/flow/RocketType.h"
#include "platform/storage/FieldTable.h"

class RocketMarketSO : public Orvel::BaseDataObject {
 public:
  std::vector<RocketEntityData> rocketEntityDataList;

  /// The first entry of that type; none when the catalogue has no such entry.
  std::optional<RocketEntityData> bringRocketData(RocketType type) const;

  std::string typeName() const override { return "RocketMarketSO"; }
  /// Empty: the catalogue is a list of records.
  static const platform::FieldTable<RocketMarketSO>& fields();
  /// rocketEntityDataList.
  static const std::vector<DataMember<RocketMarketSO>>& compositeMembers();

 protected:
  /// The table's fields and the composite members, all reachable by name.
  const Orvel::DataFields& dataFields() const override { return dataObjectFieldsOf<RocketMarketSO>(); }
};
