#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactManifold.h"
#include "platform/physics/ContactSolver.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

// A dynamic body on a contact that moves slower than this for kSleepDelay seconds sleeps.
constexpr float kSleepSpeed = 0.05f;         // units per second
constexpr float kSleepAngularSpeed = 0.05f;  // radians per second
constexpr float kSleepDelay = 0.5f;          // seconds
// A sleeping body pressed this deep into something (a collider moved into it) wakes.
constexpr float kWakeDepth = 0.02f;
// Faster spin is clipped: a thin piece hit off its centre would turn too far in one step.
constexpr float kMaxAngularSpeed = 50.0f;  // radians per second

bool isLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

bool inMask(int layerMask, int layer) { return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0; }

/// Where the slot of `id` is or would go in a list kept in instance-id order.
template <typename Slots>
auto findSlot(Slots& slots, int id) {
  return std::lower_bound(slots.begin(), slots.end(), id, [](const auto& slot, int key) { return slot.id < key; });
}

/// The angular velocity that turns `from` into `to` in `seconds` (small turns, as one step makes).
Vector3 angularVelocityBetween(Quaternion from, Quaternion to, float seconds) {
  Quaternion turn = to * from.inverse();
  if (turn.w < 0.0f) turn = Quaternion(-turn.x, -turn.y, -turn.z, -turn.w);
  return Vector3(turn.x, turn.y, turn.z) * (2.0f / seconds);
}

Quaternion integrateRotation(Quaternion rotation, Vector3 angularVelocity, float seconds) {
  const Quaternion spin = Quaternion(angularVelocity.x, angularVelocity.y, angularVelocity.z, 0.0f) * rotation;
  const float half = 0.5f * seconds;
  return Quaternion(rotation.x + spin.x * half, rotation.y + spin.y * half, rotation.z + spin.z * half,
                    rotation.w + spin.w * half)
      .normalized();
}

Vector3 clampedSpin(Vector3 angularVelocity) { return Vector3::clampMagnitude(angularVelocity, kMaxAngularSpeed); }

struct BodyState {
  Rigidbody* body = nullptr;
  bool dynamic = false;
  bool awake = false;
  int contactCount = 0;
  Vector3 centerOfMass;
  float inverseMass = 0.0f;
  Matrix3 inverseInertia = Matrix3::zero();
  Quaternion rotation;
  /// The transform's origin seen from the centre of mass, in the body's own axes.
  Vector3 originOffset;
  Vector3 origin;  // the transform's world position at the start of the step
  bool shapesUnchanged = true;  // every solid shape of the body is as in the last step
};

struct ColliderState {
  Collider* collider = nullptr;
  int id = 0;
  int layer = 0;
  bool trigger = false;
  int body = -1;  // index into the step's bodies; -1 for a static collider
  int owner = 0;  // colliders of one owner never meet
  float friction = 0.0f;
  Shape shape;
  Bounds bounds;
  /// The same shape, to the bit, as at the start of the last step: its narrow phase results
  /// with other such colliders are still good.
  bool unchanged = false;
};

bool sameBits(const Shape& a, const Shape& b) {
  // Bits, not values: NaN never equals itself, and -0 and 0 may round apart later.
  static_assert(sizeof(OrientedBox) == 15 * sizeof(float), "the box is fifteen floats, without padding");
  return a.kind == b.kind && std::memcmp(&a.box, &b.box, sizeof(OrientedBox)) == 0 &&
         std::memcmp(&a.radius, &b.radius, sizeof(float)) == 0;
}

bool sameBits(const Collider::ShapeInputs& a, const Collider::ShapeInputs& b) {
  static_assert(sizeof(Collider::ShapeInputs) == 16 * sizeof(float), "the inputs are sixteen floats, without padding");
  return std::memcmp(&a, &b, sizeof(Collider::ShapeInputs)) == 0;
}

/// The narrow phase result of a pair of colliders (by instance id) in the last step.
struct NarrowResult {
  int first = 0;
  int second = 0;
  bool touching = false;
  ContactManifold manifold;
};

/// A collider's bounds as the broad phase meets them.
struct BoundsEntry {
  Vector3 min;
  Vector3 max;
  int index = 0;  // into the step's colliders
};

/// A cell of the broad phase's grid.
struct CellCoordinates {
  int x = 0;
  int y = 0;
  int z = 0;
  bool operator==(const CellCoordinates& other) const { return x == other.x && y == other.y && z == other.z; }
};

/// One collider listed in one cell, chained to the others of its bucket.
struct GridNode {
  CellCoordinates cell;
  int entry = 0;  // into the broad phase's entries
  int next = -1;
};

/// Which colliders a contact joins, and their bodies' velocities before the solver ran.
struct ContactRecord {
  int first = 0;  // indices into the step's colliders
  int second = 0;
  Vector3 firstVelocity;
  Vector3 secondVelocity;
};

struct Report {
  bool trigger = false;
  bool enter = false;
  Ref<Collider> first;
  Ref<Collider> second;
  Collision firstView;  // the collision as the first collider's object sees it
  Collision secondView;
};

/// The collision as `self`'s object sees it; without a manifold, an exit report.
Collision viewOf(Collider& self, Collider& other, const ContactManifold* manifold, bool selfIsFirst,
                 Vector3 selfVelocity, Vector3 otherVelocity, Vector3 impulseOnSecond) {
  Collision collision;
  collision.collider = Ref<Collider>(other);
  collision.rigidbody = Ref<Rigidbody>(other.attachedRigidbody());
  collision.relativeVelocity = selfVelocity - otherVelocity;
  if (!manifold) return collision;
  // The manifold's normal points from the first collider to the second: the second's push.
  const Vector3 normal = selfIsFirst ? -manifold->normal : manifold->normal;
  collision.impulse = selfIsFirst ? -impulseOnSecond : impulseOnSecond;
  for (int p = 0; p < manifold->pointCount; ++p) {
    ContactPoint point;
    point.point = manifold->points[p];
    point.normal = normal;
    point.separation = -manifold->depths[p];
    point.thisCollider = Ref<Collider>(self);
    point.otherCollider = Ref<Collider>(other);
    collision.contacts.push_back(point);
  }
  return collision;
}

Vector3 bodyVelocity(const Collider& collider) {
  const Rigidbody* body = collider.attachedRigidbody();
  return body ? body->velocity() : Vector3::zero();
}

}  // namespace

/// The working state of one fixed step. The world keeps one between steps, so that in a steady
/// state a step reuses its buffers and allocates nothing.
struct PhysicsWorld::Step {
  float deltaTime = 0.0f;
  std::vector<BodyState> bodies;         // by instance id
  std::vector<ColliderState> colliders;  // by instance id
  std::vector<SolverContact> contacts;
  std::vector<ContactRecord> records;  // one per contact
  std::vector<Pair> pairs;

  // Scratch of the step's phases.
  std::vector<std::size_t> firstShape;  // per body, into `shapes`; one more entry at the end
  std::vector<std::size_t> shapeCursor;
  std::vector<Shape> shapes;            // the solid shapes of each body in turn
  std::vector<BoundsEntry> boundsEntries;  // the broad phase's colliders, their bounds
  std::vector<CellCoordinates> lowCells;  // per entry, the cell of its low corner
  std::vector<unsigned char> largeFlags;  // per entry, tested against every other
  std::vector<int> largeEntries;
  std::vector<GridNode> gridNodes;
  std::vector<int> cellHeads;  // per bucket, its first node
  // The colliders (by instance id) and candidate pairs of the last step's contacts. Only the
  // world's own step keeps them.
  std::vector<int> lastColliderIds;
  std::vector<std::uint64_t> lastCandidates;
  bool hasLastCandidates = false;
  std::vector<int> changed;  // scratch: colliders whose shape changed
  std::vector<std::uint64_t> candidates;  // colliders whose bounds meet, first << 32 | second
  std::vector<SolverBody> solverBodies;
  std::vector<SolverContact> activeContacts;
  std::vector<std::size_t> activeIndex;
  std::vector<SolverPointState> solverWorkspace;
  std::vector<Pair> began;
  std::vector<Pair> ended;
  std::vector<Report> reports;
  std::vector<Ref<Component>> receivers;
  // Narrow phase results of the last step and this one, sorted by pair. Only the world's own
  // step keeps them (a step run from a report handler starts without).
  bool keepsResults = false;
  std::vector<NarrowResult> lastResults;
  std::vector<NarrowResult> results;

  void clear(float stepSeconds) {
    deltaTime = stepSeconds;
    bodies.clear();
    colliders.clear();
    contacts.clear();
    records.clear();
    pairs.clear();
    began.clear();
    ended.clear();
    reports.clear();
  }
};

bool PhysicsWorld::Pair::operator<(const Pair& other) const {
  if (first != other.first) return first < other.first;
  if (second != other.second) return second < other.second;
  return trigger < other.trigger;
}

PhysicsWorld::PhysicsWorld() : step_(std::make_unique<Step>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Settings -----------------------------------------------------------------------------------------

void PhysicsWorld::setGravity(Vector3 gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
    Log::error("[Physics::setGravity] Gravity must be finite");
    return;
  }
  gravity_ = gravity;
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!isLayer(layerA) || !isLayer(layerB)) {
    Log::error("[Physics::ignoreLayerCollision] Layers are 0 to 31, not {0} and {1}", layerA, layerB);
    return;
  }
  const std::uint32_t bitA = 1u << layerA;
  const std::uint32_t bitB = 1u << layerB;
  if (ignore) {
    ignoredLayers_[layerA] |= bitB;
    ignoredLayers_[layerB] |= bitA;
  } else {
    ignoredLayers_[layerA] &= ~bitB;
    ignoredLayers_[layerB] &= ~bitA;
  }
}

bool PhysicsWorld::getIgnoreLayerCollision(int layerA, int layerB) const {
  if (!isLayer(layerA) || !isLayer(layerB)) {
    Log::error("[Physics::getIgnoreLayerCollision] Layers are 0 to 31, not {0} and {1}", layerA, layerB);
    return false;
  }
  return !layersMeet(layerA, layerB);
}

bool PhysicsWorld::layersMeet(int layerA, int layerB) const { return ((ignoredLayers_[layerA] >> layerB) & 1u) == 0; }

void PhysicsWorld::setSolverIterations(int iterations) {
  if (iterations < 1) {
    Log::error("[Physics::setSolverIterations] The solver needs at least 1 iteration, not {0}", iterations);
    return;
  }
  solverIterations_ = iterations;
}

// Queries ------------------------------------------------------------------------------------------

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggers triggers) const {
  bool found = false;
  float nearest = maxDistance;
  for (const ColliderSlot& slot : colliders_) {
    Collider* collider = slot.collider.get();
    if (!collider || Lifecycle::isDoomed(*collider) || !inMask(layerMask, collider->sceneObject().layer())) continue;
    if (collider->isTrigger() && triggers == QueryTriggers::Ignore) continue;
    float distance = 0.0f;
    Vector3 normal;
    if (!collider->worldShape().raycast(ray, nearest, distance, normal)) continue;
    if (found && !(distance < nearest)) continue;
    found = true;
    nearest = distance;
    hit.point = ray.getPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Ref<Collider>(collider);
  }
  return found;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  for (const ColliderSlot& slot : colliders_) {
    Collider* collider = slot.collider.get();
    if (!collider || Lifecycle::isDoomed(*collider) || !inMask(layerMask, collider->sceneObject().layer())) continue;
    if (collider->isTrigger() && triggers == QueryTriggers::Ignore) continue;
    RaycastHit hit;
    if (collider->raycast(ray, hit, maxDistance)) hits.push_back(hit);
  }
  // Distances tie only by accident; the collider's age breaks the tie the same way everywhere.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instanceId() < b.collider->instanceId();
  });
  return hits;
}

// Membership ---------------------------------------------------------------------------------------

// Leaving is O(log n): the slot is emptied and the list closed up at the next step, and the pairs
// of colliders that left are dropped then too, so that many objects destroyed at once cost linear
// time.

void PhysicsWorld::addCollider(Collider& collider) {
  const int id = collider.instanceId();
  auto at = findSlot(colliders_, id);
  if (at != colliders_.end() && at->id == id) {
    if (!at->collider.get()) at->collider = Ref<Collider>(collider);  // back before the slot was closed
    return;
  }
  ColliderSlot slot;
  slot.id = id;
  slot.collider = Ref<Collider>(collider);
  colliders_.insert(at, std::move(slot));
}

void PhysicsWorld::removeCollider(Collider& collider) {
  const int id = collider.instanceId();
  auto at = findSlot(colliders_, id);
  if (at != colliders_.end() && at->id == id && at->collider.get()) {
    at->collider.reset();
    hasEmptySlots_ = true;
  }
  // Its pairs end without a report, also when it comes back before the next step.
  leftColliders_.push_back(id);
}

void PhysicsWorld::addBody(Rigidbody& body) {
  const int id = body.instanceId();
  auto at = findSlot(bodies_, id);
  if (at != bodies_.end() && at->id == id) {
    if (!at->body.get()) at->body = Ref<Rigidbody>(body);
    return;
  }
  bodies_.insert(at, BodySlot{id, Ref<Rigidbody>(body)});
}

void PhysicsWorld::removeBody(Rigidbody& body) {
  const int id = body.instanceId();
  auto at = findSlot(bodies_, id);
  if (at != bodies_.end() && at->id == id && at->body.get()) {
    at->body.reset();
    hasEmptySlots_ = true;
  }
}

void PhysicsWorld::closeEmptySlots() {
  if (hasEmptySlots_) {
    // Also the slots of objects destroyed without leaving: their handles read null.
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [](const ColliderSlot& slot) { return !slot.collider.get(); }),
                     colliders_.end());
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), [](const BodySlot& slot) { return !slot.body.get(); }),
                  bodies_.end());
    hasEmptySlots_ = false;
  }
  if (!leftColliders_.empty()) {
    std::sort(leftColliders_.begin(), leftColliders_.end());
    const auto left = [this](int id) { return std::binary_search(leftColliders_.begin(), leftColliders_.end(), id); };
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [&](const Pair& pair) { return left(pair.first) || left(pair.second); }),
                 pairs_.end());
    leftColliders_.clear();
  }
}

bool PhysicsWorld::takesPart(const Collider& collider) const {
  auto at = findSlot(colliders_, collider.instanceId());
  return at != colliders_.end() && at->id == collider.instanceId() && at->collider.get() == &collider &&
         !Lifecycle::isDoomed(collider);
}

// Frame step ---------------------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float fixedDeltaTime) {
  if (!(fixedDeltaTime > 0.0f)) return;
  if (stepping_) {
    // A report handler that steps the world again: a step of its own, the buffers are in use.
    Step nested;
    runStep(nested, fixedDeltaTime);
    return;
  }
  stepping_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{stepping_};
  step_->keepsResults = true;
  runStep(*step_, fixedDeltaTime);
}

void PhysicsWorld::runStep(Step& step, float fixedDeltaTime) {
  closeEmptySlots();
  step.clear(fixedDeltaTime);
  gatherBodies(step);
  gatherColliders(step);
  weighBodies(step);
  findContacts(step);
  wakeTouched(step);
  moveBodies(step);
  findTriggers(step);
  report(step);
}

void PhysicsWorld::gatherBodies(Step& step) {
  for (const BodySlot& slot : bodies_) {
    Rigidbody* body = slot.body.get();
    if (!body || Lifecycle::isDoomed(*body)) continue;
    const Transform& pose = body->transform();
    const Vector3 origin = pose.position();
    const Quaternion rotation = pose.rotation();
    BodyState state;
    state.body = body;
    state.dynamic = !body->isKinematic_;
    if (!state.dynamic) {
      const bool known = body->hasLastPose_;
      body->velocity_ = known ? (origin - body->lastPosition_) / step.deltaTime : Vector3::zero();
      body->angularVelocity_ =
          known ? angularVelocityBetween(body->lastRotation_, rotation, step.deltaTime) : Vector3::zero();
      body->sleeping_ = false;
    } else if (body->hasLastPose_ && (!(origin == body->lastPosition_) ||
                                      !Quaternion::exactlyEqual(rotation, body->lastRotation_))) {
      body->wakeUp();  // content moved it since the last step
    }
    state.awake = state.dynamic && !body->sleeping_;
    state.rotation = rotation;
    state.origin = origin;
    step.bodies.push_back(state);
  }
}

void PhysicsWorld::gatherColliders(Step& step) {
  for (ColliderSlot& slot : colliders_) {
    Collider* collider = slot.collider.get();
    if (!collider || Lifecycle::isDoomed(*collider)) continue;
    ColliderState state;
    state.collider = collider;
    state.id = slot.id;
    state.layer = collider->sceneObject().layer();
    state.trigger = collider->isTrigger();
    state.friction = collider->friction();
    Rigidbody* body = collider->attachedRigidbody();
    if (body) {
      // Most often where it was in the last step.
      const auto hint = static_cast<std::size_t>(slot.bodyIndex);
      if (hint < step.bodies.size() && step.bodies[hint].body == body) {
        state.body = slot.bodyIndex;
      } else {
        auto at = std::lower_bound(step.bodies.begin(), step.bodies.end(), body->instanceId(),
                                   [](const BodyState& entry, int id) { return entry.body->instanceId() < id; });
        if (at != step.bodies.end() && at->body == body) state.body = static_cast<int>(at - step.bodies.begin());
      }
      if (step.keepsResults) slot.bodyIndex = state.body;
    }
    state.owner = body ? body->instanceId() : collider->sceneObject().instanceId();
    if (!step.keepsResults) {
      state.shape = collider->worldShape();
      state.bounds = state.shape.bounds();
      step.colliders.push_back(state);
      continue;
    }
    // What did not move (resting and sleeping bodies, static colliders) keeps its shape.
    Collider::ShapeInputs inputs;
    const bool rooted = collider->shapeInputs(inputs);
    if (rooted && slot.hasLastShape && slot.hasLastInputs && sameBits(inputs, slot.lastInputs)) {
      state.shape = slot.lastShape;
      state.bounds = slot.lastBounds;
      state.unchanged = true;
    } else {
      state.shape = collider->worldShape();
      state.bounds = state.shape.bounds();
      state.unchanged = slot.hasLastShape && sameBits(slot.lastShape, state.shape);
      slot.lastShape = state.shape;
      slot.lastBounds = state.bounds;
      slot.hasLastShape = true;
    }
    slot.lastInputs = inputs;
    slot.hasLastInputs = rooted;
    step.colliders.push_back(state);
  }
}

void PhysicsWorld::weighBodies(Step& step) {
  // The solid shapes of each body side by side (a counting sort by body), in collider order.
  step.firstShape.assign(step.bodies.size() + 1, 0);
  for (const ColliderState& collider : step.colliders) {
    if (collider.body < 0 || collider.trigger) continue;
    ++step.firstShape[static_cast<std::size_t>(collider.body) + 1];
    step.bodies[static_cast<std::size_t>(collider.body)].shapesUnchanged &= collider.unchanged;
  }
  for (std::size_t k = 1; k < step.firstShape.size(); ++k) step.firstShape[k] += step.firstShape[k - 1];
  step.shapes.resize(step.firstShape.back());
  step.shapeCursor.assign(step.firstShape.begin(), step.firstShape.end() - 1);
  for (const ColliderState& collider : step.colliders) {
    if (collider.body < 0 || collider.trigger) continue;
    step.shapes[step.shapeCursor[static_cast<std::size_t>(collider.body)]++] = collider.shape;
  }
  for (std::size_t k = 0; k < step.bodies.size(); ++k) {
    BodyState& state = step.bodies[k];
    const std::size_t first = step.firstShape[k];
    const std::size_t count = step.firstShape[k + 1] - first;
    Rigidbody& body = *state.body;
    // A body at rest keeps its mass properties: the same shapes and settings give the same ones.
    const Rigidbody::MassKey key{count, body.mass_, body.isKinematic_, body.freezeRotation_};
    if (!(state.shapesUnchanged && count > 0 && body.hasLastMass_ && body.lastMassKey_ == key)) {
      body.lastMass_ = body.massFromShapes(step.shapes.data() + first, count);
      body.lastMassKey_ = key;
      body.hasLastMass_ = step.keepsResults;
    }
    const Rigidbody::MassProperties& mass = body.lastMass_;
    state.centerOfMass = mass.centerOfMass;
    state.inverseMass = mass.inverseMass;
    state.inverseInertia = mass.inverseInertia;
    state.originOffset = state.rotation.inverse() * (state.origin - mass.centerOfMass);
  }
}

namespace {
/// Bounds as the broad phase meets them: as Bounds::intersects, touching counts.
bool boundsMeet(const BoundsEntry& a, const BoundsEntry& b) {
  return !(a.min.x > b.max.x || a.max.x < b.min.x || a.min.y > b.max.y || a.max.y < b.min.y || a.min.z > b.max.z ||
           a.max.z < b.min.z);
}

// A collider covering more cells than this is tested against every other instead (a floor).
constexpr long long kMaximumCellsPerCollider = 64;
// Cell coordinates beyond this (far or endless bounds) go the same way.
constexpr double kMaximumCellCoordinate = 1.0e9;

std::uint64_t cellHash(const CellCoordinates& cell) {
  std::uint64_t hash = static_cast<std::uint64_t>(cell.x) * 0x9e3779b97f4a7c15ull;
  hash ^= static_cast<std::uint64_t>(cell.y) * 0xc2b2ae3d27d4eb4full + (hash << 6) + (hash >> 2);
  hash ^= static_cast<std::uint64_t>(cell.z) * 0x165667b19e3779f9ull + (hash << 6) + (hash >> 2);
  return hash;
}
}  // namespace

void PhysicsWorld::findOverlappingBounds(Step& step) {
  // A uniform grid of cells about twice a typical collider's size: each collider is listed in
  // the cells its bounds cover, and two colliders are tested where they share a cell, once, in
  // the cell of the low corner of where their bounds meet. So resting boxes side by side meet
  // only their neighbours. Colliders that cover many cells are tested against all the others.
  // The pairs are sorted at the end, so that what follows walks them in the order of a walk over
  // all pairs.
  step.candidates.clear();
  std::vector<BoundsEntry>& entries = step.boundsEntries;
  entries.clear();
  double sizes = 0.0;
  int sized = 0;
  for (std::size_t i = 0; i < step.colliders.size(); ++i) {
    const Bounds& bounds = step.colliders[i].bounds;
    const Vector3 min = bounds.min();
    const Vector3 max = bounds.max();
    // Bounds with a NaN meet nothing.
    if (std::isnan(min.x) || std::isnan(min.y) || std::isnan(min.z) || std::isnan(max.x) || std::isnan(max.y) ||
        std::isnan(max.z)) {
      continue;
    }
    entries.push_back(BoundsEntry{min, max, static_cast<int>(i)});
    const float size = Mathf::max(max.x - min.x, Mathf::max(max.y - min.y, max.z - min.z));
    if (std::isfinite(size)) {
      sizes += size;
      ++sized;
    }
  }
  const double mean = sized > 0 ? sizes / sized : 0.0;
  const double cell = mean > 0.0 ? 2.0 * mean : 1.0;

  std::vector<int>& large = step.largeEntries;
  std::vector<unsigned char>& largeFlags = step.largeFlags;
  std::vector<GridNode>& nodes = step.gridNodes;
  std::vector<CellCoordinates>& lowCells = step.lowCells;
  large.clear();
  largeFlags.assign(entries.size(), 0);
  nodes.clear();
  lowCells.assign(entries.size(), CellCoordinates{});
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const BoundsEntry& entry = entries[e];
    double low[3];
    double high[3];
    bool far = false;
    long long cells = 1;
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::floor(static_cast<double>(entry.min[axis]) / cell);
      high[axis] = std::floor(static_cast<double>(entry.max[axis]) / cell);
      far |= !(std::fabs(low[axis]) < kMaximumCellCoordinate && std::fabs(high[axis]) < kMaximumCellCoordinate);
      if (!far) cells *= static_cast<long long>(high[axis] - low[axis]) + 1;
    }
    if (far || cells > kMaximumCellsPerCollider) {
      large.push_back(static_cast<int>(e));
      largeFlags[e] = 1;
      continue;
    }
    const CellCoordinates first{static_cast<int>(low[0]), static_cast<int>(low[1]), static_cast<int>(low[2])};
    lowCells[e] = first;
    for (int x = first.x; x <= static_cast<int>(high[0]); ++x) {
      for (int y = first.y; y <= static_cast<int>(high[1]); ++y) {
        for (int z = first.z; z <= static_cast<int>(high[2]); ++z) nodes.push_back(GridNode{{x, y, z}, static_cast<int>(e), -1});
      }
    }
  }
  const auto addPair = [&](const BoundsEntry& a, const BoundsEntry& b) {
    const auto first = static_cast<std::uint64_t>(a.index < b.index ? a.index : b.index);
    const auto second = static_cast<std::uint64_t>(a.index < b.index ? b.index : a.index);
    step.candidates.push_back(first << 32 | second);
  };

  // The cells' lists, chained through the nodes from a table of heads (no allocation once the
  // buffers are large enough).
  std::size_t buckets = 16;
  while (buckets < nodes.size() * 2) buckets *= 2;
  std::vector<int>& heads = step.cellHeads;
  heads.assign(buckets, -1);
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const std::size_t bucket = static_cast<std::size_t>(cellHash(nodes[n].cell)) & (buckets - 1);
    nodes[n].next = heads[bucket];
    heads[bucket] = static_cast<int>(n);
  }
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const GridNode& node = nodes[n];
    const BoundsEntry& a = entries[static_cast<std::size_t>(node.entry)];
    const CellCoordinates& lowA = lowCells[static_cast<std::size_t>(node.entry)];
    for (int m = node.next; m >= 0; m = nodes[static_cast<std::size_t>(m)].next) {
      const GridNode& other = nodes[static_cast<std::size_t>(m)];
      if (!(other.cell == node.cell) || other.entry == node.entry) continue;
      const CellCoordinates& lowB = lowCells[static_cast<std::size_t>(other.entry)];
      const CellCoordinates meet{std::max(lowA.x, lowB.x), std::max(lowA.y, lowB.y), std::max(lowA.z, lowB.z)};
      if (!(meet == node.cell)) continue;  // the pair is tested in another cell they share
      const BoundsEntry& b = entries[static_cast<std::size_t>(other.entry)];
      if (boundsMeet(a, b)) addPair(a, b);
    }
  }
  for (std::size_t k = 0; k < large.size(); ++k) {
    const BoundsEntry& a = entries[static_cast<std::size_t>(large[k])];
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const BoundsEntry& b = entries[e];
      // Pairs of two large ones once: from the one listed first.
      if (static_cast<int>(e) == large[k] || (e < static_cast<std::size_t>(large[k]) && largeFlags[e])) continue;
      if (boundsMeet(a, b)) addPair(a, b);
    }
  }
  std::sort(step.candidates.begin(), step.candidates.end());
}

// Two colliders whose shapes are the bits they were in the last step meet as they did then: only
// pairs with a changed collider are looked for again, against every other, while they are few.
// The result is the same set of pairs as a search from scratch, in the same order.
void PhysicsWorld::findContactCandidates(Step& step) {
  const std::size_t count = step.colliders.size();
  bool sameColliders = step.keepsResults && step.hasLastCandidates && step.lastColliderIds.size() == count;
  for (std::size_t i = 0; sameColliders && i < count; ++i) sameColliders = step.lastColliderIds[i] == step.colliders[i].id;
  std::vector<int>& changed = step.changed;
  changed.clear();
  for (std::size_t i = 0; sameColliders && i < count; ++i) {
    if (!step.colliders[i].unchanged) changed.push_back(static_cast<int>(i));
  }
  if (!sameColliders || changed.size() * 8 > count) {
    findOverlappingBounds(step);
  } else {
    step.candidates.clear();
    for (const std::uint64_t pair : step.lastCandidates) {
      if (step.colliders[static_cast<std::size_t>(pair >> 32)].unchanged &&
          step.colliders[static_cast<std::size_t>(pair & 0xffffffffu)].unchanged) {
        step.candidates.push_back(pair);
      }
    }
    const auto entryOf = [&](std::size_t i) {
      const Bounds& bounds = step.colliders[i].bounds;
      return BoundsEntry{bounds.min(), bounds.max(), static_cast<int>(i)};
    };
    const auto hasNaN = [](const BoundsEntry& entry) {
      return std::isnan(entry.min.x) || std::isnan(entry.min.y) || std::isnan(entry.min.z) || std::isnan(entry.max.x) ||
             std::isnan(entry.max.y) || std::isnan(entry.max.z);
    };
    for (const int c : changed) {
      const BoundsEntry a = entryOf(static_cast<std::size_t>(c));
      if (hasNaN(a)) continue;
      for (std::size_t i = 0; i < count; ++i) {
        // A pair of two changed colliders once, from the first.
        if (static_cast<int>(i) == c || (!step.colliders[i].unchanged && static_cast<int>(i) < c)) continue;
        const BoundsEntry b = entryOf(i);
        if (hasNaN(b) || !boundsMeet(a, b)) continue;
        const auto first = static_cast<std::uint64_t>(std::min(c, static_cast<int>(i)));
        const auto second = static_cast<std::uint64_t>(std::max(c, static_cast<int>(i)));
        step.candidates.push_back(first << 32 | second);
      }
    }
    std::sort(step.candidates.begin(), step.candidates.end());
  }
  if (!step.keepsResults) return;
  step.lastColliderIds.resize(count);
  for (std::size_t i = 0; i < count; ++i) step.lastColliderIds[i] = step.colliders[i].id;
  step.lastCandidates = step.candidates;
  step.hasLastCandidates = true;
}

void PhysicsWorld::findContacts(Step& step) {
  const auto isDynamic = [&](const ColliderState& collider) {
    return collider.body >= 0 && step.bodies[static_cast<std::size_t>(collider.body)].dynamic;
  };
  findContactCandidates(step);
  // Both walk pairs in the same order (indices follow instance ids): a merge finds last results.
  step.lastResults.swap(step.results);
  step.results.clear();
  std::size_t last = 0;
  for (const std::uint64_t candidate : step.candidates) {
    const auto i = static_cast<std::size_t>(candidate >> 32);
    const auto j = static_cast<std::size_t>(candidate & 0xffffffffu);
    const ColliderState& a = step.colliders[i];
    const ColliderState& b = step.colliders[j];
    if (a.trigger || b.trigger || a.owner == b.owner || !layersMeet(a.layer, b.layer)) continue;
    if (!isDynamic(a) && !isDynamic(b)) continue;
    SolverContact contact;
    bool touching = false;
    bool known = false;
    if (a.unchanged && b.unchanged) {
      // Resting and sleeping bodies: the same two shapes meet as they did in the last step.
      const auto& previous = step.lastResults;
      while (last < previous.size() &&
             (previous[last].first < a.id || (previous[last].first == a.id && previous[last].second < b.id))) {
        ++last;
      }
      if (last < previous.size() && previous[last].first == a.id && previous[last].second == b.id) {
        known = true;
        touching = previous[last].touching;
        if (touching) contact.manifold = previous[last].manifold;
      }
    }
    if (!known) touching = ContactManifold::collide(a.shape, b.shape, contact.manifold);
    if (step.keepsResults) step.results.push_back(NarrowResult{a.id, b.id, touching, contact.manifold});
    if (!touching) continue;
    contact.bodyA = a.body + 1;  // solver body 0 is the static world
    contact.bodyB = b.body + 1;
    contact.friction = (a.friction + b.friction) * 0.5f;
    step.contacts.push_back(contact);
    step.records.push_back(ContactRecord{static_cast<int>(i), static_cast<int>(j), {}, {}});
    step.pairs.push_back(Pair{a.id, b.id, false});
    if (a.body >= 0) ++step.bodies[static_cast<std::size_t>(a.body)].contactCount;
    if (b.body >= 0) ++step.bodies[static_cast<std::size_t>(b.body)].contactCount;
  }
}

void PhysicsWorld::wakeTouched(Step& step) {
  const auto bodyOf = [&](int solverIndex) -> BodyState* {
    return solverIndex > 0 ? &step.bodies[static_cast<std::size_t>(solverIndex - 1)] : nullptr;
  };
  // Faster than a body may sleep at: a neighbour settling as slowly as this one does not wake it.
  const auto moving = [](const BodyState* state) {
    if (!state || (state->dynamic && !state->awake)) return false;
    return state->body->velocity_.sqrMagnitude() >= kSleepSpeed * kSleepSpeed ||
           state->body->angularVelocity_.sqrMagnitude() >= kSleepAngularSpeed * kSleepAngularSpeed;
  };
  const auto wake = [](BodyState* state) {
    state->awake = true;
    state->body->wakeUp();
  };
  // Waking spreads through touching bodies until nothing changes; every round wakes at least one.
  bool changed = true;
  while (changed) {
    changed = false;
    for (const SolverContact& contact : step.contacts) {
      float deepest = 0.0f;
      for (int p = 0; p < contact.manifold.pointCount; ++p) deepest = Mathf::max(deepest, contact.manifold.depths[p]);
      BodyState* a = bodyOf(contact.bodyA);
      BodyState* b = bodyOf(contact.bodyB);
      for (int side = 0; side < 2; ++side) {
        BodyState* self = side == 0 ? a : b;
        BodyState* other = side == 0 ? b : a;
        if (self && self->dynamic && !self->awake && (moving(other) || deepest > kWakeDepth)) {
          wake(self);
          changed = true;
        }
      }
    }
  }
  // Nothing under it any more (its support was removed or moved away): it falls.
  for (BodyState& state : step.bodies) {
    if (state.dynamic && !state.awake && state.contactCount == 0) wake(&state);
  }
}

void PhysicsWorld::moveBodies(Step& step) {
  const float dt = step.deltaTime;
  std::vector<SolverBody>& solverBodies = step.solverBodies;
  solverBodies.assign(step.bodies.size() + 1, SolverBody{});  // [0]: the static world
  for (std::size_t k = 0; k < step.bodies.size(); ++k) {
    BodyState& state = step.bodies[k];
    Rigidbody& body = *state.body;
    if (state.awake) {
      const Vector3 gravity = body.useGravity_ ? gravity_ : Vector3::zero();
      body.velocity_ += (gravity + body.force_ * state.inverseMass + body.acceleration_) * dt;
      body.velocity_ *= 1.0f / (1.0f + body.drag_ * dt);
      if (body.freezeRotation_) {
        body.angularVelocity_ = Vector3::zero();
      } else {
        body.angularVelocity_ += (state.inverseInertia * body.torque_ + body.angularAcceleration_) * dt;
        body.angularVelocity_ = clampedSpin(body.angularVelocity_ * (1.0f / (1.0f + body.angularDrag_ * dt)));
      }
    }
    body.force_ = body.torque_ = body.acceleration_ = body.angularAcceleration_ = Vector3::zero();

    SolverBody& solver = solverBodies[k + 1];
    solver.centerOfMass = state.centerOfMass;
    if (state.awake) {
      solver.inverseMass = state.inverseMass;
      solver.inverseInertia = state.inverseInertia;
    }
    if (state.awake || !state.dynamic) {  // a kinematic body pushes with the velocity it moved at
      solver.velocity = body.velocity_;
      solver.angularVelocity = body.angularVelocity_;
    }
  }

  std::vector<SolverContact>& active = step.activeContacts;
  std::vector<std::size_t>& activeIndex = step.activeIndex;
  active.clear();
  activeIndex.clear();
  for (std::size_t c = 0; c < step.contacts.size(); ++c) {
    SolverContact& contact = step.contacts[c];
    ContactRecord& record = step.records[c];
    record.firstVelocity = solverBodies[static_cast<std::size_t>(contact.bodyA)].velocity;
    record.secondVelocity = solverBodies[static_cast<std::size_t>(contact.bodyB)].velocity;
    const bool awakeA = contact.bodyA > 0 && step.bodies[static_cast<std::size_t>(contact.bodyA - 1)].awake;
    const bool awakeB = contact.bodyB > 0 && step.bodies[static_cast<std::size_t>(contact.bodyB - 1)].awake;
    if (!awakeA && !awakeB) continue;
    active.push_back(contact);
    activeIndex.push_back(c);
  }
  ContactSolver::solve(solverBodies, active, dt, solverIterations_, step.solverWorkspace);
  for (std::size_t i = 0; i < active.size(); ++i) step.contacts[activeIndex[i]].impulse = active[i].impulse;

  for (std::size_t k = 0; k < step.bodies.size(); ++k) {
    BodyState& state = step.bodies[k];
    Rigidbody& body = *state.body;
    Transform& pose = body.transform();
    if (state.awake) {
      const SolverBody& solver = solverBodies[k + 1];
      body.velocity_ = solver.velocity;
      body.angularVelocity_ = body.freezeRotation_ ? Vector3::zero() : clampedSpin(solver.angularVelocity);
      const Vector3 center = state.centerOfMass + (solver.velocity + solver.pushVelocity) * dt;
      const Quaternion rotation =
          body.freezeRotation_
              ? state.rotation
              : integrateRotation(state.rotation, body.angularVelocity_ + solver.pushAngularVelocity, dt);
      pose.setPosition(center + rotation * state.originOffset);
      if (!body.freezeRotation_) pose.setRotation(rotation);

      const bool still = body.velocity_.sqrMagnitude() < kSleepSpeed * kSleepSpeed &&
                         body.angularVelocity_.sqrMagnitude() < kSleepAngularSpeed * kSleepAngularSpeed;
      if (state.contactCount > 0 && still) {
        body.stillSeconds_ += dt;
        if (body.stillSeconds_ >= kSleepDelay) body.sleep();
      } else {
        body.stillSeconds_ = 0.0f;
      }
    }
    // Read back rather than kept: through a parent the pose is rounded on the way in. A root
    // body the step did not move is where the step found it (a child may have moved with its
    // parent's body).
    const bool moved = state.awake || pose.parent();
    body.lastPosition_ = moved ? pose.position() : state.origin;
    body.lastRotation_ = moved ? pose.rotation() : state.rotation;
    body.hasLastPose_ = true;
  }
}

void PhysicsWorld::findTriggers(Step& step) {
  bool anyTrigger = false;
  for (ColliderState& state : step.colliders) {
    anyTrigger |= state.trigger;
    // Only awake bodies moved (and what hangs under them): the other shapes are where the step
    // found them.
    if (state.body < 0) continue;
    const BodyState& body = step.bodies[static_cast<std::size_t>(state.body)];
    if (!body.awake && !body.body->transform().parent()) continue;
    state.shape = state.collider->worldShape();  // where the step left it
    state.bounds = state.shape.bounds();
  }
  if (!anyTrigger) return;
  findOverlappingBounds(step);
  for (const std::uint64_t candidate : step.candidates) {
    const ColliderState& a = step.colliders[static_cast<std::size_t>(candidate >> 32)];
    const ColliderState& b = step.colliders[static_cast<std::size_t>(candidate & 0xffffffffu)];
    if ((!a.trigger && !b.trigger) || a.owner == b.owner || !layersMeet(a.layer, b.layer)) continue;
    if (!a.shape.overlaps(b.shape)) continue;
    step.pairs.push_back(Pair{a.id, b.id, true});
  }
}

void PhysicsWorld::report(Step& step) {
  // Contact pairs come sorted; only trigger pairs appended after them need a sort.
  if (!std::is_sorted(step.pairs.begin(), step.pairs.end())) std::sort(step.pairs.begin(), step.pairs.end());
  std::vector<Pair>& began = step.began;
  std::vector<Pair>& ended = step.ended;
  std::set_difference(step.pairs.begin(), step.pairs.end(), pairs_.begin(), pairs_.end(), std::back_inserter(began));
  std::set_difference(pairs_.begin(), pairs_.end(), step.pairs.begin(), step.pairs.end(), std::back_inserter(ended));
  pairs_.swap(step.pairs);  // the step's list is rebuilt from empty next time

  const auto colliderIndex = [&](int id) {
    auto at = std::lower_bound(step.colliders.begin(), step.colliders.end(), id,
                               [](const ColliderState& entry, int key) { return entry.id < key; });
    return static_cast<std::size_t>(at - step.colliders.begin());
  };
  std::vector<Report>& reports = step.reports;
  for (const Pair& pair : began) {
    Collider& first = *step.colliders[colliderIndex(pair.first)].collider;
    Collider& second = *step.colliders[colliderIndex(pair.second)].collider;
    Report entry{pair.trigger, true, Ref<Collider>(first), Ref<Collider>(second), {}, {}};
    if (!pair.trigger) {
      entry.firstView = viewOf(first, second, nullptr, true, bodyVelocity(first), bodyVelocity(second), {});
      entry.secondView = viewOf(second, first, nullptr, false, bodyVelocity(second), bodyVelocity(first), {});
      const int firstIndex = static_cast<int>(colliderIndex(pair.first));
      const int secondIndex = static_cast<int>(colliderIndex(pair.second));
      for (std::size_t c = 0; c < step.records.size(); ++c) {
        const ContactRecord& record = step.records[c];
        if (record.first != firstIndex || record.second != secondIndex) continue;
        const SolverContact& contact = step.contacts[c];
        entry.firstView = viewOf(first, second, &contact.manifold, true, record.firstVelocity, record.secondVelocity,
                                 contact.impulse);
        entry.secondView = viewOf(second, first, &contact.manifold, false, record.secondVelocity,
                                  record.firstVelocity, contact.impulse);
        break;
      }
    }
    reports.push_back(std::move(entry));
  }
  for (const Pair& pair : ended) {
    // A collider that left the world (disabled, deactivated, being destroyed) ends its pairs
    // without a word.
    auto first = findSlot(colliders_, pair.first);
    auto second = findSlot(colliders_, pair.second);
    if (first == colliders_.end() || first->id != pair.first || second == colliders_.end() ||
        second->id != pair.second) {
      continue;
    }
    Collider* firstCollider = first->collider.get();
    Collider* secondCollider = second->collider.get();
    if (!firstCollider || !secondCollider || !takesPart(*firstCollider) || !takesPart(*secondCollider)) continue;
    Report entry{pair.trigger, false, Ref<Collider>(firstCollider), Ref<Collider>(secondCollider), {}, {}};
    if (!pair.trigger) {
      const Vector3 firstVelocity = bodyVelocity(*firstCollider);
      const Vector3 secondVelocity = bodyVelocity(*secondCollider);
      entry.firstView = viewOf(*firstCollider, *secondCollider, nullptr, true, firstVelocity, secondVelocity, {});
      entry.secondView = viewOf(*secondCollider, *firstCollider, nullptr, false, secondVelocity, firstVelocity, {});
    }
    reports.push_back(std::move(entry));
  }

  // Handlers may disable, deactivate or destroy anything: every call re-checks both colliders.
  const auto bothTakePart = [&](const Ref<Collider>& a, const Ref<Collider>& b) {
    return a && b && takesPart(*a) && takesPart(*b);
  };
  for (const Report& entry : reports) {
    for (int side = 0; side < 2; ++side) {
      const Ref<Collider>& self = side == 0 ? entry.first : entry.second;
      const Ref<Collider>& other = side == 0 ? entry.second : entry.first;
      const Collision& view = side == 0 ? entry.firstView : entry.secondView;
      if (!bothTakePart(self, other)) break;
      SceneObject& object = self->sceneObject();
      std::vector<Ref<Component>>& receivers = step.receivers;
      receivers.clear();
      for (int i = 0; i < object.componentCount(); ++i) receivers.emplace_back(&object.componentAt(i));
      for (const Ref<Component>& receiver : receivers) {
        if (!bothTakePart(self, other)) break;
        Component* live = receiver.get();
        // Like fixedUpdate: a component added during this step hears from the next one on.
        if (!live || !Lifecycle::isLive(*live) || !Lifecycle::hasStarted(*live) || Lifecycle::isDoomed(*live)) {
          continue;
        }
        if (entry.trigger) {
          if (entry.enter) {
            Lifecycle::callTriggerEnter(*live, *other);
          } else {
            Lifecycle::callTriggerExit(*live, *other);
          }
        } else if (entry.enter) {
          Lifecycle::callCollisionEnter(*live, view);
        } else {
          Lifecycle::callCollisionExit(*live, view);
        }
      }
    }
  }
}

}  // namespace platform
