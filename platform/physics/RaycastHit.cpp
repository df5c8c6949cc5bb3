/*
 * Both lookups resolve the collider reference anew at each call, so a hit kept after its collider
 * is destroyed gives null.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace platform {

Transform* RaycastHit::transform() const {
  const Collider* hit = collider.get();
  return hit ? &hit->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  const Collider* hit = collider.get();
  return hit ? hit->attachedRigidbody() : nullptr;
}

}  // namespace platform
