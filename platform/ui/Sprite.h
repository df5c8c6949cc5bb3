#pragma once
// A rectangle of a texture drawn as one picture: what an Image shows. Sprites are assets shared
// through std::shared_ptr; `create` checks what it is given.
//
// A sprite with a border is drawn in nine slices: its corners keep their size in pixels, the edges
// between them stretch along their length and the middle both ways. A rounded panel of any size
// is then a texture no larger than its two corners.

#include <memory>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

namespace platform {

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  /// How far, in pixels of the sprite's rectangle, each edge reaches in from its side.
  struct Border {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool none() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    bool operator==(const Border&) const = default;
  };

  /// `rect` in texture pixels from the lower-left corner, inside the texture; `pivot` as a fraction
  /// of the rectangle ((0, 0) lower-left, (0.5, 0.5) centre); a positive `pixelsPerUnit`. Anything
  /// else is logged and gives null.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kDefaultPixelsPerUnit);
  /// The whole texture.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture);
  /// The whole texture, drawn in nine slices. The border must be finite, at least 0 and fit the
  /// texture (left + right at most its width, bottom + top at most its height); anything else is
  /// logged and gives null.
  static std::shared_ptr<Sprite> sliced(std::shared_ptr<Texture> texture, Border border);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  /// Fraction of the rectangle.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Width and height in world units: pixels / pixelsPerUnit.
  Vector2 size() const { return rect_.size() / pixelsPerUnit_; }
  /// None unless the sprite was made `sliced`.
  Border border() const { return border_; }
  bool isSliced() const { return !border_.none(); }

 private:
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  Border border_;
};

}  // namespace platform
