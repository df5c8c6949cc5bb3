/*
 * Places a UI rectangle inside its parent's by turning anchors, pivot, anchored position and size
 * delta into a local position and a pivot-relative rectangle. The anchored position is not stored:
 * it is the local position minus anchorReference, which depends on the anchors, the pivot and the
 * cached parentRect_. Code that changes one of these and must keep the anchored position reads it
 * first and writes it back afterwards. Changes then run down the tree through layoutChildren,
 * which refreshes children whose cached parent rectangle is out of date.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

bool finite(Vector2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

/// Logs and returns false for a non-finite value.
bool accepted(Vector2 value, const char* setter, const std::string& objectName) {
  if (finite(value)) return true;
  Log::error("[RectTransform::{0}] '{1}' refused a value that is not finite", setter, objectName);
  return false;
}

Vector2 planar(Vector3 value) { return {value.x, value.y}; }

// Gives 0 for a divisor within 1e-12 of zero, so a parent flattened along an axis yields scale 0
// there instead of infinity.
float safeDivide(float value, float by) { return std::fabs(by) > 1e-12f ? value / by : 0.0f; }

}  // namespace

// Layout -------------------------------------------------------------------------------------------

void RectTransform::setAnchorMin(Vector2 anchor) { setAnchors(anchor, anchorMax_); }

void RectTransform::setAnchorMax(Vector2 anchor) { setAnchors(anchorMin_, anchor); }

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
  // Both values are checked before either is stored, so a refused call leaves the anchors as they
  // were.
  if (!accepted(min, "setAnchors", name()) || !accepted(max, "setAnchors", name())) return;
  // Must be read while the old anchors still apply: afterwards the same local position would give
  // a different result.
  const Vector2 anchored = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  setAnchoredPosition(anchored);
  layoutChildren();
}

void RectTransform::setPivot(Vector2 pivot) {
  if (!accepted(pivot, "setPivot", name())) return;
  // With spread anchors the pivot moves the reference point too: for anchors at x = -100 and 100,
  // going from pivot 0.5 to 0 moves it from 0 to -100, and the local position has to follow.
  const Vector2 anchored = anchoredPosition();
  pivot_ = pivot;
  setAnchoredPosition(anchored);
  layoutChildren();
}

Vector2 RectTransform::anchoredPosition() const { return planar(localPosition()) - anchorReference(parentRect_); }

void RectTransform::setAnchoredPosition(Vector2 position) {
  if (!accepted(position, "setAnchoredPosition", name())) return;
  const Vector2 local = anchorReference(parentRect_) + position;
  setLocalPosition({local.x, local.y, localPosition().z});
}

void RectTransform::setSizeDelta(Vector2 size) {
  if (!accepted(size, "setSizeDelta", name())) return;
  sizeDelta_ = size;
  layoutChildren();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::scale(sizeDelta_, Vector2::one() - pivot_);
}

// Keeps the upper-right corner in place. With pivot 0.5, size 100 and anchored position 0, moving
// the offset from -50 to -30 is a change of 20: the position becomes 10 and the size 80, so the
// far edge stays at 10 + 40 = 50.
void RectTransform::setOffsetMin(Vector2 offset) {
  if (!accepted(offset, "setOffsetMin", name())) return;
  const Vector2 change = offset - offsetMin();
  const Vector2 anchored = anchoredPosition() + Vector2::scale(change, Vector2::one() - pivot_);
  sizeDelta_ -= change;
  setAnchoredPosition(anchored);
  layoutChildren();
}

// Mirror of setOffsetMin: the lower-left corner stays, so the pivot point moves by its own
// fraction of the change.
void RectTransform::setOffsetMax(Vector2 offset) {
  if (!accepted(offset, "setOffsetMax", name())) return;
  const Vector2 change = offset - offsetMax();
  const Vector2 anchored = anchoredPosition() + Vector2::scale(change, pivot_);
  sizeDelta_ += change;
  setAnchoredPosition(anchored);
  layoutChildren();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  const int index = axis == Axis::Horizontal ? 0 : 1;
  Vector2 delta = sizeDelta_;
  // The anchors already supply part of the size: in a parent 400 wide, anchors 0.25 and 0.75 give
  // 200, so a size of 300 needs a delta of 100.
  delta[index] = size - parentRect_.size()[index] * (anchorMax_[index] - anchorMin_[index]);
  setSizeDelta(delta);
}

// Queries ------------------------------------------------------------------------------------------

Rect RectTransform::rect() const {
  const Vector2 size = Vector2::scale(parentRect_.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-Vector2::scale(size, pivot_), size);
}

std::array<Vector3, 4> RectTransform::localCorners() const {
  const Rect area = rect();
  return {Vector3(area.xMin(), area.yMin(), 0.0f), Vector3(area.xMin(), area.yMax(), 0.0f),
          Vector3(area.xMax(), area.yMax(), 0.0f), Vector3(area.xMax(), area.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  const Matrix4x4 toWorld = localToWorldMatrix();
  std::array<Vector3, 4> corners = localCorners();
  for (Vector3& corner : corners) corner = toWorld.multiplyPoint3x4(corner);
  return corners;
}

// Solves corner + u * across + v * up = point + t * (0, 0, 1) by Cramer's rule, which needs no
// inverse matrix and so stays exact for rectangles flattened along z.
bool RectTransform::containsScreenPoint(Vector2 screenPoint) const {
  const std::array<Vector3, 4> corners = worldCorners();
  const Vector3 across = corners[3] - corners[0];
  const Vector3 up = corners[1] - corners[0];
  // The column of t, moved to the left side of the equation. Only u and v are solved, so the
  // rectangle's depth does not matter.
  const Vector3 back(0.0f, 0.0f, -1.0f);
  const Vector3 offset = Vector3(screenPoint.x, screenPoint.y, 0.0f) - corners[0];
  const float determinant = Vector3::dot(across, Vector3::cross(up, back));
  if (std::fabs(determinant) < 1e-12f) return false;  // seen edge-on, or of no area
  const float u = Vector3::dot(offset, Vector3::cross(up, back)) / determinant;
  const float v = Vector3::dot(across, Vector3::cross(offset, back)) / determinant;
  return u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f;
}

// Frame of the layout ------------------------------------------------------------------------------

void RectTransform::onInstalled() {
  SceneObject& object = sceneObject();
  if (object.layer() == 0) object.setLayer(kUILayer);
  // Read before setAnchoredPosition overwrites it, because this raw value becomes the anchored
  // position.
  const Vector3 local = localPosition();
  parentRect_ = parentRectNow();
  setAnchoredPosition(planar(local));
  layoutChildren();
}

void RectTransform::onParentChanged(bool worldPositionStays) {
  takeParentRect(!worldPositionStays);
  layoutChildren();
  if (Canvas* canvas = getComponent<Canvas>()) canvas->refreshLayout();
}

void RectTransform::drive(Vector2 size, Vector3 screenCentre, float scale) {
  anchorMin_ = Vector2::zero();
  anchorMax_ = Vector2::zero();
  pivot_ = {0.5f, 0.5f};
  sizeDelta_ = size;
  // Refreshes the cache without restoring the anchored position, since the world position set next
  // decides where the rectangle goes.
  takeParentRect(false);
  setPosition(screenCentre);
  setRotation(Quaternion::identity());
  const Vector3 parentScale = parent() ? parent()->lossyScale() : Vector3::one();
  // Dividing by the parent's world scale cancels it: a wanted scale of 2 under a parent scaled by
  // 4 needs a local scale of 0.5.
  setLocalScale({safeDivide(scale, parentScale.x), safeDivide(scale, parentScale.y), safeDivide(scale, parentScale.z)});
  layoutChildren();
}

void RectTransform::takeParentRect(bool keepAnchoredPosition) {
  // Has to be computed against the old parentRect_, before the next line replaces it.
  const Vector2 anchored = anchoredPosition();
  parentRect_ = parentRectNow();
  if (keepAnchoredPosition) setAnchoredPosition(anchored);
}

void RectTransform::layoutChildren() {
  for (int i = 0; i < childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(&this->child(i));
    // An unchanged parent rectangle ends the walk on this branch. rect() uses this object's own
    // parentRect_, so that must be current before the children are visited.
    if (!child || child->parentRect_ == rect()) continue;
    child->takeParentRect(true);
    child->layoutChildren();
  }
}

Rect RectTransform::parentRectNow() const {
  // At the root the parent is null, and the cast then gives null as well.
  const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
  return parentRect ? parentRect->rect() : Rect();
}

// The point between the two anchors at the pivot's fraction. For a parent spanning x -200 to 200
// with anchors 0.25 and 0.75, they lie at -100 and 100, and pivot 0.5 gives 0.
Vector2 RectTransform::anchorReference(const Rect& parentRect) const {
  const Vector2 lowerAnchor = parentRect.min() + Vector2::scale(parentRect.size(), anchorMin_);
  const Vector2 upperAnchor = parentRect.min() + Vector2::scale(parentRect.size(), anchorMax_);
  return lowerAnchor + Vector2::scale(upperAnchor - lowerAnchor, pivot_);
}

}  // namespace platform
