/*
 * Works in the box's own frame: offsets from the centre are dotted with the three axes, compared
 * with the half extents, and carried back to world space along the same axes. This relies on unit,
 * perpendicular axes, which no method here checks or restores. raycast() first asks contains() to
 * rule out inside origins; the methods only read the box.
 */
#include "platform/physics/OrientedBox.h"

namespace platform {

namespace {
// Added to |cos| between axes in the separating axis test: nearly parallel edges give a cross
// product too small to trust, and the padding keeps them from reporting a false separation.
constexpr float kParallelPadding = 1e-6f;
}  // namespace

Vector3 OrientedBox::corner(int index) const {
  Vector3 point = center;
  // Index 5 is binary 101, so it takes + along axes 0 and 2 and - along axis 1.
  for (int k = 0; k < 3; ++k) point += axes[k] * ((index >> k) & 1 ? halfExtents[k] : -halfExtents[k]);
  return point;
}

Bounds OrientedBox::bounds() const {
  Vector3 extents;
  for (int k = 0; k < 3; ++k) {
    // The farthest corner along a world axis has every term positive, so absolute values find it
    // without visiting all eight.
    extents[k] = Mathf::abs(axes[0][k]) * halfExtents.x + Mathf::abs(axes[1][k]) * halfExtents.y +
                 Mathf::abs(axes[2][k]) * halfExtents.z;
  }
  return Bounds(center, extents * 2.0f);
}

float OrientedBox::projectedRadius(Vector3 axis) const {
  return halfExtents.x * Mathf::abs(Vector3::dot(axes[0], axis)) +
         halfExtents.y * Mathf::abs(Vector3::dot(axes[1], axis)) +
         halfExtents.z * Mathf::abs(Vector3::dot(axes[2], axis));
}

Vector3 OrientedBox::closestPoint(Vector3 point) const {
  const Vector3 offset = point - center;
  Vector3 result = center;
  for (int k = 0; k < 3; ++k) {
    // Clamping each axis separately gives the nearest point because the axes are perpendicular; a
    // point already inside comes back unchanged apart from rounding.
    result += axes[k] * Mathf::clamp(Vector3::dot(offset, axes[k]), -halfExtents[k], halfExtents[k]);
  }
  return result;
}

bool OrientedBox::contains(Vector3 point) const {
  const Vector3 offset = point - center;
  for (int k = 0; k < 3; ++k) {
    if (Mathf::abs(Vector3::dot(offset, axes[k])) > halfExtents[k]) return false;
  }
  return true;
}

bool OrientedBox::overlaps(const OrientedBox& other) const {
  // Other's axes and the centre offset in this box's frame.
  float rotation[3][3];
  float absRotation[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      rotation[i][j] = Vector3::dot(axes[i], other.axes[j]);
      absRotation[i][j] = Mathf::abs(rotation[i][j]) + kParallelPadding;
    }
  }
  const Vector3 offset = other.center - center;
  const Vector3 t{Vector3::dot(offset, axes[0]), Vector3::dot(offset, axes[1]), Vector3::dot(offset, axes[2])};
  const Vector3& a = halfExtents;
  const Vector3& b = other.halfExtents;

  for (int i = 0; i < 3; ++i) {
    // On this box's own axis its radius is just a[i]; the other box adds its projected half
    // extents. One gap on any tested axis proves separation.
    const float radius = a[i] + b.x * absRotation[i][0] + b.y * absRotation[i][1] + b.z * absRotation[i][2];
    if (Mathf::abs(t[i]) > radius) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float radius = a.x * absRotation[0][j] + a.y * absRotation[1][j] + a.z * absRotation[2][j] + b[j];
    const float distance = t.x * rotation[0][j] + t.y * rotation[1][j] + t.z * rotation[2][j];
    if (Mathf::abs(distance) > radius) return false;
  }
  // Axes along this box's edge i crossed with the other's edge j.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The crossed axis is not normalized: both radii and the distance scale with its length, so
      // the comparison still holds. Edge i itself adds nothing, being perpendicular to the axis.
      const float radiusA = a[i1] * absRotation[i2][j] + a[i2] * absRotation[i1][j];
      const float radiusB = b[j1] * absRotation[i][j2] + b[j2] * absRotation[i][j1];
      const float distance = t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j];
      if (Mathf::abs(distance) > radiusA + radiusB) return false;
    }
  }
  return true;
}

bool OrientedBox::raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
  // Written as a negation so that a NaN distance is rejected too.
  if (ray.direction == Vector3::zero() || !(maxDistance >= 0.0f)) return false;
  if (contains(ray.origin)) return false;
  const Vector3 offset = ray.origin - center;
  float enter = 0.0f;
  // Starting at maxDistance makes any later entry fail the enter > exit test below.
  float exit = maxDistance;
  int enterAxis = -1;
  float enterSign = 1.0f;
  for (int k = 0; k < 3; ++k) {
    const float origin = Vector3::dot(offset, axes[k]);
    const float along = Vector3::dot(ray.direction, axes[k]);
    if (Mathf::abs(along) < 1e-12f) {
      if (Mathf::abs(origin) > halfExtents[k]) return false;  // parallel to this slab and outside it
      continue;
    }
    float near = (-halfExtents[k] - origin) / along;
    float far = (halfExtents[k] - origin) / along;
    if (near > far) {
      const float swap = near;
      near = far;
      far = swap;
    }
    // The ray is inside once it has entered every slab, so the latest entry counts. From (-3, 0,
    // 0) along +x towards a unit-axis box with half extents 1 at the origin, near is 2, far is 4
    // and the normal is -x.
    if (near > enter) {
      enter = near;
      enterAxis = k;
      enterSign = along > 0.0f ? -1.0f : 1.0f;
    }
    if (far < exit) exit = far;
    if (enter > exit) return false;
  }
  // No face was crossed at a positive distance, so there is no normal to report.
  if (enterAxis < 0) return false;
  distance = enter;
  normal = axes[enterAxis] * enterSign;
  return true;
}

}  // namespace platform
