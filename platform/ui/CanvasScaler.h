#pragma once
// Chooses the scale factor of the root canvas on its object: how many screen pixels one unit of the
// UI is. With ScaleWithScreenSize the UI is authored for a reference resolution and grows or
// shrinks with the screen; `matchWidthOrHeight` blends, on a logarithmic scale, between following
// the width (0) and the height (1), so a screen twice as wide and half as high gives 1 at 0.5.

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return scaleMode_; }
  void setUiScaleMode(ScaleMode mode);
  /// ConstantPixelSize: pixels per unit; positive, else refused (logged).
  float scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(float scale);
  /// ScaleWithScreenSize: the screen size the UI is authored for; positive, else refused (logged).
  Vector2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vector2 resolution);
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void setScreenMatchMode(ScreenMatchMode mode);
  /// 0 follows the width, 1 the height; clamped to 0..1.
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float match);

  /// The scale factor for a screen of `screenSize` pixels. Expand keeps the whole reference area
  /// on screen (the smaller ratio), Shrink fills the screen with it (the larger ratio).
  float scaleFactorFor(Vector2 screenSize) const;

 private:
  void changed();

  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.0f;
};

}  // namespace platform
