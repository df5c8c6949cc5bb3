/*
 * Looks up catalogue entries by rocket type and exposes the list as one composite member.
 */
#include "game/flow/RocketMarketSO.h"

#include <initializer_list>

// Returns a copy, so changing it leaves the catalogue untouched. Of two entries with the same
// type, the later one is never reached.
std::optional<RocketEntityData> RocketMarketSO::bringRocketData(RocketType type) const {
  for (const RocketEntityData& entry : rocketEntityDataList) {
    if (entry.type == type) return entry;
  }
  return std::nullopt;
}

const platform::FieldTable<RocketMarketSO>& RocketMarketSO::fields() {
  static const platform::FieldTable<RocketMarketSO> table{std::initializer_list<platform::Field<RocketMarketSO>>{}};
  return table;
}

const std::vector<DataMember<RocketMarketSO>>& RocketMarketSO::compositeMembers() {
  static const std::vector<DataMember<RocketMarketSO>> members = {
      dataMember("rocketEntityDataList", &RocketMarketSO::rocketEntityDataList),
  };
  return members;
}
