#pragma once
// The framework part of the player's saved record; the game's DataSO extends it. The fields, in
// this order, are also the first members of the record's JSON text in its save file.

#include <cstdint>
#include <string>

#include "framework/persistence/BaseDataObject.h"
#include "platform/storage/FieldTable.h"

namespace Orvel {

class BaseDataSO : public BaseDataObject {
 public:
  // A fresh record holds zeros and false everywhere; the asset's authored values apply when it
  // is loaded, and `reset` gives the values of a fresh game.

  /// Current level, counted from 1.
  int level = 0;
  /// Version of the saved data; the authored value is the version the application expects.
  int version = 0;
  /// Unix time in seconds.
  std::int64_t firstLaunchTime = 0;
  /// Unix time in seconds; play time of the time-based actions is measured from it.
  std::int64_t initialPlayTime = 0;
  bool disableAds = false;
  bool disableHaptic = false;
  /// Sound switched on.
  bool sound = false;

  std::string typeName() const override { return "Orvel::BaseDataSO"; }
  static const platform::FieldTable<BaseDataSO>& fields();

  /// Level 1, version 0, both times 0, both switches off, sound on; logs "[BaseDataSO::reset]".
  /// A subclass's override calls this first, then resets its own fields.
  void reset() override;

 protected:
  const DataFields& dataFields() const override { return dataFieldsOf<BaseDataSO>(); }
};

}  // namespace Orvel
