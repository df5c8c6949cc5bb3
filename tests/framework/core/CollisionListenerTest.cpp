/*
 * Checks that physics callbacks on a child object travel up the hierarchy as named events. A relay
 * sits on the hull, a recording listener on its parent rocket, and moving or falling bodies cause
 * the contacts. The tests step the engine once so that everything is set up, subscribe, and then
 * step in fixed amounts to let physics report.
 */
#include "framework/core/CollisionListener.h"

#include <gtest/gtest.h>

#include "framework/core/RelayFixture.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace collision_listener_test {

using relay_test::Hears;
using relay_test::RelayTest;
using platform::SceneObject;
using platform::Vector3;

TEST(CollisionListenerNames, AreTheGamesEventNames) {
  EXPECT_EQ(Orvel::CollisionListener::ON_COLLISION_ENTER, "ON_COLLISION_ENTER");
  EXPECT_EQ(Orvel::CollisionListener::ON_COLLISION_EXIT, "ON_COLLISION_EXIT");
  EXPECT_EQ(Orvel::CollisionListener::ON_TRIGGER_ENTER, "ON_TRIGGER_ENTER");
  EXPECT_EQ(Orvel::CollisionListener::ON_TRIGGER_EXIT, "ON_TRIGGER_EXIT");
}

TEST_F(RelayTest, TriggerEntryOfAChildReachesItsAncestorOnceWithTheChildAsSender) {
  SceneObject& rocket = SceneObject::create("Rocket");
  auto& listener = rocket.addComponent<Hears<platform::Collider*>>();
  SceneObject& hull = triggerAt("Hull", Vector3(0, 0, 0), &rocket.transform());
  hull.addComponent<Orvel::CollisionListener>();
  step();
  listener.listen(Orvel::CollisionListener::ON_TRIGGER_ENTER);
  listener.listen(Orvel::CollisionListener::ON_TRIGGER_EXIT);

  SceneObject& cloud = triggerAt("Cloud", Vector3(0, 5, 0));
  // At a height of 5 the cloud does not touch the hull, so this step proves that nothing is sent
  // without contact.
  step(0.02);
  EXPECT_TRUE(listener.heard.empty());
  // Half a unit from the hull's centre the two volumes overlap.
  cloud.transform().setPosition(Vector3(0, 0.5f, 0));
  step(0.02);
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].name, "ON_TRIGGER_ENTER");
  // The sender is the object that was touched, not the rocket that hears it, and the payload is
  // the other side's collider.
  EXPECT_EQ(listener.heard[0].sender, &hull);
  EXPECT_EQ(listener.heard[0].payload, cloud.getComponent<platform::BoxCollider>());

  cloud.transform().setPosition(Vector3(0, 5, 0));
  step(0.02);
  ASSERT_EQ(listener.heard.size(), 2u);
  EXPECT_EQ(listener.heard[1].name, "ON_TRIGGER_EXIT");
}

TEST_F(RelayTest, CollisionsBubbleWithTheirRecord) {
  SceneObject& rocket = SceneObject::create("Rocket");
  auto& listener = rocket.addComponent<Hears<platform::Collision*>>();
  SceneObject& hull = SceneObject::create("Hull", rocket.transform());
  hull.addComponent<platform::BoxCollider>();
  hull.addComponent<Orvel::CollisionListener>();
  SceneObject& rock = SceneObject::create("Rock");
  rock.transform().setPosition(Vector3(0, 3, 0));
  rock.addComponent<platform::BoxCollider>();
  // The rock has the rigidbody and falls onto the hull, which has just a collider.
  rock.addComponent<platform::Rigidbody>();
  step();
  listener.listen(Orvel::CollisionListener::ON_COLLISION_ENTER);
  // Stops at the first event; the limit of 120 steps of 0.02 s allows 2.4 s of fall, so a missing
  // event fails the test instead of hanging it.
  for (int i = 0; i < 120 && listener.heard.empty(); ++i) step(0.02);
  ASSERT_FALSE(listener.heard.empty());
  EXPECT_EQ(listener.heard[0].name, "ON_COLLISION_ENTER");
  EXPECT_EQ(listener.heard[0].sender, &hull);
}

}  // namespace collision_listener_test
