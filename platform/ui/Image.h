#pragma once
// A picture on a canvas: a sprite (or a plain rectangle of its colour without one), drawn whole or
// partly filled, as gauges and progress bars are. A sliced sprite (Sprite::sliced) is drawn in
// nine slices over the picture rectangle, and a horizontal or vertical fill cuts that; a radial
// fill stretches the sprite's texture whole.

#include <memory>

#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  Type type() const { return type_; }
  void setType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  /// 0 (empty) to 1 (full); values outside are clamped, a value that is not a number is refused
  /// (logged). Only a Filled image shows it.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  /// top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  /// Draw the sprite at its own aspect ratio, centred in the rectangle.
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  /// Sizes the rect transform to the sprite's pixels (at 100 pixels per unit, 1 pixel = 1 unit).
  void setNativeSize();

  /// The part of the rectangle (local units) the whole picture takes: letterboxed when it keeps
  /// its aspect.
  Rect pictureRect() const;
  /// The part of it that shows: the picture rectangle cut to the fill for horizontal and vertical
  /// fills. Radial fills cover the whole of it and are cut by the renderer.
  Rect drawnRect() const;

  /// A soft shadow of the picture, drawn under it `offset` local units away (down is negative
  /// y): the picture's shape in `color`, fading out over a rim of about half the offset. A
  /// colour of alpha 0 (the default) draws none. The shadow fades with the image's own alpha and
  /// never catches the pointer.
  Color shadowColor() const { return shadowColor_; }
  Vector2 shadowOffset() const { return shadowOffset_; }
  void setShadow(Color color, Vector2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
  }

 private:
  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  Color shadowColor_{0.0f, 0.0f, 0.0f, 0.0f};
  Vector2 shadowOffset_;
};

}  // namespace platform
