/*
 * Resolves a template name through one of the lookups.
 */
#include "game/flow/TemplateLibrary.h"

#include <fmt/format.h>

#include "framework/core/ConfigurationError.h"

platform::Template TemplateLibrary::find(const Lookup& lookup, const std::string& name, const char* origin) {
  // A lookup that was never set gives an invalid template and so ends in the same error as an
  // unknown name.
  platform::Template found = lookup ? lookup(name) : platform::Template();
  if (!found.isValid()) throw Orvel::ConfigurationError(fmt::format("[{0}] Template '{1}' cannot be found!", origin, name));
  return found;
}
