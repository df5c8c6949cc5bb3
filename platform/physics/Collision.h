#pragma once
// A collision as one of the two objects sees it: the other collider and body, where they touch,
// how fast they met and how hard the step pushed them apart.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class SceneObject;
class Transform;

struct ContactPoint {
  Vector3 point;
  /// Unit, from the other collider towards this one: the way this object is pushed.
  Vector3 normal;
  /// Negative while penetrating, world units.
  float separation = 0.0f;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

struct Collision {
  /// The other collider.
  Ref<Collider> collider;
  /// The other collider's attached body; null when it is static.
  Ref<Rigidbody> rigidbody;
  /// Empty in an exit report.
  std::vector<ContactPoint> contacts;
  /// Velocity of this object's body relative to the other's, before the step resolved the
  /// contact (units per second).
  Vector3 relativeVelocity;
  /// The total impulse the step applied to this object's body at the contact, newton seconds.
  Vector3 impulse;

  /// The other collider's transform and scene object; null once it is destroyed.
  Transform* transform() const;
  SceneObject* sceneObject() const;
};

}  // namespace platform
