#pragma once
// Tuning of the AI rockets. Each range is drawn from uniformly, afresh every time it is used.

#include <string>
#include <vector>

#include "framework/persistence/BaseDataObject.h"
#include "game/flow/DataJson.h"
#include "game/flow/DataObjectFields.h"
#include "platform/math/Vector2.h"
#include "platform/storage/FieldTable.h"

class InputAISO : public Orvel::BaseDataObject {
 public:
  /// Accumulated thrust time, seconds, after which an AI rocket rests; y is also its overheat time.
  platform::Vector2 holdElapsedTimeThreshold{3.2f, 3.8f};
  /// Length of a rest, seconds.
  platform::Vector2 holdInDelay{0.75f, 2.0f};
  /// Delay between the race start and the AI rocket's own start, seconds.
  platform::Vector2 randomStartDelay{0.75f, 2.1f};

  std::string typeName() const override { return "InputAISO"; }
  /// Empty: every field is a range.
  static const platform::FieldTable<InputAISO>& fields();
  /// The three ranges.
  static const std::vector<DataMember<InputAISO>>& compositeMembers();

 protected:
  /// The table's fields and the composite members, all reachable by name.
  const Orvel::DataFields& dataFields() const override { return dataObjectFieldsOf<InputAISO>(); }
};
