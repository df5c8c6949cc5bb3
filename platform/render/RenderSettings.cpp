/*
 * Reads and writes the fog, ambient light, shadow plane and sky values held in one state object of
 * the running engine. Getters go through a lookup that falls back to constant defaults, so they
 * work without an engine; setters go through `state()`, which needs one. Setters with a numeric
 * range check it before touching the state, so a refused call is logged and keeps the old values.
 */
#include "platform/render/RenderSettings.h"

#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Looks the module up afresh on each call, so a change of engine is noticed at once, and reading
// never installs one.
const RenderSettingsState& readState() {
  static const RenderSettingsState defaults;
  Engine* engine = Engine::currentOrNull();
  const RenderSettingsState* installed = engine ? engine->module<RenderSettingsState>() : nullptr;
  return installed ? *installed : defaults;
}

}  // namespace

RenderSettingsState& RenderSettings::state() {
  Engine& engine = Engine::current();
  if (RenderSettingsState* installed = engine.module<RenderSettingsState>()) return *installed;
  return engine.addModule(std::make_unique<RenderSettingsState>());
}

bool RenderSettings::fog() { return readState().fog; }
void RenderSettings::setFog(bool enabled) { state().fog = enabled; }
Color RenderSettings::fogColor() { return readState().fogColor; }
void RenderSettings::setFogColor(Color color) { state().fogColor = color; }
FogMode RenderSettings::fogMode() { return readState().fogMode; }
void RenderSettings::setFogMode(FogMode mode) { state().fogMode = mode; }
float RenderSettings::fogDensity() { return readState().fogDensity; }

void RenderSettings::setFogDensity(float density) {
  // The negated test also catches NaN, for which `density >= 0` is false; infinity needs the
  // separate check.
  if (!(density >= 0.0f && std::isfinite(density))) {
    Log::error("[RenderSettings::setFogDensity] The fog density must be 0 or more, not {0}",
               density);
    return;
  }
  state().fogDensity = density;
}

float RenderSettings::fogStartDistance() { return readState().fogStartDistance; }
float RenderSettings::fogEndDistance() { return readState().fogEndDistance; }

void RenderSettings::setFogDistances(float start, float end) {
  // `start` needs no finite check of its own, since it must lie below a finite `end`.
  if (!(start >= 0.0f && end > start && std::isfinite(end))) {
    Log::error(
        "[RenderSettings::setFogDistances] Fog needs 0 <= start < end, not start {0}, "
        "end {1}",
        start, end);
    return;
  }
  RenderSettingsState& settings = state();
  settings.fogStartDistance = start;
  settings.fogEndDistance = end;
}

float RenderSettings::fogVisibility(float distance) {
  const RenderSettingsState& settings = readState();
  if (!settings.fog) return 1.0f;
  const float d = Mathf::max(distance, 0.0f);
  switch (settings.fogMode) {
    case FogMode::Linear:
      // With start 0 and end 300, distance 75 gives 225 / 300 = 0.75. The setter keeps end above
      // start, so the divisor stays positive.
      return Mathf::clamp01((settings.fogEndDistance - d) /
                            (settings.fogEndDistance - settings.fogStartDistance));
    case FogMode::Exponential: return std::exp(-settings.fogDensity * d);
    case FogMode::ExponentialSquared: {
      const float depth = settings.fogDensity * d;
      // At density 0.01, distance 50 gives depth 0.5 and exp(-0.25), about 0.78; distance 100
      // gives about 0.37.
      return std::exp(-depth * depth);
    }
  }
  // Reached only if the mode holds a value outside the three cases.
  return 1.0f;
}

Color RenderSettings::ambientLight() { return readState().ambientLight; }
void RenderSettings::setAmbientLight(Color color) {
  RenderSettingsState& settings = state();
  settings.ambientLight = color;
  // Overwrites a ground colour set earlier through `setAmbientHemisphere`; the later of the two
  // calls wins.
  settings.ambientGround = color;
}
Color RenderSettings::ambientGroundColor() { return readState().ambientGround; }
void RenderSettings::setAmbientHemisphere(Color sky, Color ground) {
  RenderSettingsState& settings = state();
  settings.ambientLight = sky;
  settings.ambientGround = ground;
}
float RenderSettings::shadowPlaneHeight() { return readState().shadowPlaneHeight; }
void RenderSettings::setShadowPlaneHeight(float height) {
  if (!std::isfinite(height)) {
    Log::error("[RenderSettings::setShadowPlaneHeight] the height must be finite, not {0}", height);
    return;
  }
  state().shadowPlaneHeight = height;
}
std::shared_ptr<Material> RenderSettings::skybox() { return readState().skybox; }
void RenderSettings::setSkybox(std::shared_ptr<Material> material) {
  state().skybox = std::move(material);
}

}  // namespace platform
