/*
 * Stores a pose relative to the parent and derives world values on each read by combining the
 * ancestors' local values from the root down. World setters go the other way: they convert their
 * argument through the parent's world pose and store only local values. Changes to the hierarchy
 * hand the owning pointer from one sibling list to another, by a release followed by an adoption.
 * The adoption links the object to its new parent and refreshes its cached activity, and setParent
 * then runs the lifecycle calls that a change of activity requires.
 */
#include "platform/scene/Transform.h"

#include <cmath>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {
// A parent axis scaled to zero cannot be undone by any local scale, so the result is 0 rather than
// infinity or NaN.
float safeDivide(float value, float by) { return std::fabs(by) > 1e-12f ? value / by : 0.0f; }

// Folds the world value from the root down to `leaf` in the order, and so with the rounding, of
// the parent-first recursion, but in a loop: a hierarchy of any depth fits on the stack.
template <typename Value, typename Own, typename Combine>
Value foldFromRoot(const Transform& leaf, Own own, Combine combine) {
  // Chains of up to 32 nodes need no heap allocation. The 33rd node copies the first 32 into the
  // vector, which then takes the rest.
  constexpr int kShallow = 32;
  const Transform* shallow[kShallow];
  std::vector<const Transform*> deep;
  int depth = 0;
  for (const Transform* node = &leaf; node; node = node->parent(), ++depth) {
    if (depth < kShallow) {
      shallow[depth] = node;
      continue;
    }
    if (deep.empty()) deep.assign(shallow, shallow + kShallow);
    deep.push_back(node);
  }
  const Transform* const* chain = depth <= kShallow ? shallow : deep.data();
  // The chain is stored leaf first, so the root is its last entry. With three nodes the fold
  // starts at chain[2], then combines chain[1] and chain[0].
  Value world = own(*chain[depth - 1]);
  for (int i = depth - 2; i >= 0; --i) world = combine(world, *chain[i]);
  return world;
}
}  // namespace

Transform::~Transform() = default;

// World pose ---------------------------------------------------------------------------------------

Vector3 Transform::position() const {
  // Only the parent's matrix is needed, because an object's own rotation and scale do not move its
  // origin.
  return parent_ ? parent_->localToWorldMatrix().multiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 position) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  return foldFromRoot<Quaternion>(
      *this, [](const Transform& node) { return node.localRotation(); },
      [](const Quaternion& world, const Transform& node) { return world * node.localRotation(); });
}

void Transform::setRotation(Quaternion rotation) {
  // World rotation is parent * local, so the local one is the parent's inverse * world.
  // Normalizing keeps rounding errors from building up over repeated calls.
  localRotation_ = (parent_ ? parent_->rotation().inverse() * rotation : rotation).normalized();
}

void Transform::setPositionAndRotation(Vector3 position, Quaternion rotation) {
  setPosition(position);
  setRotation(rotation);
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  // Scales multiply axis by axis and rotations are ignored: a parent of (2, 1, 1) and a child of
  // (3, 1, 1) give (6, 1, 1).
  return foldFromRoot<Vector3>(
      *this, [](const Transform& node) { return node.localScale(); },
      [](const Vector3& world, const Transform& node) { return Vector3::scale(world, node.localScale()); });
}

Matrix4x4 Transform::localToWorldMatrix() const {
  auto local = [](const Transform& node) {
    return Matrix4x4::TRS(node.localPosition(), node.localRotation(), node.localScale());
  };
  if (!parent_) return local(*this);
  return foldFromRoot<Matrix4x4>(*this, local,
                                 [&](const Matrix4x4& world, const Transform& node) { return world * local(node); });
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::transformPoint(Vector3 point) const { return localToWorldMatrix().multiplyPoint3x4(point); }

Vector3 Transform::inverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().multiplyPoint3x4(point); }

Vector3 Transform::transformVector(Vector3 vector) const { return localToWorldMatrix().multiplyVector(vector); }

Vector3 Transform::inverseTransformVector(Vector3 vector) const { return worldToLocalMatrix().multiplyVector(vector); }

void Transform::translate(Vector3 offset, Space relativeTo) {
  setPosition(position() + (relativeTo == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left to turn about the world's.
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::lookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 direction = worldTarget - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // is.
  if (direction.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(direction, worldUp));
}

// Hierarchy ----------------------------------------------------------------------------------------

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A dying object that left its hierarchy would stay behind dead, and one that joined a dying
  // hierarchy would be freed with it without its hooks.
  if (sceneObject().isDying() || (parent && parent->sceneObject().isDying())) {
    Log::error("[Transform::setParent] '{0}' cannot move: it or its new parent is destroyed or being destroyed", name());
    return;
  }
  // isChildOf also counts the node itself, so this covers both cases. A cycle would make every
  // loop that climbs parent_ run forever.
  if (parent && parent->isChildOf(*this)) {
    Log::error("[Transform::setParent] '{0}' cannot become a child of itself or of its own descendant '{1}'", name(),
               parent->name());
    return;
  }
  SceneObject& object = sceneObject();
  // The world pose, activity and scene are read before the release, because they depend on the
  // parent link and scene that it takes away.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = object.activeInHierarchy();
  Scene& oldScene = object.scene();

  std::unique_ptr<SceneObject> owned = parent_ ? parent_->releaseChild(object) : oldScene.releaseRoot(object);
  if (parent) {
    parent->adoptChild(std::move(owned));
  } else {
    oldScene.adoptRoot(std::move(owned));
  }

  // parent_ is the new parent by now, so the setters convert into its space. Without
  // worldPositionStays the local values are kept and the world pose follows the new parent.
  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 gives a local scale of 3.
    localScale_ = Vector3(safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                          safeDivide(worldScale.z, parentScale.z));
  }
  onParentChanged(worldPositionStays);

  // Lifecycle calls come last, so hooks see the new parent and the final pose. They run only if
  // the move changed the activity, such as from an active parent to an inactive one.
  const bool nowActive = object.activeInHierarchy();
  if (wasActive && !nowActive) Lifecycle::deactivateHierarchy(object);
  if (!wasActive && nowActive) Lifecycle::activateHierarchy(object);
}

Transform& Transform::root() {
  Transform* top = this;
  while (top->parent_) top = top->parent_;
  return *top;
}

Transform& Transform::child(int index) const {
  return children_.at(index).transform();
}

Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (current) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with a matching name wins, active or not, and there is no going back: if two
    // children are called "Arm", "Arm/Hand" searches only the first. Reading the slots directly
    // leaves gaps in place, hence the null check.
    for (const auto& child : current->children_.slots()) {
      if (child && child->name() == segment) {
        next = &child->transform();
        break;
      }
    }
    if (!next || slash == std::string_view::npos) return const_cast<Transform*>(next);
    current = next;
    path.remove_prefix(slash + 1);
  }
  return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* node = this; node; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

int Transform::siblingIndex() const {
  const SceneObject& object = sceneObject();
  if (parent_) return parent_->childIndex(object);
  return object.scene_ ? object.scene_->rootIndex(object) : -1;
}

void Transform::setSiblingIndex(int index) {
  SceneObject& object = sceneObject();
  if (!object.isAlive() || (!parent_ && !object.scene_)) return;
  if (parent_) {
    // releaseChild clears parent_, so the pointer is copied first. The index applies to the list
    // without this object: moving A to 2 in A, B, C inserts into B, C and gives B, C, A.
    Transform* parent = parent_;
    parent->adoptChild(parent->releaseChild(object), index);
  } else {
    Scene& scene = object.scene();
    scene.adoptRoot(scene.releaseRoot(object), index);
  }
}

// A negative index makes the sibling list append.
void Transform::setAsLastSibling() { setSiblingIndex(-1); }

bool Transform::refusesDestroy() const {
  Log::error("[Transform::destroy] The transform of '{0}' cannot be destroyed; destroy its object instead", name());
  return true;
}

void Transform::adoptChild(std::unique_ptr<SceneObject> child, int index) {
  SceneObject& adopted = *child;
  // The parent link must be set before the activity refresh, which reads the parent's cached flag.
  // The scene pointer is cleared because only roots hold one.
  adopted.transform_->parent_ = this;
  adopted.scene_ = nullptr;
  children_.insert(std::move(child), index);
  adopted.refreshActiveInHierarchy();
  Lifecycle::noteStructureChange();
}

std::unique_ptr<SceneObject> Transform::releaseChild(const SceneObject& child) {
  std::unique_ptr<SceneObject> released = children_.release(child);
  if (!released) return nullptr;
  // The object now has no parent, and the caller holds its only owner: it must be adopted again or
  // it is freed when that pointer goes.
  released->transform_->parent_ = nullptr;
  Lifecycle::noteStructureChange();
  return released;
}

int Transform::childIndex(const SceneObject& object) const { return children_.indexOf(object); }

}  // namespace platform
