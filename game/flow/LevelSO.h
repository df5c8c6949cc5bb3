#pragma once
// One level: its scene and pipe bag (template names), its sky and fog colours, the height to reach
// and the rewards.

#include <string>
#include <vector>

#include "framework/persistence/BaseDataObject.h"
#include "game/flow/DataJson.h"
#include "game/flow/DataObjectFields.h"
#include "platform/math/Color.h"
#include "platform/storage/FieldTable.h"

class LevelSO : public Orvel::BaseDataObject {
 public:
  /// The sky material's "_TopColor" while the level is loaded.
  platform::Color skyboxTopColor;
  /// The sky material's "_BottomColor".
  platform::Color skyboxBottomColor;
  /// The scene's fog colour.
  platform::Color fogColor;
  /// Name of the level's scene template.
  std::string levelTemplate;
  /// Name of the template of the pipe parts offered in this level.
  std::string pipeBagTemplate;
  /// Height the player rocket must reach to finish, world units.
  float targetDistance = 2000.0f;
  /// Money paid when the level is completed.
  float priceRank1 = 2000.0f;
  // Authored rewards of the lower places; the race computes no placing, so nothing pays them.
  float priceRank2 = 1000.0f;
  float priceRank3 = 500.0f;
  float priceRankOthers = 300.0f;

  std::string typeName() const override { return "LevelSO"; }
  /// levelTemplate, pipeBagTemplate, targetDistance and the rewards.
  static const platform::FieldTable<LevelSO>& fields();
  /// The three colours: after the table's members in the JSON text.
  static const std::vector<DataMember<LevelSO>>& compositeMembers();

 protected:
  /// The table's fields and the composite members, all reachable by name.
  const Orvel::DataFields& dataFields() const override { return dataObjectFieldsOf<LevelSO>(); }
};
