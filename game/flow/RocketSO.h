#pragma once
// Tuning of one rocket model; every rocket template names the one it flies with.

#include <string>

#include "framework/persistence/BaseDataObject.h"
#include "platform/storage/FieldTable.h"

class RocketSO : public Orvel::BaseDataObject {
 public:
  /// Base top speed, units per second; the player rocket adds its pipe network's power.
  float maxSpeed = 100.0f;
  /// Cooling rate: seconds of accumulated thrust time removed per second without thrust.
  float heatDecreaseFactor = 2.0f;

  std::string typeName() const override { return "RocketSO"; }
  static const platform::FieldTable<RocketSO>& fields();

 protected:
  const Orvel::DataFields& dataFields() const override { return Orvel::dataFieldsOf<RocketSO>(); }
};
