#include "framework/core/CollisionListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Dispatcher.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/core/TriggerArea.h"
#include "framework/core/ConfigurationError.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace collision_listener_test {

using Orvel::Event;
using Orvel::EventHandler;
using platform::SceneObject;
using platform::Vector3;

/// Records which events of one payload type reached it, with their sender and payload.
template <typename Payload>
class Hears : public platform::Component {
 public:
  struct Heard {
    std::string name;
    platform::Object* sender;
    Payload payload;
  };
  void listen(const std::string& name, bool global = false) {
    const auto handler = EventHandler<Payload>::bind(this, &Hears::onEvent);
    if (global) {
      Orvel::Dispatcher::instance()->add(name, handler);
    } else {
      Orvel::OrvelExtensions::addListener(*this, name, handler);
    }
  }
  std::vector<Heard> heard;

 private:
  void onEvent(platform::Object* sender, Event<Payload>& event) { heard.push_back({event.eventName, sender, event.data}); }
};

class RelayTest : public EngineFixture {
 protected:
  RelayTest() { SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>(); }

  /// A trigger cube at `position`.
  static SceneObject& triggerAt(const char* name, Vector3 position, platform::Transform* parent = nullptr) {
    SceneObject& object = parent ? SceneObject::create(name, *parent) : SceneObject::create(name);
    object.transform().setPosition(position);
    object.addComponent<platform::BoxCollider>().setIsTrigger(true);
    return object;
  }
};

TEST_F(RelayTest, TriggerEntryOfAChildReachesItsAncestorOnceWithTheChildAsSender) {
  SceneObject& rocket = SceneObject::create("Rocket");
  auto& listener = rocket.addComponent<Hears<platform::Collider*>>();
  SceneObject& hull = triggerAt("Hull", Vector3(0, 0, 0), &rocket.transform());
  hull.addComponent<Orvel::CollisionListener>();
  step();
  listener.listen(Orvel::CollisionListener::ON_TRIGGER_ENTER);
  listener.listen(Orvel::CollisionListener::ON_TRIGGER_EXIT);

  SceneObject& cloud = triggerAt("Cloud", Vector3(0, 5, 0));
  step(0.02);
  EXPECT_TRUE(listener.heard.empty());
  cloud.transform().setPosition(Vector3(0, 0.5f, 0));
  step(0.02);
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].name, "ON_TRIGGER_ENTER");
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
  rock.addComponent<platform::Rigidbody>();
  step();
  listener.listen(Orvel::CollisionListener::ON_COLLISION_ENTER);
  for (int i = 0; i < 120 && listener.heard.empty(); ++i) step(0.02);
  ASSERT_FALSE(listener.heard.empty());
  EXPECT_EQ(listener.heard[0].name, "ON_COLLISION_ENTER");
  EXPECT_EQ(listener.heard[0].sender, &hull);
}

TEST_F(RelayTest, TriggerAreaBubblesOrBroadcastsUnderItsNames) {
  SceneObject& level = SceneObject::create("Level");
  auto& ancestor = level.addComponent<Hears<platform::Collider*>>();
  SceneObject& finish = triggerAt("Finish", Vector3(0, 0, 0), &level.transform());
  auto& area = finish.addComponent<Orvel::TriggerArea>();
  area.setTriggerEnterEventName("FINISH_REACHED");
  SceneObject& elsewhere = SceneObject::create("Hud");
  auto& bystander = elsewhere.addComponent<Hears<platform::Collider*>>();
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
  rocket.transform().setPosition(Vector3(0, 9, 0));
  step(0.02);
  EXPECT_EQ(ancestor.heard.size(), 1u);  // the exit goes under the default exit name
  rocket.transform().setPosition(Vector3::zero());
  step(0.02);
  EXPECT_EQ(ancestor.heard.size(), 2u);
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
    FAIL() << "no configuration error";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_STREQ(error.what(), "[TriggerArea::Start] TriggerArea MUST have a collider!");
  }
}

}  // namespace collision_listener_test
