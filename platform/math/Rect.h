#pragma once
// Axis-aligned rectangle from its minimum corner: in screen space, pixels from the lower-left
// corner with y up.

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace platform {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  // ---- Construction ----------------------------------------------------------------------------

  constexpr Rect() = default;
  constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
      : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
  constexpr Rect(Vector2 positionValue, Vector2 sizeValue)
      : x(positionValue.x), y(positionValue.y), width(sizeValue.x), height(sizeValue.y) {}
  static constexpr Rect zero() { return {}; }
  static constexpr Rect minMaxRect(float xMinValue, float yMinValue, float xMaxValue,
                                   float yMaxValue) {
    return {xMinValue, yMinValue, xMaxValue - xMinValue, yMaxValue - yMinValue};
  }

  // ---- Queries ---------------------------------------------------------------------------------

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  /// Inclusive of the minimum edges, exclusive of the maximum ones, so that rectangles tiling a
  /// screen claim each pixel boundary exactly once.
  constexpr bool contains(Vector2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  /// True when the interiors intersect; rectangles that only share an edge do not overlap.
  constexpr bool overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
           other.yMin() < yMax();
  }

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
