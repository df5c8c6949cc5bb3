/*
 * Reads height and target from the sky material each frame and passes their clamped ratio to the
 * bar.
 */
#include "game/ui/ClimbGaugeUI.h"

#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

float ClimbGaugeUI::climb() {
  const auto sky = platform::RenderSettings::skybox();
  if (!sky || !sky->hasProperty("_Distance") || !sky->hasProperty("_CurrentDistance")) return 0.0f;
  const float target = sky->getFloat("_Distance");
  // The target test prevents a division by zero; 250 of 1000 gives 0.25, and heights past the
  // target stay at 1.
  return target > 0.0f ? platform::Mathf::clamp01(sky->getFloat("_CurrentDistance") / target) : 0.0f;
}

void ClimbGaugeUI::update() {
  if (UILevelGameProgress* progress = _progress.get()) progress->update(climb());
}
