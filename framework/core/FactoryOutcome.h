#pragma once
// A template keyed by a value (usually an enumerator): what a factory builds for that key.
#include "platform/scene/Template.h"

namespace Orvel {

template <typename T>
struct FactoryOutcome {
  platform::Template prefab;
  T type{};
};

}  // namespace Orvel
