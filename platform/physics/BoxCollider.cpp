/*
 * Builds the world-space box from the transform's pose, deriving centre, axes and half extents
 * separately.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/Transform.h"

namespace platform {

Shape BoxCollider::computeWorldShape() const {
  const Transform& pose = transform();
  const Quaternion rotation = pose.rotation();
  OrientedBox box;
  box.center = pose.transformPoint(center());
  box.axes[0] = (rotation * Vector3::right()).normalized();
  box.axes[1] = (rotation * Vector3::up()).normalized();
  box.axes[2] = (rotation * Vector3::forward()).normalized();
  // Size 2 under scale -3 gives -3 here; the magnitude taken next keeps the half extents from
  // being negative.
  const Vector3 scaled = Vector3::scale(pose.lossyScale(), size_) * 0.5f;
  box.halfExtents = Vector3(Mathf::abs(scaled.x), Mathf::abs(scaled.y), Mathf::abs(scaled.z));
  return Shape::makeBox(box);
}

}  // namespace platform
