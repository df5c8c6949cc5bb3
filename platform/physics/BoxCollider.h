#pragma once
// A box, rotated and scaled with its object: exact for any rotation and scale of the object and
// of uniformly scaled parents. Under a rotated parent with non-uniform scale (which would skew
// it) it keeps the object's axes and the lossy scale.

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  /// Full size in the object's local space; negative components count as their magnitude.
  Vector3 size() const { return size_; }
  void setSize(Vector3 size) { size_ = size; }

 protected:
  Shape computeWorldShape() const override;
  bool shapeMeasures(Vector3& measures) const override {
    measures = size_;
    return true;
  }

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace platform
