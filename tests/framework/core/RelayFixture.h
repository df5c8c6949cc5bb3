#pragma once
// A bus and trigger cubes for the relay tests, and a component that records what it hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Dispatcher.h"
#include "framework/core/OrvelExtensions.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace relay_test {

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
    const auto handler = Orvel::EventHandler<Payload>::bind(this, &Hears::onEvent);
    if (global) {
      Orvel::Dispatcher::instance()->add(name, handler);
    } else {
      Orvel::OrvelExtensions::addListener(*this, name, handler);
    }
  }
  std::vector<Heard> heard;

 private:
  void onEvent(platform::Object* sender, Orvel::Event<Payload>& event) { heard.push_back({event.eventName, sender, event.data}); }
};

class RelayTest : public EngineFixture {
 protected:
  RelayTest() { platform::SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>(); }

  /// A trigger cube at `position`.
  static platform::SceneObject& triggerAt(const char* name, platform::Vector3 position, platform::Transform* parent = nullptr) {
    platform::SceneObject& object = parent ? platform::SceneObject::create(name, *parent) : platform::SceneObject::create(name);
    object.transform().setPosition(position);
    object.addComponent<platform::BoxCollider>().setIsTrigger(true);
    return object;
  }
};

}  // namespace relay_test
