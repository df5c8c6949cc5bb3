/*
 * Pins Rect as a minimum corner plus a size, and the edge rules that follow from it. Accessors and
 * constructors are checked at compile time, so a mistake there stops the build instead of failing
 * a run. Points and overlaps run from tables: contains takes in the minimum edges but not the
 * maximum ones, and overlaps ignores rectangles that merely touch.
 */
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RectTest, EdgesCentreAndSizeFollowFromTheMinimumCorner) {
  constexpr Rect rect{10.0f, 20.0f, 100.0f, 50.0f};
  static_assert(rect.xMin() == 10.0f && rect.xMax() == 110.0f);
  static_assert(rect.yMin() == 20.0f && rect.yMax() == 70.0f);
  // Corner plus half the size: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
  static_assert(rect.center() == Vector2(60.0f, 45.0f));
  static_assert(rect.size() == Vector2(100.0f, 50.0f));
  static_assert(rect.position() == Vector2(10.0f, 20.0f));
  // The second vector is the size, not the opposite corner.
  static_assert(Rect(Vector2(10.0f, 20.0f), Vector2(100.0f, 50.0f)) == rect);
}

TEST(RectTest, MinMaxRectBuildsFromTheCorners) {
  // Arguments run xMin, yMin, xMax, yMax, so the width is 5 - (-5) = 10 and the height 4 - 2 = 2.
  static_assert(Rect::minMaxRect(-5.0f, 2.0f, 5.0f, 4.0f) == Rect(-5.0f, 2.0f, 10.0f, 2.0f));
}

struct ContainsCase {
  Vector2 point;
  bool inside;
};

TEST(RectTest, ContainsIncludesTheMinimumEdgesAndExcludesTheMaximumOnes) {
  const Rect rect{0.0f, 0.0f, 10.0f, 5.0f};
  const ContainsCase cases[] = {
      {{0.0f, 0.0f}, true},      // lower-left corner
      {{5.0f, 2.5f}, true},      // centre
      {{9.999f, 4.999f}, true},  // just inside the upper-right
      {{10.0f, 2.0f}, false},    // right edge
      {{5.0f, 5.0f}, false},     // top edge
      {{10.0f, 5.0f}, false},    // upper-right corner
      {{-0.001f, 2.0f}, false},  // just left
      {{5.0f, -0.001f}, false},  // just below
  };
  for (const ContainsCase& c : cases) {
    EXPECT_EQ(rect.contains(c.point), c.inside) << "(" << c.point.x << ", " << c.point.y << ")";
  }
}

TEST(RectTest, AdjacentTilesClaimASharedEdgeOnce) {
  const Rect leftTile{0.0f, 0.0f, 10.0f, 10.0f};
  const Rect rightTile{10.0f, 0.0f, 10.0f, 10.0f};
  const Vector2 onEdge{10.0f, 3.0f};
  // Unequal answers mean exactly one tile claims the point: x = 10 is the left tile's excluded
  // maximum and the right tile's included minimum.
  EXPECT_NE(leftTile.contains(onEdge), rightTile.contains(onEdge));
}

struct OverlapCase {
  Rect other;
  bool overlaps;
};

TEST(RectTest, OverlapsNeedsSharedInteriorNotJustAnEdge) {
  const Rect rect{0.0f, 0.0f, 10.0f, 10.0f};
  // The thin strip has no corner inside the rectangle, nor the rectangle any inside it, so a test
  // of corners alone would miss it.
  const OverlapCase cases[] = {
      {{5.0f, 5.0f, 10.0f, 10.0f}, true},      // corners overlap
      {{2.0f, 2.0f, 1.0f, 1.0f}, true},        // inside
      {{-5.0f, -5.0f, 20.0f, 20.0f}, true},    // encloses
      {{10.0f, 0.0f, 5.0f, 10.0f}, false},     // touches the right edge
      {{0.0f, -5.0f, 10.0f, 5.0f}, false},     // touches the bottom edge
      {{20.0f, 20.0f, 1.0f, 1.0f}, false},     // far away
      {{9.5f, -100.0f, 1.0f, 200.0f}, true},   // a thin strip across
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(rect.overlaps(c.other), c.overlaps)
        << c.other.x << ", " << c.other.y << ", " << c.other.width << ", " << c.other.height;
    EXPECT_EQ(c.other.overlaps(rect), c.overlaps) << "symmetric";
  }
}

}  // namespace
}  // namespace platform
