// The physics world as an engine module: added on first use when the app has not added it; its
// broad phase, which must find every pair a walk over all pairs would.

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactManifold.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace physics_test {
namespace {

using platform::Physics;
using platform::Ray;
using platform::SceneObject;
using platform::Vector3;

using PhysicsWorldTest = EngineFixture;

TEST_F(PhysicsWorldTest, TheFirstColliderAddsTheWorldAndItStepsFromThen) {
  // Has to be asked before the first collider exists. installedWorld() looks without adding a
  // world, so the question does not spoil the test.
  EXPECT_EQ(Physics::installedWorld(), nullptr);
  SceneObject& box = SceneObject::create("Box");
  box.addComponent<platform::BoxCollider>();
  platform::PhysicsWorld* world = Physics::installedWorld();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world, engine.module<platform::PhysicsWorld>());
  // No step has run yet: a collider can be hit by rays as soon as it has been added.
  EXPECT_TRUE(Physics::raycast(Ray({0, 0, -5.0f}, Vector3::forward())));

  platform::Rigidbody& body = box.addComponent<platform::Rigidbody>();
  // Gravity is left on, so a box that starts at y = 0 drops below it once fixed steps reach the
  // new world.
  step(0.1);
  EXPECT_LT(body.position().y, 0.0f) << "the added world runs the fixed steps";
  EXPECT_EQ(Physics::installedWorld(), world) << "one world";
}

TEST_F(PhysicsWorldTest, AnAddedWorldIsTheOneUsed) {
  platform::PhysicsWorld& added = engine.addModule(std::make_unique<platform::PhysicsWorld>());
  SceneObject::create("Box").addComponent<platform::BoxCollider>();
  // Comparing addresses shows that the collider joined the world added by hand and did not bring
  // in a second one.
  EXPECT_EQ(&Physics::world(), &added);
}

TEST(PhysicsWorldWithoutEngineTest, TheFrontDoorRefusesAndNothingIsInstalled) {
  // No fixture here, so no engine is running. world() throws in that state, whereas
  // installedWorld() answers null.
  EXPECT_THROW(Physics::world(), std::logic_error);
  EXPECT_EQ(Physics::installedWorld(), nullptr);
}

// Broad phase --------------------------------------------------------------------------------------

class BroadPhaseTest : public PhysicsTest {
 protected:
  /// Boxes of random size and turn spread along `axis`, close enough that many touch.
  std::vector<platform::Collider*> scatter(int axis, int count) {
    // Each axis gets its own seed, 11 to 13, so the three scenes differ from one another but
    // repeat from run to run.
    platform::Random random(11u + static_cast<unsigned>(axis));
    std::vector<platform::Collider*> colliders;
    for (int i = 0; i < count; ++i) {
      // The order of draws within one call is up to the compiler, so scenes may differ between
      // builds. The test allows for that by working out its expectation from the scene it got.
      Vector3 position(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
      // Replaces the drawn coordinate with an even spacing of 0.6. Sizes run from 0.4 to 1.2, so
      // neighbours often overlap while distant boxes do not.
      position[axis] = static_cast<float>(i) * 0.6f;
      const float turn = random.range(0.0f, 90.0f);
      SceneObject& object = place("Box" + std::to_string(i), position, {0.0f, turn, turn * 0.5f});
      colliders.push_back(&addBox(object, {random.range(0.4f, 1.2f), random.range(0.4f, 1.2f), 0.8f}));
      // Boxes 0, 3, 6 and so on stay without a body, which gives some touching pairs that must not
      // be reported. Without gravity the others keep their poses until the step looks for
      // contacts.
      if (i % 3 != 0) object.addComponent<platform::Rigidbody>().setUseGravity(false);
      record(object);
    }
    return colliders;
  }

  /// What a walk over all pairs finds: "<first> hits <second>" for each touching solid pair with
  /// a body, both ways round.
  static std::vector<std::string> touchingPairs(const std::vector<platform::Collider*>& colliders) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      // Starting at i + 1 visits each pair once and leaves out a collider paired with itself; the
      // two lines pushed below cover both directions.
      for (std::size_t j = i + 1; j < colliders.size(); ++j) {
        platform::Collider& a = *colliders[i];
        platform::Collider& b = *colliders[j];
        if (!a.attachedRigidbody() && !b.attachedRigidbody()) continue;
        platform::ContactManifold manifold;
        if (!platform::ContactManifold::collide(a.worldShape(), b.worldShape(), manifold)) continue;
        found.push_back(a.name() + " hits " + b.name());
        found.push_back(b.name() + " hits " + a.name());
      }
    }
    // The world reports in an order of its own, so both lists are sorted before they are compared.
    std::sort(found.begin(), found.end());
    return found;
  }
};

TEST_F(BroadPhaseTest, FindsEveryTouchingPairWhicheverAxisTheBodiesSpreadAlong) {
  for (int axis = 0; axis < 3; ++axis) {
    SCOPED_TRACE("spread along axis " + std::to_string(axis));
    const std::vector<platform::Collider*> colliders = scatter(axis, 40);
    // Worked out before the tick, because the step pushes overlapping bodies apart and the poses
    // would no longer be those it tested.
    const std::vector<std::string> expected = touchingPairs(colliders);
    ASSERT_GT(expected.size(), 20u) << "a scene where many boxes touch";
    tick();
    Contacts reported = takeContacts();
    std::sort(reported.begin(), reported.end());
    // Comparing whole lists catches missed pairs as well as extra and doubled ones.
    EXPECT_EQ(reported, expected);
    // Names and places repeat for the next axis, so this scene has to be gone and its log emptied
    // first.
    for (platform::Collider* collider : colliders) platform::Object::destroyImmediate(collider->sceneObject());
    tick();
    takeContacts();
  }
}

TEST_F(BroadPhaseTest, AColliderWhosePoseIsNotANumberMeetsNothingAndStopsNothing) {
  pad();
  // NaN compares false with every number, itself included, so it can upset any ordering or overlap
  // test it gets into. The other two colliders must still find each other.
  SceneObject& lost = place("Lost", {NAN, 0.0f, 0.0f});
  addBox(lost);
  record(lost);
  // The underside starts at y = -0.05, already inside the pad, so the first step has a contact to
  // report.
  ContactRecorder& box = record(dynamicBox("Box", {0.0f, 0.45f, 0.0f}).sceneObject());
  tick();
  EXPECT_EQ(takeContacts(), (Contacts{"Box hits Pad"}));
  EXPECT_EQ(box.collisions.size(), 1u);
}

TEST_F(BroadPhaseTest, AHandlerThatStepsTheWorldAgainGetsAStepOfItsOwn) {
  pad();
  platform::Rigidbody& body = dynamicBox("Box", {0.0f, 0.45f, 0.0f});
  ContactRecorder& box = record(body.sceneObject());
  // A second box touching the pad gives the outer step another pair to deal with while the handler
  // steps the world.
  dynamicBox("Other", {5.0f, 0.45f, 0.0f});
  int nested = 0;
  box.onCollision = [&] {
    // Steps the world from within the delivery of its own reports. The counter limits this to the
    // first collision; otherwise a collision reported by the inner step could call back in without
    // end.
    if (nested++ == 0) world.fixedStep(0.02f);
  };
  tick(3);
  EXPECT_GE(nested, 1);
  EXPECT_TRUE(std::isfinite(body.position().y));
  // Half the box's height is 0.5, so that is where its centre rests; it began 0.05 too deep.
  EXPECT_NEAR(body.position().y, 0.5f, 0.05f) << "the box still rests on the pad";
}

}  // namespace
}  // namespace physics_test
