#pragma once
// Base of what a canvas draws (Image, Text): a colour, whether it catches pointers, and what the
// renderer needs to draw it. The object's transform becomes a RectTransform when it wakes; the
// graphic covers that rectangle.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  /// Whether the event system's ray cast can hit it.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  /// The colour a selectable lays over its target graphic for its state (pressed, disabled...);
  /// kept apart from `color`, which stays what content set.
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }

  RectTransform& rectTransform() const;
  /// The nearest enabled canvas at or above this object; null outside any canvas.
  Canvas* canvas() const;

  // For the renderer -----------------------------------------------------------------------------

  /// Colour times tint, its alpha multiplied by the canvas groups above.
  Color renderColor() const;
  /// Whether a screen point hits this graphic: inside its rectangle.
  virtual bool raycastHits(Vector2 screenPoint) const;

 protected:
  explicit Graphic(Color color = Color::white()) : color_(color) {}
  void awake() override;

 private:
  Color color_;
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace platform
