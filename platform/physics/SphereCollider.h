#pragma once
// A sphere; under non-uniform scale its radius follows the largest scale component.

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  /// In the object's local space; negative radii count as their magnitude.
  float radius() const { return radius_; }
  void setRadius(float radius) { radius_ = radius; }

 protected:
  Shape computeWorldShape() const override;
  bool shapeMeasures(Vector3& measures) const override {
    measures = Vector3(radius_, 0.0f, 0.0f);
    return true;
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
