/*
 * Tests rays and planes, whose constructors normalise the direction or normal given to them so
 * that distances come out in world units. A plane keeps its unit normal and a signed offset, and
 * points on the side the normal faces have positive distance. A raycast joins the two and reports
 * its distance along the ray.
 */
#include <gtest/gtest.h>

#include "platform/math/MathAssertions.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"

namespace platform {
namespace {

using math_test::near;

TEST(RayTest, DirectionIsUnitAndPointsAreAlongIt) {
  const Ray ray({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 4.0f});
  EXPECT_EQ(ray.direction, Vector3::forward());
  EXPECT_TRUE(near(ray.getPoint(2.5f), {1.0f, 2.0f, 5.5f}));
  EXPECT_TRUE(near(ray.getPoint(-1.0f), {1.0f, 2.0f, 2.0f}));
}

TEST(PlaneTest, DistanceIsSignedTowardsTheNormal) {
  const Plane floor(Vector3{0.0f, 3.0f, 0.0f}, Vector3{0.0f, 2.0f, 0.0f});
  EXPECT_EQ(floor.normal, Vector3::up());
  // The offset is minus the dot product of the normal and a point on the plane: -(1 * 2) = -2. A
  // point at height 7 is then 7 - 2 = 5 away.
  EXPECT_EQ(floor.distance, -2.0f);
  EXPECT_FLOAT_EQ(floor.getDistanceToPoint({5.0f, 7.0f, 1.0f}), 5.0f);
  EXPECT_FLOAT_EQ(floor.getDistanceToPoint({5.0f, -1.0f, 1.0f}), -3.0f);
  EXPECT_TRUE(floor.getSide({0.0f, 3.0f, 0.0f}));
  EXPECT_FALSE(floor.sameSide({0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(near(floor.closestPointOnPlane({4.0f, 9.0f, -1.0f}), {4.0f, 2.0f, -1.0f}));
  EXPECT_FLOAT_EQ(floor.flipped().getDistanceToPoint({0.0f, 7.0f, 0.0f}), -5.0f);
}

TEST(PlaneTest, ThreePointsFaceTheSideTheyAppearClockwiseFrom) {
  // Seen from above, x to the right and +z up the page, these run clockwise; seen from below
  // the other way round.
  const Plane plane({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f});
  EXPECT_TRUE(near(plane.normal, Vector3::up()));
  const Plane reversed({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(near(reversed.normal, Vector3::down()));
}

TEST(PlaneTest, RaycastReportsTheDistanceEvenWhenItMisses) {
  const Plane floor(Vector3::up(), Vector3::zero());
  struct Case {
    const char* what;
    Ray ray;
    bool hits;
    float enter;
  };
  // Hits count from both faces. The slanted ray needs 3 * sqrt(2) = 4.2426 to fall 3 units, as its
  // unit direction drops 1 / sqrt(2) per unit.
  const Case cases[] = {
      {"straight down from above", Ray({1.0f, 4.0f, 2.0f}, Vector3::down()), true, 4.0f},
      {"slanted down", Ray({0.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 1.0f}), true, 4.2426407f},
      {"from below, upwards", Ray({0.0f, -2.0f, 0.0f}, Vector3::up()), true, 2.0f},
      {"away from the plane", Ray({0.0f, 4.0f, 0.0f}, Vector3::up()), false, -4.0f},
      {"parallel", Ray({0.0f, 4.0f, 0.0f}, Vector3::right()), false, 0.0f},
      {"starting on it, along it", Ray(Vector3::zero(), Vector3::forward()), false, 0.0f},
  };
  for (const Case& c : cases) {
    // The odd start value shows that raycast writes enter on a miss too.
    float enter = 123.0f;
    EXPECT_EQ(floor.raycast(c.ray, enter), c.hits) << c.what;
    EXPECT_NEAR(enter, c.enter, 1e-5f) << c.what;
    // Rays parallel to the floor report 0 whether or not they touch it, so the point check is
    // skipped for them.
    if (c.ray.direction.y != 0.0f) {
      EXPECT_NEAR(floor.getDistanceToPoint(c.ray.getPoint(enter)), 0.0f, 1e-5f) << c.what;
    }
  }
}

}  // namespace
}  // namespace platform
