#pragma once
// What a ray cast met: where, at which distance, facing which way, and which collider.

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace platform {

class Rigidbody;
class Transform;

struct RaycastHit {
  /// World point where the ray enters the collider.
  Vector3 point;
  /// Outward surface normal at `point`, unit length.
  Vector3 normal;
  /// From the ray's origin to `point`, world units.
  float distance = 0.0f;
  /// Null when nothing was hit, or when the collider was destroyed since.
  Ref<Collider> collider;

  /// The hit collider's transform; null when there is no collider.
  Transform* transform() const;
  /// The hit collider's attached rigid body; null when static or when there is no collider.
  Rigidbody* rigidbody() const;
};

}  // namespace platform
