#pragma once
// Pose and place in the hierarchy of a scene object. Every scene object has exactly one, as its
// first component. A transform owns its children's scene objects, in sibling order. Transforms
// take no part in the frame's walks: their per-frame hooks are never called.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/SiblingList.h"

namespace platform {

enum class Space { Self, World };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // Local pose, relative to the parent ---------------------------------------------------------

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 position) { localPosition_ = position; }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion rotation) { localRotation_ = rotation.normalized(); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::euler(degrees); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 scale) { localScale_ = scale; }

  // World pose -----------------------------------------------------------------------------------

  Vector3 position() const;
  void setPosition(Vector3 position);
  Quaternion rotation() const;
  void setRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
  void setPositionAndRotation(Vector3 position, Quaternion rotation);
  /// World scale, approximate under rotated non-uniform parents.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  Vector3 transformPoint(Vector3 point) const;
  Vector3 inverseTransformPoint(Vector3 point) const;
  /// Rotation only.
  Vector3 transformDirection(Vector3 direction) const { return rotation() * direction; }
  Vector3 inverseTransformDirection(Vector3 direction) const { return rotation().inverse() * direction; }
  /// Rotation and scale, no translation.
  Vector3 transformVector(Vector3 vector) const;
  Vector3 inverseTransformVector(Vector3 vector) const;

  void translate(Vector3 offset, Space relativeTo = Space::Self);
  void rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void lookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  // Hierarchy ------------------------------------------------------------------------------------

  Transform* parent() const { return parent_; }
  /// Moves this object under `parent` (null: to the root of its scene), as the last child. With
  /// `worldPositionStays` the world pose is kept, otherwise the local pose. Activation follows the
  /// new parent. Refused (logged) when `parent` is this transform or one of its descendants, and
  /// when this object or the new parent is destroyed or being destroyed.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();

  int childCount() const { return children_.count(); }
  Transform& child(int index) const;
  /// A direct child by name, or a path of names separated by '/'; null when absent.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;

  /// -1 once the object is destroyed.
  int siblingIndex() const;
  /// Ignored once the object is destroyed.
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();

 protected:
  bool refusesDestroy() const override;

  // Hooks for transforms that lay themselves out from their parent (RectTransform) ---------------

  /// After this transform took the place of its object's former transform, whose pose, parent and
  /// children it now has (SceneObject::addComponent with a transform type).
  virtual void onInstalled() {}
  /// At the end of `setParent`, before activation follows the new parent.
  virtual void onParentChanged(bool worldPositionStays) { (void)worldPositionStays; }

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Lifecycle;

  void adoptChild(std::unique_ptr<SceneObject> child, int index = -1);
  std::unique_ptr<SceneObject> releaseChild(const SceneObject& child);
  /// Index of `object` among this transform's children, or -1.
  int childIndex(const SceneObject& object) const;

  Vector3 localPosition_ = Vector3::zero();
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  SiblingList children_;
};

}  // namespace platform
