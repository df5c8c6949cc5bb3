#include "game/flow/InputAISO.h"

#include <initializer_list>

const platform::FieldTable<InputAISO>& InputAISO::fields() {
  static const platform::FieldTable<InputAISO> table{std::initializer_list<platform::Field<InputAISO>>{}};
  return table;
}

const std::vector<DataMember<InputAISO>>& InputAISO::compositeMembers() {
  static const std::vector<DataMember<InputAISO>> members = {
      {"holdElapsedTimeThreshold", [](const InputAISO& ai) { return DataJson::write(ai.holdElapsedTimeThreshold); },
       [](InputAISO& ai, const nlohmann::json& value) { return DataJson::read(value, ai.holdElapsedTimeThreshold); }},
      {"holdInDelay", [](const InputAISO& ai) { return DataJson::write(ai.holdInDelay); },
       [](InputAISO& ai, const nlohmann::json& value) { return DataJson::read(value, ai.holdInDelay); }},
      {"randomStartDelay", [](const InputAISO& ai) { return DataJson::write(ai.randomStartDelay); },
       [](InputAISO& ai, const nlohmann::json& value) { return DataJson::read(value, ai.randomStartDelay); }},
  };
  return members;
}
