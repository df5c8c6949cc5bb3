/*
 * Guards a light's numeric settings: a refused value is logged and the previous one stays, while a
 * shadow strength out of range is clamped.
 */
#include "platform/render/Light.h"

#include <cmath>

#include "platform/log/Log.h"

namespace platform {

void Light::setIntensity(float intensity) {
  // Written as a negated test so that NaN, for which both orderings are false, is refused too.
  if (!(intensity >= 0.0f && std::isfinite(intensity))) {
    Log::error("[Light::setIntensity] '{0}': the intensity must be 0 or more, not {1}", name(),
               intensity);
    return;
  }
  intensity_ = intensity;
}

void Light::setShadowStrength(float strength) {
  if (std::isnan(strength)) {
    Log::error("[Light::setShadowStrength] '{0}': the strength must be a number, not {1}", name(), strength);
    return;
  }
  // NaN would fail both comparisons and be stored, hence the check above; infinities end up at 0
  // or 1.
  shadowStrength_ = strength < 0.0f ? 0.0f : (strength > 1.0f ? 1.0f : strength);
}

void Light::setRange(float range) {
  if (!(range > 0.0f && std::isfinite(range))) {
    Log::error("[Light::setRange] '{0}': the range must be positive, not {1}", name(), range);
    return;
  }
  range_ = range;
}

void Light::setSpotAngle(float degrees) {
  if (!(degrees > 0.0f && degrees < 180.0f)) {
    Log::error(
        "[Light::setSpotAngle] '{0}': the spot angle must be between 0 and 180 degrees, "
        "not {1}",
        name(), degrees);
    return;
  }
  spotAngle_ = degrees;
}

}  // namespace platform
