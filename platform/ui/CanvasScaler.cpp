/*
 * Turns a screen size into a scale factor, either fixed or from the ratios of screen to reference
 * resolution. The setters refuse unusable numbers, keeping the old value, and then have the canvas
 * on the same object lay itself out again.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace platform {

void CanvasScaler::setUiScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
  changed();
}

void CanvasScaler::setScaleFactor(float scale) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
  // Canvas::refreshLayout divides by this value.
  if (!(scale > 0.0f) || !std::isfinite(scale)) {
    Log::error("[CanvasScaler::setScaleFactor] The scale factor of '{0}' must be positive, not {1}", name(), scale);
    return;
  }
  scaleFactor_ = scale;
  changed();
}

void CanvasScaler::setReferenceResolution(Vector2 resolution) {
  if (!(resolution.x > 0.0f && resolution.y > 0.0f) || !std::isfinite(resolution.x) || !std::isfinite(resolution.y)) {
    Log::error("[CanvasScaler::setReferenceResolution] The reference resolution of '{0}' must be positive, not {1} x {2}",
               name(), resolution.x, resolution.y);
    return;
  }
  referenceResolution_ = resolution;
  changed();
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode mode) {
  matchMode_ = mode;
  changed();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
  if (std::isnan(match)) {
    Log::error("[CanvasScaler::setMatchWidthOrHeight] '{0}' refused a match that is not a number", name());
    return;
  }
  match_ = Mathf::clamp01(match);
  changed();
}

float CanvasScaler::scaleFactorFor(Vector2 screenSize) const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  const float widthRatio = screenSize.x / referenceResolution_.x;
  const float heightRatio = screenSize.y / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::Expand:
      return Mathf::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
      return Mathf::max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // For a reference of 800 x 600 and a screen of 1600 x 600 the ratios are 2 and 1, their
  // logarithms 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
  const float blended = Mathf::lerp(std::log2(widthRatio), std::log2(heightRatio), match_);
  return std::exp2(blended);
}

void CanvasScaler::changed() {
  // An inactive canvas is skipped because its onEnable lays it out later.
  if (Canvas* canvas = getComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) canvas->refreshLayout();
}

}  // namespace platform
