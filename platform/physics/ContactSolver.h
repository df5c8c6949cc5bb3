#pragma once
// Sequential impulses over the contacts of one fixed step: velocities first (no bounce, Coulomb
// friction), then a separate pass of push-out velocities that only move bodies out of each
// other, so resolving penetration never adds energy. Bodies and contacts are solved in the order
// given, which the world keeps by instance id: the same scene gives the same result.

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/ContactManifold.h"
#include "platform/physics/Matrix3.h"

namespace platform {

struct SolverBody {
  Vector3 velocity;
  /// Radians per second about world axes.
  Vector3 angularVelocity;
  /// Velocities that only move the body out of penetration this step; the solver fills them.
  Vector3 pushVelocity;
  Vector3 pushAngularVelocity;
  Vector3 centerOfMass;
  /// Zero for static and kinematic bodies, which the solver never moves.
  float inverseMass = 0.0f;
  Matrix3 inverseInertia = Matrix3::zero();
};

struct SolverContact {
  /// Indices into the body list; the manifold's normal points from body A towards body B.
  int bodyA = 0;
  int bodyB = 0;
  ContactManifold manifold;
  float friction = 0.6f;
  /// Out: the impulse the step applied to body B (body A got the opposite), in newton seconds.
  Vector3 impulse;
};

/// The solver's working state of one contact point; kept by the caller between steps so that a
/// step allocates nothing.
struct SolverPointState {
  Vector3 offsetA;  // contact point relative to each centre of mass
  Vector3 offsetB;
  Vector3 tangents[2];
  float normalMass = 0.0f;
  float tangentMass[2] = {};
  float pushTarget = 0.0f;  // separation speed the push pass aims for
  float normalImpulse = 0.0f;
  float tangentImpulse[2] = {};
  float pushImpulse = 0.0f;
};

class ContactSolver {
 public:
  /// Penetration left in place, world units: a resting box keeps touching instead of flickering
  /// in and out of contact.
  static constexpr float kAllowedPenetration = 0.005f;
  /// Fraction of the remaining penetration removed per step.
  static constexpr float kPushFraction = 0.2f;

  /// `workspace` is overwritten; pass the same one every step.
  static void solve(std::vector<SolverBody>& bodies, std::vector<SolverContact>& contacts, float deltaTime,
                    int iterations, std::vector<SolverPointState>& workspace);
};

}  // namespace platform
