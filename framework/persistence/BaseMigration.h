#pragma once
// Base of the save migration steps. A step is a component named after the version it migrates
// to: "V" and the three-digit major of that version ("V101" migrates to 101xxx). C++ has no
// run-time class names, so each step declares its own; steps sit on the root of the authored
// migration template (see DBMigrationManager).
//
//   class V101 : public Orvel::BaseMigration {
//    public:
//     std::string className() const override { return "V101"; }
//     std::string migration(const std::string& json, const std::string& fileName) override;
//   };

#include <optional>
#include <string>

#include "framework/persistence/IMigration.h"
#include "platform/scene/Component.h"
#include "platform/storage/FieldTable.h"

namespace Orvel {

class BaseMigration : public platform::Component, public IMigration {
 public:
  /// The step's full class name, "V101": a capital "V" and decimal digits, nothing else.
  virtual std::string className() const = 0;

  /// Steps override this; the base raises ConfigurationError ("not implemented").
  std::string migration(const std::string& json, const std::string& fileName) override;

  /// The ordering of steps: by the number left when every "V" is removed from the class name,
  /// smaller first. Nothing when that rest is not a decimal integer (a lower-case "v", say).
  std::optional<int> orderNumber() const;
  /// Whether this step comes before `other`; both must have an order number.
  bool operator<(const BaseMigration& other) const;

  /// The name of the step's scene object.
  std::string toString() const;

  /// A value of any numeric field type as a double; a bool or a string raises ConfigurationError.
  static double ToDouble(const platform::FieldValue& value);

  /// The number left after removing every "V" from `name`, read as a decimal integer (an optional
  /// sign, then digits, within 32 bits); a message saying why not otherwise.
  static platform::Result<int> versionNumberOf(const std::string& name);
};

}  // namespace Orvel
