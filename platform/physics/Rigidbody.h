#pragma once
// A body that physics moves: mass, velocity, gravity, forces and impulses, and contact with
// other solid colliders. Its shape is the solid colliders on its object and on descendants that
// have no body of their own; their colliders never touch each other. The body writes its pose
// to its transform at every fixed step, and a pose that content sets in between is taken as it is
// (a teleport).
//
// A kinematic body is not moved by physics: content moves its transform, and dynamic bodies it
// touches are pushed with the velocity that movement amounts to.
//
// A body that has stayed nearly still on a contact for half a second sleeps: it keeps its pose
// exactly until a force, a velocity, a teleport, a moving body touching it or the loss of its
// support wakes it.
//
//   Mass and motion   mass, drag, angularDrag, useGravity, isKinematic, freezeRotation, velocity
//   Forces            addForce, addForceAtPosition, addTorque, addExplosionForce
//   Sleeping          isSleeping, sleep, wakeUp

#include <cstddef>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Matrix3.h"
#include "platform/scene/Component.h"

namespace platform {

struct Shape;

class Collider;

enum class ForceMode {
  /// Newtons, spread over the next fixed step (mass matters).
  Force,
  /// Units per second squared over the next fixed step (mass does not matter).
  Acceleration,
  /// Newton seconds, at once.
  Impulse,
  /// Units per second, at once.
  VelocityChange,
};

class Rigidbody : public Component {
 public:
  // ---- Mass and motion -------------------------------------------------------------------------

  /// Kilograms; positive and finite, else refused with a logged error.
  float mass() const { return mass_; }
  void setMass(float mass);
  /// Linear damping per second, 0 or more (else refused): velocity shrinks by 1 / (1 + drag * dt)
  /// per step.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool useGravity) { useGravity_ = useGravity; }
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool isKinematic);
  /// Contacts and forces never turn the body.
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freezeRotation);

  /// Units per second. For a kinematic body: what its transform moved by in the last fixed step;
  /// setting it then changes nothing.
  Vector3 velocity() const { return velocity_; }
  void setVelocity(Vector3 velocity);
  /// Radians per second about world axes.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vector3 angularVelocity);

  /// The transform's world position.
  Vector3 position() const;
  /// The volume-weighted centre of the body's solid colliders; its position when it has none.
  Vector3 worldCenterOfMass() const;

  // ---- Forces (ignored by kinematic bodies) ----------------------------------------------------

  void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// Pushes at a world point: off the centre of mass it also turns the body.
  void addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  /// Newton metres (Force), radians per second squared (Acceleration), newton metre seconds
  /// (Impulse) or radians per second (VelocityChange), about world axes.
  void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// A blast at `explosionPosition`: pushes at the point of the body's solid colliders nearest to
  /// it (the centre of mass when it has none) with `explosionForce` times 1 - distance / radius,
  /// nothing beyond `explosionRadius` (a radius of 0 reaches everywhere at full force). The push
  /// points away from the explosion moved down by `upwardsModifier` units, which lifts what it
  /// throws; a body at the centre is pushed straight up.
  void addExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // ---- Sleeping --------------------------------------------------------------------------------

  bool isSleeping() const { return sleeping_; }
  /// Stops the body until something wakes it; one with nothing under it wakes at the next step.
  void sleep();
  void wakeUp();

  /// The solid and trigger colliders that move with this body, in hierarchy order.
  std::vector<Collider*> attachedColliders() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;

  struct MassProperties {
    Vector3 centerOfMass;
    /// Zero for a kinematic body.
    float inverseMass = 0.0f;
    /// World axes; zero for a kinematic body or one whose rotation is frozen.
    Matrix3 inverseInertia = Matrix3::zero();
  };
  MassProperties massProperties() const;
  /// From the world shapes of the body's solid colliders (`count` may be 0).
  MassProperties massFromShapes(const Shape* shapes, std::size_t count) const;
  bool takesForces() const;

  /// What mass properties depend on besides the shapes, for the world's cache of them.
  struct MassKey {
    std::size_t shapeCount = 0;
    float mass = 0.0f;
    bool isKinematic = false;
    bool freezeRotation = false;
    bool operator==(const MassKey& other) const {
      return shapeCount == other.shapeCount && mass == other.mass && isKinematic == other.isKinematic &&
             freezeRotation == other.freezeRotation;
    }
  };

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  // Gathered until the next fixed step.
  Vector3 force_;
  Vector3 torque_;
  Vector3 acceleration_;
  Vector3 angularAcceleration_;
  bool sleeping_ = false;
  float stillSeconds_ = 0.0f;
  // The pose the last step left, to tell a teleport (or a kinematic move) from rest.
  bool hasLastPose_ = false;
  Vector3 lastPosition_;
  Quaternion lastRotation_;
  // The mass properties the last step used, while its shapes stay as they were.
  bool hasLastMass_ = false;
  MassKey lastMassKey_;
  MassProperties lastMass_;
};

}  // namespace platform
