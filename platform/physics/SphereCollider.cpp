/*
 * Places the collider's local sphere in the world for physics.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene/Transform.h"

namespace platform {

Shape SphereCollider::computeWorldShape() const {
  const Transform& pose = transform();
  const Vector3 scale = pose.lossyScale();
  // A scale of (1, -3, 2) gives 3, since mirrored axes count by size.
  const float largest = Mathf::max(Mathf::abs(scale.x), Mathf::max(Mathf::abs(scale.y), Mathf::abs(scale.z)));
  return Shape::makeSphere(pose.transformPoint(center()), radius_ * largest);
}

}  // namespace platform
