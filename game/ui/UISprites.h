#pragma once
// The screens' pictures, drawn by code as white shapes with soft edges: an image's colour tints
// them. Each call makes a fresh texture of the size asked for, so a shape is never stretched out
// of its proportions.

#include <memory>

#include "platform/math/Vector2.h"
#include "platform/ui/Sprite.h"

class UISprites {
 public:
  UISprites() = delete;

  /// A rectangle of `size` pixels whose corners are rounded by `radius` pixels.
  static std::shared_ptr<platform::Sprite> roundedRectangle(platform::Vector2 size, float radius);
  /// A disc filling a square of `diameter` pixels.
  static std::shared_ptr<platform::Sprite> circle(float diameter);
  /// An arrow pointing down (a head over a shaft) in a box of `size` pixels.
  static std::shared_ptr<platform::Sprite> arrowDown(platform::Vector2 size);
  /// A triangle with its tip up in a box of `size` pixels: the warning sign's shape.
  static std::shared_ptr<platform::Sprite> triangle(platform::Vector2 size);
};
