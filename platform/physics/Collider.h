#pragma once
// Base of the shapes physics knows: a volume attached to a scene object, solid or a trigger. Its
// pose is its transform's, read afresh at every fixed step and every query, so content moves a
// collider by moving its transform. Its layer is its object's.
//
// A collider takes part while it is enabled and its object is active. Disabling it, deactivating
// or destroying its object removes it at once: its pairs end without an exit report, and when it
// comes back while still overlapping, it enters again.

#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Shape.h"
#include "platform/scene/Component.h"

namespace platform {

class Rigidbody;
struct RaycastHit;

class Collider : public Component {
 public:
  // ---- Settings --------------------------------------------------------------------------------

  /// A trigger reports overlaps and never pushes or is pushed.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }
  /// Centre of the shape in the object's local space.
  Vector3 center() const { return center_; }
  void setCenter(Vector3 center) { center_ = center; }
  /// Coefficient of friction against other solids, 0 or more; pairs use the mean of the two.
  float friction() const { return friction_; }
  void setFriction(float friction);

  // ---- Queries ---------------------------------------------------------------------------------

  /// The enabled rigid body on this object or its nearest ancestor that has one; null for a
  /// static collider.
  Rigidbody* attachedRigidbody() const;
  /// The shape in world space, from the transform as it is now.
  Shape worldShape() const { return computeWorldShape(); }
  /// World-space axis-aligned bounds, now.
  Bounds bounds() const { return worldShape().bounds(); }
  /// The point of the collider nearest to `point` (the point itself when it is inside).
  Vector3 closestPoint(Vector3 point) const { return worldShape().closestPoint(point); }
  /// Ray test against this collider alone, whether it takes part in physics or not; a ray that
  /// starts inside it does not hit.
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance);

  /// All the world shape is made of on a root object: its pose and scale and the collider's own
  /// measures. The same bits make the same shape, so the physics step need not work it out again.
  struct ShapeInputs {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Vector3 center;
    Vector3 measures;
  };
  /// False when the shape depends on more: a parent's pose, or a type that does not tell its
  /// measures.
  bool shapeInputs(ShapeInputs& inputs) const;

 protected:
  void onEnable() override;
  void onDisable() override;
  virtual Shape computeWorldShape() const = 0;
  /// Everything of its own that `computeWorldShape` reads besides the center; false (the default)
  /// when it reads more.
  virtual bool shapeMeasures(Vector3& measures) const {
    (void)measures;
    return false;
  }

 private:
  bool isTrigger_ = false;
  // attachedRigidbody as found under the engine's hierarchy version (ComponentRegistry): every
  // change that could change the answer changes the version.
  mutable Rigidbody* attachedBody_ = nullptr;
  mutable std::uint64_t attachedBodyVersion_ = 0;
  Vector3 center_;
  float friction_ = 0.6f;
};

}  // namespace platform
