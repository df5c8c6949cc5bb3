#pragma once
// The physics of the running engine, an engine module: the colliders and bodies that take part,
// gravity, the layer contact matrix, ray casts, and the fixed step. Game code reaches it through
// `Physics`. The app adds it at start-up (`engine.addModule(std::make_unique<PhysicsWorld>())`);
// otherwise the first collider or body adds one, which is fine in tests but not from inside
// another module's hook (a scene the scene loader builds), where the engine is walking its list
// of modules.
//
// One fixed step, after every component's fixedUpdate:
//   1. poses are read from the transforms; colliders of one body, or of one object without a
//      body, never meet each other, nor do layers the matrix keeps apart;
//   2. solid pairs with at least one dynamic body make contacts; sleeping bodies they touch wake;
//   3. dynamic bodies take gravity and forces, contacts are resolved, bodies move and their
//      transforms are written;
//   4. triggers are tested against every collider (trigger or solid, with or without a body) at
//      the new poses;
//   5. pairs that began are reported, then pairs that ended: onTriggerEnter / onTriggerExit for
//      pairs with a trigger, onCollisionEnter / onCollisionExit for the solid pairs of step 2 (so
//      a body that flies off reports its exit one step after the step that moved it). Each report
//      goes to the live components (enabled, on an active object, started, not being destroyed)
//      of both collider objects; the object of a body is not told about its child colliders
//      separately. Disabled components hear nothing, as in the rest of the frame loop.
// Everything is walked in instance-id order with plain float arithmetic (+ - * / and square
// roots), so a scene gives the same simulation on every build.
//
// A pair ends without a report when one of its colliders is disabled, deactivated or destroyed
// (also when a report handler does it in the middle of a step's reports: the reports still due
// to it are dropped). Back while overlapping, it enters again.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/engine/EngineModule.h"
#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Shape.h"

namespace platform {

class Collider;
class Rigidbody;
struct RaycastHit;

/// Whether a query meets triggers.
enum class QueryTriggers { Collide, Ignore };

class PhysicsWorld final : public EngineModule {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr int kLayerCount = 32;
  static constexpr int kDefaultSolverIterations = 10;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- Settings --------------------------------------------------------------------------------

  /// Units per second squared; (0, -9.81, 0) by default.
  Vector3 gravity() const { return gravity_; }
  void setGravity(Vector3 gravity);
  /// Layers 0 to 31 (else refused, logged). Every pair of layers meets by default; an ignored
  /// pair neither touches nor reports, solid or trigger. Ray casts use their own masks.
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool getIgnoreLayerCollision(int layerA, int layerB) const;
  /// Passes of the contact solver per step, 1 or more (else refused).
  int solverIterations() const { return solverIterations_; }
  void setSolverIterations(int iterations);

  // ---- Queries (poses as the transforms are now) -----------------------------------------------

  /// The nearest collider a ray enters within `maxDistance` on a layer in `layerMask`: colliders
  /// that take part in physics, triggers included unless asked otherwise. A ray that starts
  /// inside a collider does not hit that one. Equally near hits go to the older collider.
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Collide) const;
  /// Every such hit, nearest first.
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                     int layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide) const;

  // ---- Frame step ------------------------------------------------------------------------------

  void fixedStep(float fixedDeltaTime) override;

 private:
  friend class Collider;
  friend class Rigidbody;

  struct ColliderSlot {
    int id = 0;
    Ref<Collider> collider;
    /// Its world shape at the start of the last step, its bounds, and what it was made of when
    /// that was all it was made of (Collider::shapeInputs).
    Shape lastShape;
    Bounds lastBounds;
    bool hasLastShape = false;
    bool hasLastInputs = false;
    Collider::ShapeInputs lastInputs;
    int bodyIndex = -1;  // where its body was among the last step's bodies
  };
  struct BodySlot {
    int id = 0;
    Ref<Rigidbody> body;
  };
  /// Two colliders by instance id, first < second, and whether it is a trigger pair.
  struct Pair {
    int first = 0;
    int second = 0;
    bool trigger = false;
    bool operator==(const Pair& other) const {
      return first == other.first && second == other.second && trigger == other.trigger;
    }
    bool operator<(const Pair& other) const;
  };
  struct Step;  // the working state of one fixed step

  // Membership: colliders and bodies join when enabled on an active object and leave at once.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  bool takesPart(const Collider& collider) const;
  /// Closes up the slots emptied since the last step and drops the pairs of colliders that left.
  void closeEmptySlots();
  bool layersMeet(int layerA, int layerB) const;

  void runStep(Step& step, float fixedDeltaTime);
  void gatherBodies(Step& step);
  void gatherColliders(Step& step);
  /// Mass, centre of mass and inertia of every body, from its colliders as gathered.
  void weighBodies(Step& step);
  /// The pairs of colliders whose bounds meet, into `step.candidates`.
  void findOverlappingBounds(Step& step);
  /// The same for the contacts, from the last step's pairs where few colliders changed.
  void findContactCandidates(Step& step);
  void findContacts(Step& step);
  void wakeTouched(Step& step);
  void moveBodies(Step& step);
  void findTriggers(Step& step);
  void report(Step& step);

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  int solverIterations_ = kDefaultSolverIterations;
  std::uint32_t ignoredLayers_[kLayerCount] = {};  // bit b of row a: layers a and b never meet
  std::vector<ColliderSlot> colliders_;             // by instance id
  std::vector<BodySlot> bodies_;                    // by instance id
  std::vector<Pair> pairs_;                         // the pairs in contact after the last step, sorted
  std::unique_ptr<Step> step_;                      // its buffers are reused by every step
  bool stepping_ = false;
  bool hasEmptySlots_ = false;
  std::vector<int> leftColliders_;  // ids of colliders that left since the last step
};

}  // namespace platform
