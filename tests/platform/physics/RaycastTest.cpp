// Ray casts: exact hits on rotated and scaled boxes and on spheres, the nearest of several,
// layer masks, triggers, and which colliders count.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/math/MathAssertions.h"
#include "platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using math_test::near;
using platform::BoxCollider;
using platform::Physics;
using platform::QueryTriggers;
using platform::Ray;
using platform::RaycastHit;
using platform::SceneObject;
using platform::Vector3;

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, HitsRotatedAndScaledBoxesAtTheirExactFaces) {
  // Taken from a square root, about 0.866, so the turned case expects a distance of 5 - 0.5 /
  // 0.866, about 4.423.
  const float cos30 = std::sqrt(3.0f) / 2.0f;
  struct Case {
    const char* name;
    Vector3 position;
    Vector3 eulerDegrees;
    Vector3 scale;
    Ray ray;
    float distance;
    Vector3 normal;
  };
  // Distances are in world units along the ray. The scaled box is 2 long in x and the turn stands
  // it up, so its top is at y = 1, 4 below the start. The box hit from below is 4 high around y =
  // 1, so its underside is at -1, 4 above -5. The slanted ray covers 2.5 in both x and z, about
  // 3.54 in all, and arrives at an edge, where the left face is the one expected.
  const Case cases[] = {
      {"axis-aligned", {0, 0, 0}, {}, Vector3::one(), Ray({0, 0, -5.0f}, Vector3::forward()), 4.5f,
       Vector3::back()},
      // Turned 30 degrees about y, its right face (normal (cos 30, 0, -sin 30)) meets the x axis at
      // x = -0.5 / cos 30; the ray passes z = 0.1 to stay off the edge.
      {"turned about y", {0, 0, 0}, {0, 30.0f, 0}, Vector3::one(), Ray({-5.0f, 0, 0}, Vector3::right()),
       5.0f - 0.5f / cos30, {-cos30, 0, 0.5f}},
      {"scaled, then turned to stand upright", {0, 0, 0}, {0, 0, 90.0f}, {2.0f, 1.0f, 1.0f},
       Ray({0.2f, 5.0f, 0}, Vector3::down()), 4.0f, Vector3::up()},
      {"from below, away from the centre", {3.0f, 1.0f, 0}, {}, {1.0f, 4.0f, 1.0f},
       Ray({3.4f, -5.0f, 0.3f}, Vector3::up()), 4.0f, Vector3::down()},
      {"slanted ray", {0, 0, 0}, {}, Vector3::one(), Ray({-3.0f, 0.5f, -3.0f}, {1.0f, 0, 1.0f}),
       std::sqrt(2.0f) * 2.5f, Vector3::left()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = place("Box", c.position, c.eulerDegrees, c.scale);
    addBox(object);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(c.ray, hit, 100.0f));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_TRUE(near(hit.normal, c.normal, 1e-4f));
    // Measured along the ray from its start, so this also ties hit.point to hit.distance.
    EXPECT_TRUE(near(hit.point, c.ray.getPoint(c.distance), 1e-4f));
    EXPECT_EQ(hit.transform(), &object.transform());
    // Most cases build around the origin, so a box left over could be hit in place of the next
    // one.
    platform::Object::destroyImmediate(object);
  }
}

TEST_F(RaycastTest, ChildBoxesTakeTheirParentsPose) {
  // Turned 90 degrees about y, the parent's right is world back; doubled, its child at local x 1
  // sits at z = -2 and reaches 1 unit each way.
  SceneObject& parent = place("Parent", {0, 0, 0}, {0, 90.0f, 0}, {2.0f, 2.0f, 2.0f});
  SceneObject& child = SceneObject::create("Child", parent.transform());
  // The offset is local: the parent's scale of 2 doubles it and its turn swings it onto the z
  // axis.
  child.transform().setLocalPosition({1.0f, 0, 0});
  addBox(child);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(Ray({0, 0, -10.0f}, Vector3::forward()), hit));
  // The near face is at z = -3, 7 from the start at -10. Leaving out the parent's scale or turn
  // would give another distance.
  EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
  EXPECT_TRUE(near(hit.normal, Vector3::back(), 1e-5f));
  EXPECT_EQ(hit.collider->name(), "Child");
}

TEST_F(RaycastTest, MissesWhatItStartsInPointsAwayFromOrCannotReach) {
  addBox(place("Box", {0, 0, 0}));
  struct Case {
    const char* name;
    Ray ray;
    float maxDistance;
    bool hits;
  };
  // The unit box has its faces at 0.5 from the origin. A ray from z = -5 therefore needs a length
  // of 4.5, and that exact length still counts as a hit while 4.49 falls short. The start at z =
  // 0.2 lies inside, from where the box's own far face is not hit.
  const Case cases[] = {
      {"starts inside", Ray({0, 0, 0.2f}, Vector3::forward()), 100.0f, false},
      {"points away", Ray({0, 0, -5.0f}, Vector3::back()), 100.0f, false},
      {"passes beside", Ray({0.6f, 0, -5.0f}, Vector3::forward()), 100.0f, false},
      {"parallel to a face, outside it", Ray({-5.0f, 0.5001f, 0}, Vector3::right()), 100.0f, false},
      {"too short", Ray({0, 0, -5.0f}, Vector3::forward()), 4.49f, false},
      {"just long enough", Ray({0, 0, -5.0f}, Vector3::forward()), 4.5f, true},
      {"no direction", Ray({0, 0, -5.0f}, Vector3::zero()), 100.0f, false},
      {"negative length", Ray({0, 0, -5.0f}, Vector3::forward()), -1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This form takes no hit record and just answers whether something is in the way.
    EXPECT_EQ(Physics::raycast(c.ray, c.maxDistance), c.hits);
  }
}

TEST_F(RaycastTest, HitsSpheresWithTheirSurfaceNormal) {
  // The uneven scale does not make an ellipsoid: the collider stays round and takes the largest
  // factor, 3.
  SceneObject& ball = place("Ball", {0, 2.0f, 0}, {}, {1.0f, 3.0f, 1.0f});
  ball.addComponent<platform::SphereCollider>().setRadius(0.5f);  // radius 1.5 under the scale
  RaycastHit hit;
  // The ray passes 1.5 * sqrt(0.5), about 1.06, above the centre. On a circle of radius 1.5 the
  // surface there is equally far in front of the centre, so the distance is about 3.94 and the
  // normal leans 45 degrees up and back.
  ASSERT_TRUE(Physics::raycast(Ray({0, 2.0f + 1.5f * std::sqrt(0.5f), -5.0f}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.distance, 5.0f - 1.5f * std::sqrt(0.5f), 1e-4f);
  EXPECT_TRUE(near(hit.normal, Vector3(0, 1.0f, -1.0f).normalized(), 1e-4f));
  EXPECT_FALSE(Physics::raycast(Ray({0, 2.0f, 0}, Vector3::forward()))) << "from the centre";
}

TEST_F(RaycastTest, TheNearestHitWinsAndAllHitsComeNearestFirst) {
  // Created out of order on purpose: a result in creation order would start with Far.
  addBox(place("Far", {0, 0, 6.0f}));
  addBox(place("Near", {0, 0, 2.0f}));
  addBox(place("Middle", {0, 0, 4.0f}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(Ray({0, 0, 0}, Vector3::forward()), hit));
  EXPECT_EQ(hit.collider->name(), "Near");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);

  // The near faces are at 1.5, 3.5 and 5.5, so a length of 5 leaves Far out. The limit applies to
  // the surface that is hit.
  const std::vector<RaycastHit> hits = Physics::raycastAll(Ray({0, 0, 0}, Vector3::forward()), 5.0f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->name(), "Near");
  EXPECT_EQ(hits[1].collider->name(), "Middle");
}

TEST_F(RaycastTest, EquallyNearHitsGoToTheOlderCollider) {
  addBox(place("Older", {0, 0, 2.0f}));
  // Taller, but equally deep, so both near faces lie at z = 1.5 and the distances tie. The
  // collider added first is expected to win.
  addBox(place("Younger", {0, 0, 2.0f}), {1.0f, 2.0f, 1.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(Ray({0, 0, 0}, Vector3::forward()), hit));
  EXPECT_EQ(hit.collider->name(), "Older");
}

TEST_F(RaycastTest, LayerMasksChooseWhatCanBeHit) {
  SceneObject& shield = place("Shield", {0, 0, 2.0f});
  shield.setLayer(9);
  addBox(shield);
  SceneObject& pipe = place("Pipe", {0, 0, 4.0f});
  pipe.setLayer(11);
  addBox(pipe);
  SceneObject& top = place("Top", {0, 0, 6.0f});
  top.setLayer(31);
  addBox(top);
  // One ray passes through all three boxes, with near faces at 1.5, 3.5 and 5.5, so the mask alone
  // decides which of them is the nearest hit.
  const Ray ray({0, 0, 0}, Vector3::forward());
  struct Case {
    const char* name;
    int mask;
    const char* hit;  // null: nothing
  };
  // A mask has one bit per layer. Layer 31 is shifted as unsigned and then cast, which makes the
  // mask negative, so masks must be tested by their bits and not by being above zero.
  const Case cases[] = {
      {"every layer", Physics::kAllLayers, "Shield"},
      {"the pipe layer sees through the shield", 1 << 11, "Pipe"},
      {"layer 31 (the sign bit)", static_cast<int>(1u << 31), "Top"},
      {"two layers", (1 << 11) | (1 << 9), "Shield"},
      {"no layer", 0, nullptr},
      {"a layer nothing is on", 1 << 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::raycast(ray, hit, 100.0f, c.mask);
    // Ends the test on a mismatch, so the name below is not read from a hit that was not filled
    // in.
    ASSERT_EQ(found, c.hit != nullptr);
    if (c.hit) {
      EXPECT_EQ(hit.collider->name(), c.hit);
    }
  }
}

TEST_F(RaycastTest, TriggersAreHitUnlessAskedToBeIgnored) {
  // The trigger stands in front of the solid box, so a ray that reaches the solid one must have
  // passed over the trigger.
  addBox(place("Trigger", {0, 0, 2.0f}), Vector3::one(), true);
  addBox(place("Solid", {0, 0, 4.0f}));
  const Ray ray({0, 0, 0}, Vector3::forward());
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(ray, hit));
  EXPECT_EQ(hit.collider->name(), "Trigger");
  // The same hit record is used again and now has to name the other collider.
  ASSERT_TRUE(Physics::raycast(ray, hit, 100.0f, Physics::kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->name(), "Solid");
  EXPECT_EQ(Physics::raycastAll(ray, 100.0f, Physics::kAllLayers, QueryTriggers::Ignore).size(), 1u);
}

TEST_F(RaycastTest, OnlyCollidersThatTakePartAreHit) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*leave)(SceneObject& object, BoxCollider& collider);
  };
  const Case cases[] = {
      {"collider disabled", [](SceneObject&, BoxCollider& c) { c.setEnabled(false); }},
      {"object inactive", [](SceneObject& o, BoxCollider&) { o.setActive(false); }},
      {"object destroyed at the frame end", [](SceneObject& o, BoxCollider&) { platform::Object::destroy(o); }},
  };
  const Ray ray({0, 0, 0}, Vector3::forward());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = place("Box", {0, 0, 2.0f});
    BoxCollider& box = addBox(object);
    // Shows that the ray does reach the box beforehand, so the misses below come from leaving and
    // not from a bad aim.
    ASSERT_TRUE(Physics::raycast(ray));
    c.leave(object, box);
    // No frame runs after leaving, so queries must drop the collider at once, even where the
    // destruction itself waits for the frame end.
    EXPECT_FALSE(Physics::raycast(ray));
    EXPECT_TRUE(Physics::raycastAll(ray).empty());
    RaycastHit own;
    // The collider still exists in all three cases, so the reference may be used. Its own raycast
    // does not ask whether it takes part in the world.
    EXPECT_TRUE(box.raycast(ray, own, 100.0f)) << "asked directly, the collider still answers";
    // The object stands in the ray's path, so it is removed before the next case places its own.
    platform::Object::destroyImmediate(object);
  }
}

TEST_F(RaycastTest, QueriesSeeTransformsAsTheyAreNow) {
  SceneObject& box = place("Box", {0, 0, 2.0f});
  addBox(box);
  // Gives the world a step with the box at z = 2. An answer from the pose of that step would be
  // 1.5 and not the 7.5 expected below.
  tick();
  box.transform().setPosition({0, 0, 8.0f});  // moved after the step, before any other
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(Ray({0, 0, 0}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
}

TEST_F(RaycastTest, AHitKeepsItsColliderOnlyAsLongAsItLives) {
  SceneObject& box = place("Box", {0, 0, 2.0f});
  addBox(box);
  box.addComponent<platform::Rigidbody>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(Ray({0, 0, 0}, Vector3::forward()), hit));
  // The hit leads from the collider to the body on the same object; both are still alive here.
  EXPECT_EQ(hit.rigidbody(), box.getComponent<platform::Rigidbody>());
  // From here on the reference box must not be used. The hit record outlives the object, and its
  // accessors must give null and not a dangling pointer.
  platform::Object::destroyImmediate(box);
  EXPECT_EQ(hit.collider.get(), nullptr);
  EXPECT_EQ(hit.transform(), nullptr);
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

}  // namespace
}  // namespace physics_test
