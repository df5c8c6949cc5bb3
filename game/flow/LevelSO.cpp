/*
 * Lists the level members that are read and written by name, in two tables: text and numbers in
 * one, the three colours in the other. Each table is a function-local static, built on the first
 * call and shared by all levels afterwards.
 */
#include "game/flow/LevelSO.h"

const platform::FieldTable<LevelSO>& LevelSO::fields() {
  static const platform::FieldTable<LevelSO> table{
      platform::field("levelTemplate", &LevelSO::levelTemplate),
      platform::field("pipeBagTemplate", &LevelSO::pipeBagTemplate),
      platform::field("targetDistance", &LevelSO::targetDistance),
      platform::field("priceRank1", &LevelSO::priceRank1),
      platform::field("priceRank2", &LevelSO::priceRank2),
      platform::field("priceRank3", &LevelSO::priceRank3),
      platform::field("priceRankOthers", &LevelSO::priceRankOthers),
  };
  return table;
}

const std::vector<DataMember<LevelSO>>& LevelSO::compositeMembers() {
  static const std::vector<DataMember<LevelSO>> members = {
      dataMember("skyboxTopColor", &LevelSO::skyboxTopColor),
      dataMember("skyboxBottomColor", &LevelSO::skyboxBottomColor),
      dataMember("fogColor", &LevelSO::fogColor),
  };
  return members;
}
