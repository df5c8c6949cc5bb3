/*
 * Turns contacts into velocity changes by applying small impulses point by point, over and over,
 * until the bodies roughly agree. One set of passes stops approach and sliding; a second removes
 * overlap through separate push velocities, so that correction adds nothing to the bodies' real
 * motion. Both share the per-point states, whose offsets and effective masses are computed once
 * beforehand. The normal runs from body A to body B, and each sign below depends on that.
 */
#include "platform/physics/ContactSolver.h"

namespace platform {

namespace {

using PointState = SolverPointState;

/// Two unit vectors perpendicular to `normal` and to each other, without trigonometry.
void tangentsOf(Vector3 normal, Vector3& first, Vector3& second) {
  // Either branch uses components that cannot all be near zero: here x is at least 0.57735,
  // otherwise y and z hold over two thirds of the squared length.
  if (Mathf::abs(normal.x) >= 0.57735f) {
    first = Vector3(normal.y, -normal.x, 0.0f).normalized();
  } else {
    first = Vector3(0.0f, normal.z, -normal.y).normalized();
  }
  second = Vector3::cross(normal, first);
}

// The impulse along the direction that changes the relative speed at the point by one. Inverse
// masses 0.5 and 0 without any turning give 2; two immovable bodies give 0, so no impulse arises.
float effectiveMass(const SolverBody& a, const SolverBody& b, Vector3 offsetA, Vector3 offsetB, Vector3 direction) {
  const Vector3 angularA = Vector3::cross(a.inverseInertia * Vector3::cross(offsetA, direction), offsetA);
  const Vector3 angularB = Vector3::cross(b.inverseInertia * Vector3::cross(offsetB, direction), offsetB);
  const float sum = a.inverseMass + b.inverseMass + Vector3::dot(angularA + angularB, direction);
  return sum > 0.0f ? 1.0f / sum : 0.0f;
}

// Motion of b's point as seen from a's, so a negative value along the normal means approach.
Vector3 relativeVelocity(const SolverBody& a, const SolverBody& b, const PointState& point) {
  return b.velocity + Vector3::cross(b.angularVelocity, point.offsetB) - a.velocity -
         Vector3::cross(a.angularVelocity, point.offsetA);
}

Vector3 relativePushVelocity(const SolverBody& a, const SolverBody& b, const PointState& point) {
  return b.pushVelocity + Vector3::cross(b.pushAngularVelocity, point.offsetB) - a.pushVelocity -
         Vector3::cross(a.pushAngularVelocity, point.offsetA);
}

// Equal and opposite on the two bodies, which keeps their total momentum unchanged when both can
// move.
void applyImpulse(SolverBody& a, SolverBody& b, const PointState& point, Vector3 impulse) {
  a.velocity -= impulse * a.inverseMass;
  a.angularVelocity -= a.inverseInertia * Vector3::cross(point.offsetA, impulse);
  b.velocity += impulse * b.inverseMass;
  b.angularVelocity += b.inverseInertia * Vector3::cross(point.offsetB, impulse);
}

void applyPushImpulse(SolverBody& a, SolverBody& b, const PointState& point, Vector3 impulse) {
  a.pushVelocity -= impulse * a.inverseMass;
  a.pushAngularVelocity -= a.inverseInertia * Vector3::cross(point.offsetA, impulse);
  b.pushVelocity += impulse * b.inverseMass;
  b.pushAngularVelocity += b.inverseInertia * Vector3::cross(point.offsetB, impulse);
}

}  // namespace

void ContactSolver::solve(std::vector<SolverBody>& bodies, std::vector<SolverContact>& contacts, float deltaTime,
                          int iterations, std::vector<SolverPointState>& states) {
  if (deltaTime <= 0.0f) return;
  // Discards what an earlier call left. Every contact owns kMaxPoints slots, used or not, so point
  // 1 of contact 2 is at 2 * 4 + 1 = 9.
  states.assign(contacts.size() * ContactManifold::kMaxPoints, PointState{});
  for (std::size_t c = 0; c < contacts.size(); ++c) {
    const SolverContact& contact = contacts[c];
    const SolverBody& a = bodies[static_cast<std::size_t>(contact.bodyA)];
    const SolverBody& b = bodies[static_cast<std::size_t>(contact.bodyB)];
    const Vector3 normal = contact.manifold.normal;
    for (int p = 0; p < contact.manifold.pointCount; ++p) {
      PointState& state = states[c * ContactManifold::kMaxPoints + static_cast<std::size_t>(p)];
      state.offsetA = contact.manifold.points[p] - a.centerOfMass;
      state.offsetB = contact.manifold.points[p] - b.centerOfMass;
      tangentsOf(normal, state.tangents[0], state.tangents[1]);
      state.normalMass = effectiveMass(a, b, state.offsetA, state.offsetB, normal);
      for (int t = 0; t < 2; ++t) {
        state.tangentMass[t] = effectiveMass(a, b, state.offsetA, state.offsetB, state.tangents[t]);
      }
      const float excess = contact.manifold.depths[p] - kAllowedPenetration;
      // The speed that would remove kPushFraction of the excess within one step. Overlap up to
      // kAllowedPenetration is left alone.
      state.pushTarget = excess > 0.0f ? kPushFraction * excess / deltaTime : 0.0f;
    }
  }

  for (int iteration = 0; iteration < iterations; ++iteration) {
    for (std::size_t c = 0; c < contacts.size(); ++c) {
      const SolverContact& contact = contacts[c];
      SolverBody& a = bodies[static_cast<std::size_t>(contact.bodyA)];
      SolverBody& b = bodies[static_cast<std::size_t>(contact.bodyB)];
      const Vector3 normal = contact.manifold.normal;
      for (int p = 0; p < contact.manifold.pointCount; ++p) {
        PointState& state = states[c * ContactManifold::kMaxPoints + static_cast<std::size_t>(p)];
        // Normal: the bodies may separate but not approach.
        const float approach = Vector3::dot(relativeVelocity(a, b, state), normal);
        // The running total is clamped, not the step, so a later pass can take back excess. With
        // mass 2, an approach of -3 brings the total to 6; a later 1 lowers it to 4, a step of -2.
        const float total = Mathf::max(state.normalImpulse - approach * state.normalMass, 0.0f);
        const float normalStep = total - state.normalImpulse;
        state.normalImpulse = total;
        applyImpulse(a, b, state, normal * normalStep);
        // Friction, bounded by the normal impulse found so far.
        const float limit = contact.friction * state.normalImpulse;
        for (int t = 0; t < 2; ++t) {
          const float slide = Vector3::dot(relativeVelocity(a, b, state), state.tangents[t]);
          // Clamped as a total too: if the limit falls from 3 to 2, friction of 3 is cut back to 2
          // even without sliding.
          const float tangentTotal =
              Mathf::clamp(state.tangentImpulse[t] - slide * state.tangentMass[t], -limit, limit);
          const float tangentStep = tangentTotal - state.tangentImpulse[t];
          state.tangentImpulse[t] = tangentTotal;
          applyImpulse(a, b, state, state.tangents[t] * tangentStep);
        }
      }
    }
  }

  for (int iteration = 0; iteration < iterations; ++iteration) {
    for (std::size_t c = 0; c < contacts.size(); ++c) {
      const SolverContact& contact = contacts[c];
      SolverBody& a = bodies[static_cast<std::size_t>(contact.bodyA)];
      SolverBody& b = bodies[static_cast<std::size_t>(contact.bodyB)];
      const Vector3 normal = contact.manifold.normal;
      for (int p = 0; p < contact.manifold.pointCount; ++p) {
        PointState& state = states[c * ContactManifold::kMaxPoints + static_cast<std::size_t>(p)];
        if (state.pushTarget <= 0.0f && state.pushImpulse <= 0.0f) continue;
        const float separating = Vector3::dot(relativePushVelocity(a, b, state), normal);
        // Only the missing speed is added: target 1, separating at 0.4 with mass 2, adds 1.2. The
        // total never drops below zero, so a push cannot pull bodies together.
        const float total =
            Mathf::max(state.pushImpulse + (state.pushTarget - separating) * state.normalMass, 0.0f);
        const float pushStep = total - state.pushImpulse;
        state.pushImpulse = total;
        applyPushImpulse(a, b, state, normal * pushStep);
      }
    }
  }

  for (std::size_t c = 0; c < contacts.size(); ++c) {
    SolverContact& contact = contacts[c];
    // Gathers the impulse as body B received it; body A received the opposite. The push impulses
    // are left out.
    contact.impulse = Vector3::zero();
    for (int p = 0; p < contact.manifold.pointCount; ++p) {
      const PointState& state = states[c * ContactManifold::kMaxPoints + static_cast<std::size_t>(p)];
      contact.impulse += contact.manifold.normal * state.normalImpulse + state.tangents[0] * state.tangentImpulse[0] +
                         state.tangents[1] * state.tangentImpulse[1];
    }
  }
}

}  // namespace platform
