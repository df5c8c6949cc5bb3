/*
 * Checks the axis-aligned box type: building it from corners or from a centre and size, numbering
 * its corners, testing overlap and growing it. A box keeps its centre and half sizes, from which
 * min, max and size follow. The static_asserts run at compile time, so a fault there stops the
 * build.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"

namespace platform {
namespace {

TEST(BoundsTest, CornersInAnyOrderMakeTheSameBox) {
  constexpr Bounds box = Bounds::fromMinMax({2.0f, -1.0f, 4.0f}, {-2.0f, 3.0f, 0.0f});
  static_assert(box.min() == Vector3(-2.0f, -1.0f, 0.0f));
  static_assert(box.max() == Vector3(2.0f, 3.0f, 4.0f));
  static_assert(box.center == Vector3(0.0f, 1.0f, 2.0f));
  static_assert(box.size() == Vector3(4.0f, 4.0f, 4.0f));
  // A negative size counts by its magnitude: -2 gives a half size of 1.
  static_assert(Bounds({}, {-2.0f, 2.0f, 2.0f}).extents == Vector3(1.0f, 1.0f, 1.0f));
}

TEST(BoundsTest, EachCornerIndexPicksItsOwnSides) {
  constexpr Bounds box = Bounds::fromMinMax({-2.0f, -1.0f, 0.0f}, {2.0f, 3.0f, 4.0f});
  static_assert(box.corner(0) == box.min());
  static_assert(box.corner(7) == box.max());
  static_assert(box.corner(1) == Vector3(2.0f, -1.0f, 0.0f));
  static_assert(box.corner(2) == Vector3(-2.0f, 3.0f, 0.0f));
  static_assert(box.corner(4) == Vector3(-2.0f, -1.0f, 4.0f));
  // The index is read as bits, 1 for x, 2 for y and 4 for z, a set bit picking the maximum. So 6 =
  // 2 + 4 takes the low x and the high y and z.
  static_assert(box.corner(6) == Vector3(-2.0f, 3.0f, 4.0f));
}

TEST(BoundsTest, ContainsAndIntersectsIncludeTheBoundary) {
  // one() is the full size, so the box runs from -0.5 to 0.5.
  const Bounds unit({}, Vector3::one());
  EXPECT_TRUE(unit.contains({0.5f, 0.5f, 0.5f}));
  EXPECT_FALSE(unit.contains({0.5f, 0.5f, 0.51f}));
  EXPECT_TRUE(unit.intersects(Bounds({1.0f, 0.0f, 0.0f}, Vector3::one()))) << "touching";
  EXPECT_FALSE(unit.intersects(Bounds({1.1f, 0.0f, 0.0f}, Vector3::one())));
  EXPECT_FALSE(unit.intersects(Bounds({0.0f, 0.0f, -1.2f}, Vector3::one())));
}

TEST(BoundsTest, EncapsulateGrowsJustEnough) {
  // A box without size still holds its centre point, so the origin stays inside as the box grows.
  Bounds box({}, Vector3::zero());
  box.encapsulate(Vector3{1.0f, -2.0f, 0.5f});
  EXPECT_EQ(box, Bounds::fromMinMax({0.0f, -2.0f, 0.0f}, {1.0f, 0.0f, 0.5f}));
  box.encapsulate(Vector3{0.5f, -1.0f, 0.25f});
  EXPECT_EQ(box, Bounds::fromMinMax({0.0f, -2.0f, 0.0f}, {1.0f, 0.0f, 0.5f}))
      << "inside: unchanged";
  // This box spans 4 to 6 in x and -1 to 1 in y and z.
  box.encapsulate(Bounds({5.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(box, Bounds::fromMinMax({0.0f, -2.0f, -1.0f}, {6.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace platform
