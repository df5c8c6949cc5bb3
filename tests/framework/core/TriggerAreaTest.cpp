/*
 * Drives a trigger area by moving cubes in and out of it and checks who hears the resulting
 * events. An event goes from the area's object up to its ancestors, or to every listener of the
 * name once global dispatch is on. Listeners are Hears components from the shared fixture, and
 * each move needs a step before its event can be seen.
 */
#include "framework/core/TriggerArea.h"

#include <gtest/gtest.h>

#include "framework/core/ConfigurationError.h"
#include "framework/core/RelayFixture.h"

namespace trigger_area_test {

using relay_test::Hears;
using relay_test::RelayTest;
using platform::SceneObject;
using platform::Vector3;

TEST_F(RelayTest, TriggerAreaBubblesOrBroadcastsUnderItsNames) {
  SceneObject& level = SceneObject::create("Level");
  auto& ancestor = level.addComponent<Hears<platform::Collider*>>();
  SceneObject& finish = triggerAt("Finish", Vector3(0, 0, 0), &level.transform());
  auto& area = finish.addComponent<Orvel::TriggerArea>();
  area.setTriggerEnterEventName("FINISH_REACHED");
  SceneObject& elsewhere = SceneObject::create("Hud");
  auto& bystander = elsewhere.addComponent<Hears<platform::Collider*>>();
  // Starts nine units away, so that entering later is a real move and not an overlap from the
  // start.
  SceneObject& rocket = triggerAt("Rocket", Vector3(0, 9, 0));
  step();
  ancestor.listen("FINISH_REACHED");
  bystander.listen("FINISH_REACHED");
  bystander.listen("FINISH_REACHED", true);

  rocket.transform().setPosition(Vector3::zero());
  step(0.02);
  ASSERT_EQ(ancestor.heard.size(), 1u);
  EXPECT_EQ(ancestor.heard[0].sender, &finish);
  EXPECT_TRUE(bystander.heard.empty());

  area.setUseGlobalDispatch(true);
  // The rocket must leave before it can enter again and cause a second enter event.
  rocket.transform().setPosition(Vector3(0, 9, 0));
  step(0.02);
  EXPECT_EQ(ancestor.heard.size(), 1u);  // the exit goes under the default exit name
  rocket.transform().setPosition(Vector3::zero());
  step(0.02);
  EXPECT_EQ(ancestor.heard.size(), 2u);
  // Two registrations of one component give two calls for one broadcast, taking the count from 0
  // to 2.
  EXPECT_EQ(bystander.heard.size(), 2u);  // its own key and the global one
}

TEST_F(RelayTest, TriggerAreaUsesTheDefaultNamesAndTheColliderOnItsObject) {
  SceneObject& zone = triggerAt("Zone", Vector3::zero());
  auto& area = zone.addComponent<Orvel::TriggerArea>();
  auto& listener = zone.addComponent<Hears<platform::Collider*>>();
  step();
  EXPECT_EQ(area.triggerCollider(), zone.getComponent<platform::BoxCollider>());
  listener.listen("TriggerArea.DefaultEnterEvent");
  listener.listen("TriggerArea.DefaultExitEvent");
  // Created after the listeners are registered, because it overlaps the zone at once and its enter
  // event would otherwise be missed.
  SceneObject& visitor = triggerAt("Visitor", Vector3::zero());
  step(0.02);
  visitor.transform().setPosition(Vector3(9, 0, 0));
  step(0.02);
  ASSERT_EQ(listener.heard.size(), 2u);
  EXPECT_EQ(listener.heard[0].name, "TriggerArea.DefaultEnterEvent");
  EXPECT_EQ(listener.heard[1].name, "TriggerArea.DefaultExitEvent");
}

TEST_F(RelayTest, TriggerAreaWithoutAColliderFailsWhenItStarts) {
  SceneObject::create("Empty").addComponent<Orvel::TriggerArea>();
  try {
    step();
    // Reached only if the step returns without throwing.
    FAIL() << "no configuration error";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_STREQ(error.what(), "[TriggerArea::Start] TriggerArea MUST have a collider!");
  }
}

}  // namespace trigger_area_test
