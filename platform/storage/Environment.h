#pragma once
// Reading environment variables through a function, so code that depends on them (where the data
// directory is, where the assets are) takes the lookup as an input and tests pass a table instead
// of changing the real environment.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

class Environment {
 public:
  /// The value of a variable, or nothing when it is not set.
  using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

  /// The process's own environment.
  static std::optional<std::string> variable(const std::string& name);
  static Lookup process();
  /// A fixed set of variables; every other name is unset.
  static Lookup fromTable(std::map<std::string, std::string> variables);
};

}  // namespace platform
