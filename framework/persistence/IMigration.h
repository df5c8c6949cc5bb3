#pragma once
// One step of the save migration: rewrites the JSON text of one save file for the next version.

#include <string>

namespace Orvel {

class IMigration {
 public:
  virtual ~IMigration() = default;

  /// The migrated text of the save file whose data object's type name is `fileName`.
  virtual std::string migration(const std::string& json, const std::string& fileName) = 0;
};

}  // namespace Orvel
