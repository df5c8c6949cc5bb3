/*
 * Wraps the real environment and a fixed table in the same `Lookup` form.
 */
#include "platform/storage/Environment.h"

#include <cstdlib>
#include <utility>

namespace platform {

std::optional<std::string> Environment::variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  // Copied at once, because a later change to the environment may invalidate the pointer from
  // `getenv`.
  return std::string(value);
}

Environment::Lookup Environment::process() { return &Environment::variable; }

Environment::Lookup Environment::fromTable(std::map<std::string, std::string> variables) {
  // The lambda owns the table, so the lookup can outlive the caller's map.
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace platform
