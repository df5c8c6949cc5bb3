#pragma once
// The transform of a UI object: a rectangle laid out in its parent's rectangle. Anchors (fractions
// of the parent rectangle) pin the rectangle's corners; where they coincide the rectangle has the
// size `sizeDelta`, where they spread it stretches with the parent and `sizeDelta` is what it adds.
// The pivot (a fraction of the rectangle) is the point placed at `anchoredPosition` from the
// anchors' reference point, and the point the object rotates and scales about.
//
// It is the object's transform, so the local position IS the layout: `anchoredPosition` is read
// from it, and moving the transform (a tween of the local position, setPosition) moves the
// rectangle. Lengths are in the parent's local units; under a screen-space canvas world units are
// screen pixels. A parent that is not a rect transform counts as a rectangle of size zero at its
// origin. A root canvas drives its own rect transform from the screen (see Canvas).
//
// Objects become UI objects with `SceneObject::create<RectTransform>(name, parent)` or
// `addComponent<RectTransform>()`: the rect transform reads the object's local position as its
// anchored position (so a new object sits at its anchors), and an object still on the default
// layer moves to the UI layer.
//
//   Layout    anchorMin/Max, pivot, anchoredPosition, sizeDelta, offsetMin/Max
//   Queries   rect, localCorners, worldCorners, containsScreenPoint

#include <array>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

namespace platform {

class RectTransform final : public Transform {
 public:
  /// The layer of UI objects, which the event system reports with every hit.
  static constexpr int kUILayer = 5;

  enum class Axis { Horizontal, Vertical };

  RectTransform() = default;

  // Layout ---------------------------------------------------------------------------------------
  // Non-finite values are refused (logged). Changing anchors, pivot or size keeps the anchored
  // position; descendants are laid out again at once.

  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vector2 anchor);
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vector2 anchor);
  void setAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 pivot);
  /// The pivot's offset from the anchors' reference point.
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 position);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 size);
  /// Lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const;
  void setOffsetMin(Vector2 offset);
  /// Upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const;
  void setOffsetMax(Vector2 offset);
  /// Sets the size along one axis whatever the anchors spread.
  void setSizeWithCurrentAnchors(Axis axis, float size);

  // Queries --------------------------------------------------------------------------------------

  /// In local units, relative to the pivot.
  Rect rect() const;
  /// Lower-left, upper-left, upper-right, lower-right, in local units.
  std::array<Vector3, 4> localCorners() const;
  /// The same corners in world units (screen pixels under a screen-space canvas).
  std::array<Vector3, 4> worldCorners() const;
  /// Whether the screen point, seen along the world z axis, falls inside the rectangle (minimum
  /// edges included, maximum edges excluded).
  bool containsScreenPoint(Vector2 screenPoint) const;

 protected:
  void onInstalled() override;
  void onParentChanged(bool worldPositionStays) override;

 private:
  friend class Canvas;

  /// A root canvas: `size` in local units centred on `screenCentre`, `scale` screen pixels per unit.
  void drive(Vector2 size, Vector3 screenCentre, float scale);
  /// Takes the parent's rectangle as it is now; keeps the anchored position or the local position.
  void takeParentRect(bool keepAnchoredPosition);
  /// Lays out every rect transform below whose parent's rectangle changed.
  void layoutChildren();
  Rect parentRectNow() const;
  Vector2 anchorReference(const Rect& parentRect) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Rect parentRect_;  // the parent's rectangle this one was last laid out in
};

}  // namespace platform
