// Collider shapes on rotated and scaled objects: what overlaps and what does not, as the trigger
// reports tell it.

#include <string>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/math/MathAssertions.h"
#include "platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using math_test::near;
using platform::BoxCollider;
using platform::Quaternion;
using platform::SceneObject;
using platform::SphereCollider;
using platform::Vector3;

using ColliderTest = PhysicsTest;

// Where a test object stands. The scale defaults to one, so cases that do not scale can leave it
// out.
struct Pose {
  Vector3 position;
  Vector3 eulerDegrees;
  Vector3 scale = Vector3::one();
};

// Two boxes and the answers expected for them: one from the colliders themselves, one from their
// axis-aligned bounds.
struct OverlapCase {
  const char* name;
  Pose first;
  Vector3 firstSize;
  Pose second;
  Vector3 secondSize;
  bool overlaps;
  /// The axis-aligned bounds overlap: only the oriented test can tell the answer.
  bool boundsOverlap;
};

// Each case places two boxes, runs one tick and compares the complete list of contacts, so a
// missing report and an extra one both fail.
TEST_F(ColliderTest, OrientedBoxesOverlapExactly) {
  // Diagonal: a unit box turned 45 degrees about z reaches 0.7071 along x and y.
  const Vector3 unit = Vector3::one();
  const Vector3 quarter{0.0f, 0.0f, 45.0f};
  // The turned unit boxes face each other along the diagonal, where each reaches 0.5. Centres at
  // (0.8, 0.8) are 1.13 apart and miss; at (0.7, 0.7) they are 0.99 apart and meet. Along an axis,
  // half extents add up: a box scaled to 3 against a unit box reaches 1.5 + 0.5 = 2, so 1.95 hits
  // and 2.05 misses. Unlike Rect, boxes whose faces just touch do count as overlapping.
  const OverlapCase cases[] = {
      {"faces touching", {{0, 0, 0}, {}}, unit, {{1.0f, 0, 0}, {}}, unit, true, true},
      {"faces apart", {{0, 0, 0}, {}}, unit, {{1.01f, 0, 0}, {}}, unit, false, false},
      {"turned corners apart (bounds overlap)", {{0, 0, 0}, quarter}, unit, {{0.8f, 0.8f, 0}, quarter}, unit, false,
       true},
      {"turned corners overlapping", {{0, 0, 0}, quarter}, unit, {{0.7f, 0.7f, 0}, quarter}, unit, true, true},
      {"turned plank beside a small box (bounds overlap)", {{0, 0, 0}, quarter, {4.0f, 0.2f, 1.0f}}, unit,
       {{1.0f, -1.0f, 0}, {}}, {0.5f, 0.5f, 0.5f}, false, true},
      {"turned plank through a small box", {{0, 0, 0}, quarter, {4.0f, 0.2f, 1.0f}}, unit, {{1.0f, 1.0f, 0}, {}},
       {0.5f, 0.5f, 0.5f}, true, true},
      {"scaled long in x, reaching", {{0, 0, 0}, {}, {3.0f, 1.0f, 1.0f}}, unit, {{1.95f, 0, 0}, {}}, unit, true, true},
      {"scaled long in x, short of it", {{0, 0, 0}, {}, {3.0f, 1.0f, 1.0f}}, unit, {{2.05f, 0, 0}, {}}, unit, false,
       false},
      {"scaled and turned to lie along z", {{0, 0, 0}, {0, 90.0f, 0}, {3.0f, 1.0f, 1.0f}}, unit, {{0, 0, 1.95f}, {}},
       unit, true, true},
      {"scaled and turned: the old x reach is gone", {{0, 0, 0}, {0, 90.0f, 0}, {3.0f, 1.0f, 1.0f}}, unit,
       {{1.05f, 0, 0}, {}}, unit, false, false},
      {"negative scale is a mirror, not a hole", {{0, 0, 0}, {}, {-2.0f, 1.0f, 1.0f}}, unit, {{1.45f, 0, 0}, {}},
       unit, true, true},
      {"size and scale multiply", {{0, 0, 0}, {}, {2.0f, 1.0f, 1.0f}}, {1.5f, 1.0f, 1.0f}, {{1.95f, 0, 0}, {}}, unit,
       true, true},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& first = place("First", c.first.position, c.first.eulerDegrees, c.first.scale);
    BoxCollider& firstBox = addBox(first, c.firstSize, true);
    // Contacts are recorded from the first object's side, which is why the expected text names
    // First before Second.
    record(first);
    SceneObject& second = place("Second", c.second.position, c.second.eulerDegrees, c.second.scale);
    BoxCollider& secondBox = addBox(second, c.secondSize);
    // Confirms what the case claims about the bounds. Where they overlap and the boxes do not,
    // only the orientation can have decided the result.
    EXPECT_EQ(firstBox.bounds().intersects(secondBox.bounds()), c.boundsOverlap);
    tick();
    EXPECT_EQ(takeContacts(), c.overlaps ? Contacts{"First enters Second"} : Contacts{});
    // Both objects must go before the next case, which places its own pair around the same origin
    // and would otherwise meet the old ones.
    platform::Object::destroyImmediate(first);
    platform::Object::destroyImmediate(second);
  }
}

TEST_F(ColliderTest, EdgesCrossingAtAnAngleAreSeparatedByTheirCrossAxis) {
  // A box balanced on an edge along z, and above it one balanced on an edge along x: only the
  // axis across both edges (the vertical, turned with the whole scene) parts them.
  const Quaternion scene = Quaternion::euler(20.0f, 30.0f, 10.0f);
  struct Case {
    float height;
    bool overlaps;
  };
  // Each box reaches 0.7071 towards the other, 1.414 together, so a height of 1.45 leaves a gap
  // and 1.38 does not. The face normals show no gap even at 1.45: along one of them the centres
  // are 1.025 apart, while the boxes reach 0.5 + 0.854 = 1.354.
  for (const Case& c : {Case{1.45f, false}, Case{1.38f, true}}) {
    SCOPED_TRACE(c.height);
    SceneObject& lower = SceneObject::create("Lower");
    // The right factor acts first: the box is tipped onto its edge, then turned with the scene.
    // The other order would tip it about a world axis and break the arrangement.
    lower.transform().setRotation(scene * Quaternion::euler(0.0f, 0.0f, 45.0f));
    BoxCollider& lowerBox = addBox(lower, Vector3::one(), true);
    record(lower);
    SceneObject& upper = SceneObject::create("Upper");
    upper.transform().setPositionAndRotation(scene * Vector3(0.0f, c.height, 0.0f),
                                             scene * Quaternion::euler(45.0f, 0.0f, 0.0f));
    BoxCollider& upperBox = addBox(upper);
    // If the bounds were already apart, a missing contact would say nothing about the cross axis,
    // so the test stops here instead of going on.
    ASSERT_TRUE(lowerBox.bounds().intersects(upperBox.bounds())) << "the bounds cannot tell";
    tick();
    EXPECT_EQ(takeContacts(), c.overlaps ? Contacts{"Lower enters Upper"} : Contacts{});
    platform::Object::destroyImmediate(lower);
    platform::Object::destroyImmediate(upper);
  }
}

TEST_F(ColliderTest, SpheresOverlapBoxesAndSpheres) {
  struct Case {
    const char* name;
    Vector3 spherePosition;
    float radius;
    Vector3 sphereScale;
    bool withBox;  // else against a sphere of radius 0.5 at the origin
    bool overlaps;
  };
  // Along x the corner stands at 0.7071: a ball at 1.25 reaches in to 0.75 and misses, one at 1.2
  // reaches 0.7 and touches. At (0.9, 0.9) the ball is 1.27 out along a face normal, 0.77 from the
  // face and beyond its radius. In the scaled case the radius becomes 0.5 * 2 = 1, more than the
  // 0.89 to the corner; the x scale of 0.5 would give 0.25 and miss.
  const Case cases[] = {
      // The turned box's corner at 45 degrees is 0.7071 out along x.
      {"beyond a turned box's corner", {1.25f, 0, 0}, 0.5f, Vector3::one(), true, false},
      {"touching a turned box's corner", {1.2f, 0, 0}, 0.5f, Vector3::one(), true, true},
      {"beside a face, within the bounds' corner", {0.9f, 0.9f, 0}, 0.5f, Vector3::one(), true, false},
      {"scaled by its largest component", {1.6f, 0, 0}, 0.5f, {0.5f, 2.0f, 0.5f}, true, true},
      {"spheres touching", {1.0f, 0, 0}, 0.5f, Vector3::one(), false, true},
      {"spheres apart", {1.01f, 0, 0}, 0.5f, Vector3::one(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& target = place("Target", {0, 0, 0}, c.withBox ? Vector3(0, 0, 45.0f) : Vector3::zero());
    if (c.withBox) {
      addBox(target, Vector3::one(), true);
    } else {
      // The radius is left at its default, so the two sphere cases also depend on that default
      // being 0.5.
      target.addComponent<SphereCollider>().setIsTrigger(true);
    }
    record(target);
    SceneObject& ball = place("Ball", c.spherePosition, {}, c.sphereScale);
    // The radius set here is the unscaled one; the object's scale is applied on top of it.
    ball.addComponent<SphereCollider>().setRadius(c.radius);
    tick();
    EXPECT_EQ(takeContacts(), c.overlaps ? Contacts{"Target enters Ball"} : Contacts{});
    platform::Object::destroyImmediate(target);
    platform::Object::destroyImmediate(ball);
  }
}

TEST_F(ColliderTest, ChildCollidersFollowTheirParentsPoseAndScale) {
  SceneObject& parent = place("Parent", {10.0f, 0, 0}, {0, 90.0f, 0}, {2.0f, 2.0f, 2.0f});
  SceneObject& child = SceneObject::create("Child", parent.transform());
  child.transform().setLocalPosition({1.0f, 0, 0});  // turned: world (10, 0, -2)
  BoxCollider& box = addBox(child);
  box.setCenter({0, 0, 0.5f});  // local forward, turned to world +x, doubled: (11, 0, -2)
  const platform::Bounds bounds = box.bounds();
  EXPECT_TRUE(near(bounds.center, {11.0f, 0, -2.0f}, 1e-4f));
  // The parent's scale doubles the unit box, and a quarter turn keeps its faces along the world
  // axes, so the bounds grow no further.
  EXPECT_TRUE(near(bounds.size(), {2.0f, 2.0f, 2.0f}, 1e-4f));
  // The box spans x from 10 to 12, so a point at 20 is pulled back to the face at 12 while y and z
  // stay.
  EXPECT_TRUE(near(box.closestPoint({20.0f, 0, -2.0f}), {12.0f, 0, -2.0f}, 1e-4f));
  // A point inside is its own closest point and is not pushed out to the surface.
  EXPECT_TRUE(near(box.closestPoint({11.2f, 0.1f, -2.0f}), {11.2f, 0.1f, -2.0f}, 1e-4f)) << "inside";
}

TEST_F(ColliderTest, FrictionBelowZeroIsRefused) {
  // Must be in place before setFriction runs, to catch the message it logs.
  platform::LogCapture log;
  BoxCollider& box = addBox(place("Box", {}));
  box.setFriction(-1.0f);
  // The refused value leaves the friction as it was on the new collider, 0.6, instead of clamping
  // it to 0.
  EXPECT_FLOAT_EQ(box.friction(), 0.6f);
  EXPECT_TRUE(log.contains("The friction of 'Box' must be 0 or more, not -1"));
}

}  // namespace
}  // namespace physics_test
