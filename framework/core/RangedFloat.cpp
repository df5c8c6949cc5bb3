/*
 * Hands the running engine's own generator to the overload that takes one.
 */
#include "framework/core/RangedFloat.h"

#include "platform/engine/Engine.h"

namespace Orvel {

float RangedFloat::random() const { return random(platform::Engine::current().random()); }

}  // namespace Orvel
