// The physics world as an engine module: added on first use when the app has not added it.

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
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
  EXPECT_EQ(Physics::installedWorld(), nullptr);
  SceneObject& box = SceneObject::create("Box");
  box.addComponent<platform::BoxCollider>();
  platform::PhysicsWorld* world = Physics::installedWorld();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world, engine.module<platform::PhysicsWorld>());
  EXPECT_TRUE(Physics::raycast(Ray({0, 0, -5.0f}, Vector3::forward())));

  platform::Rigidbody& body = box.addComponent<platform::Rigidbody>();
  step(0.1);
  EXPECT_LT(body.position().y, 0.0f) << "the added world runs the fixed steps";
  EXPECT_EQ(Physics::installedWorld(), world) << "one world";
}

TEST_F(PhysicsWorldTest, AnAddedWorldIsTheOneUsed) {
  platform::PhysicsWorld& added = engine.addModule(std::make_unique<platform::PhysicsWorld>());
  SceneObject::create("Box").addComponent<platform::BoxCollider>();
  EXPECT_EQ(&Physics::world(), &added);
}

TEST(PhysicsWorldWithoutEngineTest, TheFrontDoorRefusesAndNothingIsInstalled) {
  EXPECT_THROW(Physics::world(), std::logic_error);
  EXPECT_EQ(Physics::installedWorld(), nullptr);
}

}  // namespace
}  // namespace physics_test
