#pragma once
// What the physics tests share: an engine with a physics world, frames of exactly one fixed step,
// helpers that place posed objects with colliders, and a component that writes every contact
// report it gets into a log as "<object> enters|exits|hits|leaves <other object>".

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace physics_test {

using Contacts = std::vector<std::string>;

class ContactRecorder : public platform::Component {
 public:
  using Action = std::function<void(ContactRecorder&, platform::Collider& other)>;

  explicit ContactRecorder(Contacts& log) : log_(log) {}

  /// Runs after a trigger entry is logged.
  Action onEnter;
  /// Runs after a collision entry is logged.
  std::function<void()> onCollision;
  /// Every collision record received, enter and exit alike.
  std::vector<platform::Collision> collisions;

 protected:
  void onTriggerEnter(platform::Collider& other) override {
    log_.push_back(name() + " enters " + other.name());
    if (onEnter) onEnter(*this, other);
  }
  void onTriggerExit(platform::Collider& other) override { log_.push_back(name() + " exits " + other.name()); }
  void onCollisionEnter(const platform::Collision& collision) override {
    log_.push_back(name() + " hits " + collision.collider->name());
    collisions.push_back(collision);
    if (onCollision) onCollision();
  }
  void onCollisionExit(const platform::Collision& collision) override {
    log_.push_back(name() + " leaves " + collision.collider->name());
    collisions.push_back(collision);
  }

 private:
  Contacts& log_;
};

// The log is a base built before the engine, so it outlives the engine's teardown.
struct ContactLogOwner {
  Contacts contacts;
};

class PhysicsTest : public ContactLogOwner, public EngineFixture {
 protected:
  /// Frames of exactly one fixed step each.
  static constexpr double kStep = 0.02;
  void tick(int steps = 1) { engine.runFrames(steps, kStep); }

  /// Everything logged since the last take; forgets it.
  Contacts takeContacts() {
    Contacts taken;
    taken.swap(contacts);
    return taken;
  }

  /// A root object with this pose (Euler angles in degrees).
  static platform::SceneObject& place(const std::string& name, platform::Vector3 position,
                                      platform::Vector3 eulerDegrees = platform::Vector3::zero(),
                                      platform::Vector3 scale = platform::Vector3::one()) {
    platform::SceneObject& object = platform::SceneObject::create(name);
    object.transform().setPositionAndRotation(position, platform::Quaternion::euler(eulerDegrees));
    object.transform().setLocalScale(scale);
    return object;
  }
  static platform::BoxCollider& addBox(platform::SceneObject& object,
                                       platform::Vector3 size = platform::Vector3::one(), bool trigger = false) {
    auto& box = object.addComponent<platform::BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(trigger);
    return box;
  }
  ContactRecorder& record(platform::SceneObject& object) { return object.addComponent<ContactRecorder>(contacts); }

  /// A static floor whose top face is y = 0.
  static platform::BoxCollider& pad(const std::string& name = "Pad") {
    return addBox(place(name, {0.0f, -0.5f, 0.0f}), {20.0f, 1.0f, 20.0f});
  }
  /// A dynamic box of `size`, mass 1.
  static platform::Rigidbody& dynamicBox(const std::string& name, platform::Vector3 position,
                                         platform::Vector3 size = platform::Vector3::one(),
                                         platform::Vector3 eulerDegrees = platform::Vector3::zero()) {
    platform::SceneObject& object = place(name, position, eulerDegrees);
    addBox(object, size);
    return object.addComponent<platform::Rigidbody>();
  }

  platform::PhysicsWorld& world = engine.addModule(std::make_unique<platform::PhysicsWorld>());
};

}  // namespace physics_test
