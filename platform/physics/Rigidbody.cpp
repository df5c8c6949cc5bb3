/*
 * Holds a body's motion state and turns pushes on it into sums or immediate velocity changes.
 * Force and Acceleration input gathers in fields apart from the velocities, while Impulse and
 * VelocityChange alter the velocities during the call. Effects that depend on the mass
 * distribution go through massProperties, which gathers the attached solid colliders and hands
 * their world shapes to massFromShapes. Accepted pushes end in wakeUp, and non-finite input is
 * logged and dropped before it can reach the state. Enabling and disabling the component joins it
 * to the physics world and takes it out.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

/// Inertia of a solid shape of `mass` about its own centre, in world axes.
Matrix3 shapeInertia(const Shape& shape, float mass) {
  if (shape.kind == Shape::Kind::Sphere) {
    const float moment = 0.4f * mass * shape.radius * shape.radius;
    return Matrix3::diagonal(Vector3(moment, moment, moment));
  }
  // With half extents, the usual mass / 12 times squared full edges becomes mass / 3 times squared
  // halves. A unit cube of mass 6 gives 2 * (0.25 + 0.25) = 1 on each axis.
  const Vector3 h = shape.box.halfExtents;
  const float third = mass / 3.0f;
  const Matrix3 local =
      Matrix3::diagonal(Vector3(third * (h.y * h.y + h.z * h.z), third * (h.x * h.x + h.z * h.z),
                                third * (h.x * h.x + h.y * h.y)));
  const Matrix3 axes = Matrix3::fromColumns(shape.box.axes[0], shape.box.axes[1], shape.box.axes[2]);
  // Turns the box's own inertia into world axes, so that inertias of differently turned shapes can
  // be added. The transpose serves as the inverse, which needs the axes to be unit length and
  // perpendicular.
  return axes * local * axes.transpose();
}

/// Moves an inertia about a shape's centre to a point `offset` away (parallel axis theorem).
Matrix3 shiftedInertia(Vector3 offset, float mass) {
  // Gives only the term to add to the inertia about the centre. Mass 3 at offset (2, 0, 0) gives
  // (0, 12, 12) on the diagonal: nothing about the axis the offset lies along.
  const float square = offset.sqrMagnitude();
  return (Matrix3::diagonal(Vector3(square, square, square)) - Matrix3::outer(offset)) * mass;
}

bool isFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Mass and motion ----------------------------------------------------------------------------------

void Rigidbody::setMass(float mass) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too. A
  // positive mass matters because impulses and the inverse mass divide by it.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::error("[Rigidbody::setMass] The mass of '{0}' must be positive, not {1}", name(), mass);
    return;
  }
  mass_ = mass;
}

void Rigidbody::setDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    Log::error("[Rigidbody::setDrag] The drag of '{0}' must be 0 or more, not {1}", name(), drag);
    return;
  }
  drag_ = drag;
}

void Rigidbody::setAngularDrag(float angularDrag) {
  if (!(angularDrag >= 0.0f) || !std::isfinite(angularDrag)) {
    Log::error("[Rigidbody::setAngularDrag] The angular drag of '{0}' must be 0 or more, not {1}", name(),
               angularDrag);
    return;
  }
  angularDrag_ = angularDrag;
}

void Rigidbody::setIsKinematic(bool isKinematic) {
  // Setting the same value again must not stop or wake the body.
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  // Whatever it moved with as one kind means nothing to the other.
  velocity_ = Vector3::zero();
  angularVelocity_ = Vector3::zero();
  wakeUp();
}

void Rigidbody::setFreezeRotation(bool freezeRotation) {
  freezeRotation_ = freezeRotation;
  // Existing spin is cleared here because setAngularVelocity and addTorque ignore a frozen body.
  if (freezeRotation) angularVelocity_ = Vector3::zero();
}

void Rigidbody::setVelocity(Vector3 velocity) {
  // A kinematic body ignores this silently; only a non-finite value on a dynamic body is logged.
  if (isKinematic_) return;
  if (!isFinite(velocity)) {
    Log::error("[Rigidbody::setVelocity] '{0}' refuses a velocity that is not finite", name());
    return;
  }
  velocity_ = velocity;
  wakeUp();
}

void Rigidbody::setAngularVelocity(Vector3 angularVelocity) {
  if (isKinematic_ || freezeRotation_) return;
  if (!isFinite(angularVelocity)) {
    Log::error("[Rigidbody::setAngularVelocity] '{0}' refuses an angular velocity that is not finite", name());
    return;
  }
  angularVelocity_ = angularVelocity;
  wakeUp();
}

Vector3 Rigidbody::position() const { return transform().position(); }

Vector3 Rigidbody::worldCenterOfMass() const { return massProperties().centerOfMass; }

// Forces -------------------------------------------------------------------------------------------

bool Rigidbody::takesForces() const { return !isKinematic_; }

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
  if (!takesForces()) return;
  if (!isFinite(force)) {
    Log::error("[Rigidbody::addForce] '{0}' refuses a force that is not finite", name());
    return;
  }
  // Only Force and Impulse depend on mass: an impulse of 10 on a mass of 2 adds 5 to the velocity
  // at once, while a VelocityChange of 10 adds the full 10.
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Acceleration: acceleration_ += force; break;
    case ForceMode::Impulse: velocity_ += force / mass_; break;
    case ForceMode::VelocityChange: velocity_ += force; break;
  }
  wakeUp();
}

void Rigidbody::addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (!takesForces()) return;
  if (!isFinite(force) || !isFinite(position)) {
    Log::error("[Rigidbody::addForceAtPosition] '{0}' refuses a force or position that is not finite", name());
    return;
  }
  const MassProperties mass = massProperties();
  // The turning effect is taken about the centre of mass, not the transform's origin. A push whose
  // line passes through that centre gives a zero lever and no spin.
  const Vector3 lever = Vector3::cross(position - mass.centerOfMass, force);
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      torque_ += lever;
      break;
    case ForceMode::Acceleration:
      // As the same acceleration of every kilogram: a force of mass times it.
      acceleration_ += force;
      // The lever was built from an acceleration, so mass turns it into a torque: 2 units out at
      // right angles, acceleration 3 and mass 4 give 24.
      torque_ += lever * mass_;
      break;
    case ForceMode::Impulse:
      velocity_ += force / mass_;
      angularVelocity_ += mass.inverseInertia * lever;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      angularVelocity_ += mass.inverseInertia * (lever * mass_);
      break;
  }
  wakeUp();
}

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
  // Frozen rotation is tested before the mode, so it also blocks VelocityChange, which never
  // consults the inertia.
  if (!takesForces() || freezeRotation_) return;
  if (!isFinite(torque)) {
    Log::error("[Rigidbody::addTorque] '{0}' refuses a torque that is not finite", name());
    return;
  }
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Acceleration: angularAcceleration_ += torque; break;
    case ForceMode::Impulse: angularVelocity_ += massProperties().inverseInertia * torque; break;
    case ForceMode::VelocityChange: angularVelocity_ += torque; break;
  }
  wakeUp();
}

void Rigidbody::addExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!takesForces()) return;
  if (!std::isfinite(explosionForce) || !isFinite(explosionPosition) || !std::isfinite(explosionRadius) ||
      !std::isfinite(upwardsModifier) || explosionRadius < 0.0f) {
    Log::error("[Rigidbody::addExplosionForce] '{0}' refuses an explosion with a negative radius or a value that is "
               "not finite",
               name());
    return;
  }
  // The push lands on the solid collider point nearest to the explosion, or on the centre of mass
  // if the body has no solid collider.
  Vector3 target = worldCenterOfMass();
  bool hasShape = false;
  float nearest = 0.0f;
  for (const Collider* collider : attachedColliders()) {
    if (collider->isTrigger()) continue;
    const Vector3 point = collider->closestPoint(explosionPosition);
    const float sqrDistance = (point - explosionPosition).sqrMagnitude();
    // The flag lets the first solid collider in whatever its distance; later ones must be strictly
    // nearer, so ties keep the earlier one.
    if (!hasShape || sqrDistance < nearest) {
      hasShape = true;
      nearest = sqrDistance;
      target = point;
    }
  }
  const float distance = (target - explosionPosition).magnitude();
  if (explosionRadius > 0.0f && distance > explosionRadius) return;
  // Radius 0 means no limit and full strength. Otherwise strength fades linearly: radius 10,
  // distance 4 and force 100 push with 60, and at exactly 10 the push is zero.
  const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
  // The modifier lowers the apparent source, which tilts the push upwards; distance and falloff
  // still use the real position.
  Vector3 direction = (target - (explosionPosition - Vector3::up() * upwardsModifier)).normalized();
  // With the source exactly on the target there is no direction to normalize, so the push goes
  // straight up.
  if (direction == Vector3::zero()) direction = Vector3::up();
  addForceAtPosition(direction * (explosionForce * falloff), target, mode);
}

// Sleeping -----------------------------------------------------------------------------------------

void Rigidbody::sleep() {
  if (isKinematic_) return;
  sleeping_ = true;
  stillSeconds_ = 0.0f;
  // Written to the fields directly, since setVelocity would wake the body again.
  velocity_ = Vector3::zero();
  angularVelocity_ = Vector3::zero();
}

void Rigidbody::wakeUp() {
  sleeping_ = false;
  // Restarting the still time makes a woken body earn its sleep afresh.
  stillSeconds_ = 0.0f;
}

// Colliders and mass -------------------------------------------------------------------------------

std::vector<Collider*> Rigidbody::attachedColliders() const {
  std::vector<Collider*> attached;
  for (Collider* collider : getComponentsInChildren<Collider>()) {
    // The search through children can also meet colliders that belong to another body, hence the
    // owner test. Triggers are kept in the list, so callers that want solid shapes skip them.
    if (Lifecycle::isLive(*collider) && !Lifecycle::isDoomed(*collider) && collider->attachedRigidbody() == this) {
      attached.push_back(collider);
    }
  }
  return attached;
}

// Computed anew at each call, at the cost of a walk through the children; callers needing several
// of its values should keep the result.
Rigidbody::MassProperties Rigidbody::massProperties() const {
  std::vector<Shape> shapes;
  for (const Collider* collider : attachedColliders()) {
    if (collider->isTrigger()) continue;
    shapes.push_back(collider->worldShape());
  }
  return massFromShapes(shapes.data(), shapes.size());
}

Rigidbody::MassProperties Rigidbody::massFromShapes(const Shape* shapes, std::size_t count) const {
  float volume = 0.0f;
  for (std::size_t i = 0; i < count; ++i) volume += shapes[i].volume();
  MassProperties properties;
  Matrix3 inertia;
  if (volume > 0.0f) {
    Vector3 weighted;
    // Density is taken as uniform, so volume is the weight. Volumes 1 and 3 centred at x = 0 and x
    // = 4 balance at x = 3, and a body of mass 8 splits into shares of 2 and 6. Overlapping volume
    // counts once for each shape.
    for (std::size_t i = 0; i < count; ++i) weighted += shapes[i].center() * (shapes[i].volume() / volume);
    properties.centerOfMass = weighted;
    inertia = Matrix3::zero();
    for (std::size_t i = 0; i < count; ++i) {
      const Shape& shape = shapes[i];
      const float share = mass_ * shape.volume() / volume;
      // The shift needs the final centre of mass, which is why this is a second pass over the
      // shapes.
      inertia = inertia + shapeInertia(shape, share) + shiftedInertia(shape.center() - weighted, share);
    }
  } else {
    // No volume to go by: a unit cube of this mass at the body's origin.
    properties.centerOfMass = position();
    const float moment = mass_ / 6.0f;
    inertia = Matrix3::diagonal(Vector3(moment, moment, moment));
  }
  // A kinematic body keeps the default inverses but still gets its centre of mass; frozen rotation
  // withholds just the inverse inertia.
  if (!isKinematic_) {
    properties.inverseMass = 1.0f / mass_;
    if (!freezeRotation_) properties.inverseInertia = inertia.inverse();
  }
  return properties;
}

// Lifecycle ----------------------------------------------------------------------------------------

void Rigidbody::onEnable() { Physics::world().addBody(*this); }

// Asks for the installed world, which may be null, whereas onEnable needs one to join. The last
// pose is dropped either way, so it does not outlive the time spent disabled.
void Rigidbody::onDisable() {
  hasLastPose_ = false;
  if (PhysicsWorld* world = Physics::installedWorld()) world->removeBody(*this);
}

}  // namespace platform
