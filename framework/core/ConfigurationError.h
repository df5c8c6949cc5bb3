#pragma once
// Raised for errors of configuration and programming (a hook a subclass did not override, a menu
// entry missing for a requested value, lists of unequal length). Nothing in the game catches it;
// the app's main logs it and exits non-zero.

#include <stdexcept>
#include <string>

namespace Orvel {

class ConfigurationError : public std::logic_error {
 public:
  /// The message as given, in the usual "[Class::method] ..." form.
  explicit ConfigurationError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Orvel
