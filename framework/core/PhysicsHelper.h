#pragma once
// Rays from the main camera through the pointer: onto a plane, or into the physics world.
#include <optional>

#include "platform/math/Plane.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class PhysicsHelper {
 public:
  /// Where the ray through the pointer meets `plane`.
  static platform::Vector3 raycastPlane(const platform::Plane& plane);
  /// Where the main camera's ray through `screenPosition` meets `plane` (the ray's origin when it
  /// runs parallel to it; the origin of the world, logged, when there is no main camera).
  static platform::Vector3 raycastPlane(const platform::Plane& plane, platform::Vector3 screenPosition);
  /// The first hit within 1000 units of the main camera's ray through the pointer.
  static std::optional<platform::RaycastHit> raycast(int layerMask);
};
