#pragma once
// The scene templates the game builds by name: level scenes, player rockets and pipe bags. The
// game scene fills it with the authored builders; the level generator, the game manager and the
// rocket builder look names up here. An unknown name is a configuration error naming it.

#include <functional>
#include <string>

#include "platform/scene/Template.h"

struct TemplateLibrary {
  using Lookup = std::function<platform::Template(const std::string& name)>;

  Lookup level;
  Lookup rocket;
  Lookup pipeBag;

  /// The template of that kind and name; ConfigurationError from `origin` when none exists.
  static platform::Template find(const Lookup& lookup, const std::string& name, const char* origin);
};
