/*
 * Builds boxes and spheres as one value type and answers volume, nearest-point, overlap and ray
 * queries by branching on its kind. Box queries go to OrientedBox, while sphere cases are worked
 * out here from the radius and the centre, which both kinds keep in the box.
 */
#include "platform/physics/Shape.h"

namespace platform {

namespace {
bool sphereOverlapsBox(const Shape& sphere, const OrientedBox& box) {
  const Vector3 nearest = box.closestPoint(sphere.center());
  return (nearest - sphere.center()).sqrMagnitude() <= sphere.radius * sphere.radius;
}

// Takes the nearer root of a quadratic that is halved on the basis of a unit direction. From 5
// units before a sphere of radius 1, along is -5, outside 24 and the discriminant 1, so the hit is
// at 4. The outputs are written only on a hit.
bool raycastSphere(const Shape& sphere, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
  const Vector3 offset = ray.origin - sphere.center();
  const float along = Vector3::dot(offset, ray.direction);
  const float outside = offset.sqrMagnitude() - sphere.radius * sphere.radius;
  if (outside <= 0.0f || along > 0.0f) return false;  // starts inside, or points away
  const float discriminant = along * along - outside;
  if (discriminant < 0.0f) return false;
  const float enter = -along - Mathf::sqrt(discriminant);
  if (enter > maxDistance) return false;
  distance = enter;
  normal = (ray.getPoint(enter) - sphere.center()).normalized();
  return true;
}
}  // namespace

Shape Shape::makeBox(const OrientedBox& box) {
  Shape shape;
  shape.box = box;
  return shape;
}

// The surrounding cube is filled in because bounds() and center() read the box for spheres too.
Shape Shape::makeSphere(Vector3 center, float radius) {
  Shape shape;
  shape.kind = Kind::Sphere;
  shape.radius = Mathf::abs(radius);
  shape.box.center = center;
  shape.box.halfExtents = Vector3(shape.radius, shape.radius, shape.radius);
  return shape;
}

float Shape::volume() const {
  if (kind == Kind::Sphere) return 4.0f / 3.0f * Mathf::PI * radius * radius * radius;
  return 8.0f * box.halfExtents.x * box.halfExtents.y * box.halfExtents.z;
}

Vector3 Shape::closestPoint(Vector3 point) const {
  if (kind == Kind::Box) return box.closestPoint(point);
  const Vector3 offset = point - center();
  // Also returns here at the exact centre, where the offset has no direction to normalise.
  if (offset.sqrMagnitude() <= radius * radius) return point;
  return center() + offset.normalized() * radius;
}

bool Shape::overlaps(const Shape& other) const {
  if (kind == Kind::Box && other.kind == Kind::Box) return box.overlaps(other.box);
  if (kind == Kind::Sphere && other.kind == Kind::Sphere) {
    const float reach = radius + other.radius;
    return (other.center() - center()).sqrMagnitude() <= reach * reach;
  }
  return kind == Kind::Sphere ? sphereOverlapsBox(*this, other.box) : sphereOverlapsBox(other, box);
}

bool Shape::raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
  // The negated test refuses a NaN distance as well as a negative one.
  if (ray.direction == Vector3::zero() || !(maxDistance >= 0.0f)) return false;
  if (kind == Kind::Box) return box.raycast(ray, maxDistance, distance, normal);
  return raycastSphere(*this, ray, maxDistance, distance, normal);
}

}  // namespace platform
