/*
 * Describes the AI tuning to the data layer: its ranges are two-component vectors, so they are
 * listed as composite members and the plain field table stays empty.
 */
#include "game/flow/InputAISO.h"

#include <initializer_list>

const platform::FieldTable<InputAISO>& InputAISO::fields() {
  static const platform::FieldTable<InputAISO> table{std::initializer_list<platform::Field<InputAISO>>{}};
  return table;
}

const std::vector<DataMember<InputAISO>>& InputAISO::compositeMembers() {
  // These names are the keys of the ranges.
  static const std::vector<DataMember<InputAISO>> members = {
      dataMember("holdElapsedTimeThreshold", &InputAISO::holdElapsedTimeThreshold),
      dataMember("holdInDelay", &InputAISO::holdInDelay),
      dataMember("randomStartDelay", &InputAISO::randomStartDelay),
  };
  return members;
}
