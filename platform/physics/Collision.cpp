/*
 * Reaches the other object through the collider reference at each call, giving null when that
 * reference yields no collider.
 */
#include "platform/physics/Collision.h"

#include "platform/scene/SceneObject.h"

namespace platform {

Transform* Collision::transform() const {
  const Collider* other = collider.get();
  return other ? &other->transform() : nullptr;
}

SceneObject* Collision::sceneObject() const {
  const Collider* other = collider.get();
  return other ? &other->sceneObject() : nullptr;
}

}  // namespace platform
