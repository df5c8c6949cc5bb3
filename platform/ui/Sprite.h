#pragma once
// A rectangle of a texture drawn as one picture: what an Image shows. Sprites are assets shared
// through std::shared_ptr; `create` checks what it is given.

#include <memory>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

namespace platform {

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  /// `rect` in texture pixels from the lower-left corner, inside the texture; `pivot` as a fraction
  /// of the rectangle ((0, 0) lower-left, (0.5, 0.5) centre); a positive `pixelsPerUnit`. Anything
  /// else is logged and gives null.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kDefaultPixelsPerUnit);
  /// The whole texture.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  /// Fraction of the rectangle.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Width and height in world units: pixels / pixelsPerUnit.
  Vector2 size() const { return rect_.size() / pixelsPerUnit_; }

 private:
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace platform
