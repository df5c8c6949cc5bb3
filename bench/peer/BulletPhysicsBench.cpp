// The peer of PhysicsBench: the same two scenes in Debian's libbullet, stepped the same way (one
// fixed step of 0.02 s per iteration, ten solver passes), so the two programs' figures compare.
// Built only where the library is installed (bench/CMakeLists.txt); nothing else depends on it.
//
//   BM_BulletAwake/N     N unit boxes drifting without gravity on a loose grid, all awake
//   BM_BulletResting/N   N - 1 unit boxes asleep on one static floor box

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Random.h"

namespace {

// Builds a Bullet world of box bodies and times single steps of it. Each benchmark makes its own
// scene, sets gravity before adding bodies, since Bullet copies the world's gravity into a body as
// it is added, then hands the scene to the shared timing loop.
constexpr btScalar kStep = 0.02f;

class BulletScene {
 public:
  BulletScene()
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_), box_(btVector3(0.5f, 0.5f, 0.5f)) {
    world_.getSolverInfo().m_numIterations = 10;
  }
  // Bodies leave the world first: bodies_ is destroyed before world_, whose own destructor still
  // visits the objects it holds.
  ~BulletScene() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }

  btDiscreteDynamicsWorld& world() { return world_; }

  btRigidBody& addBody(btVector3 position) {
    btVector3 inertia;
    box_.calculateLocalInertia(1.0f, inertia);
    return add(1.0f, box_, position, inertia);
  }

  // Takes the full size, while btBoxShape wants half extents; mass 0 is what makes a body static
  // in Bullet.
  void addStatic(btVector3 position, btVector3 size) {
    shapes_.push_back(std::make_unique<btBoxShape>(size * 0.5f));
    add(0.0f, *shapes_.back(), position, btVector3(0, 0, 0));
  }

 private:
  btRigidBody& add(btScalar mass, btCollisionShape& shape, btVector3 position, btVector3 inertia) {
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(position);
    // The body keeps raw pointers to its motion state and shape, so the scene owns both;
    // unique_ptr keeps their addresses fixed as the vectors grow.
    states_.push_back(std::make_unique<btDefaultMotionState>(pose));
    btRigidBody::btRigidBodyConstructionInfo info(mass, states_.back().get(), &shape, inertia);
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return *bodies_.back();
  }

  // Declaration order matters: world_ is built from the four members above it and must be
  // destroyed before them.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btBoxShape box_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btDefaultMotionState>> states_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void setCounters(benchmark::State& state, int colliders) {
  // Inverted rate, so seconds per collider: 1000 steps of 200 colliders in 0.1 s give 0.5
  // microseconds.
  state.counters["per_collider"] = benchmark::Counter(static_cast<double>(state.iterations()) * colliders,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void run(benchmark::State& state, BulletScene& scene, int colliders) {
  scene.world().stepSimulation(kStep, 0);  // the first step finds the pairs
  // With 0 substeps Bullet advances by exactly kStep in one step, instead of splitting time into
  // its default 1/60 s pieces.
  for (auto _ : state) scene.world().stepSimulation(kStep, 0);
  setCounters(state, colliders);
}

void BM_BulletAwake(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  BulletScene scene;
  scene.world().setGravity(btVector3(0, 0, 0));
  platform::Random random(7);
  // Smallest cube that holds them all: 200 boxes give side 6, and box 199 lands in cell (1, 3, 5),
  // placed at (2, 6, 10).
  const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(colliders))));
  for (int i = 0; i < colliders; ++i) {
    const btVector3 cell(static_cast<btScalar>(i % side), static_cast<btScalar>(i / side % side),
                         static_cast<btScalar>(i / (side * side)));
    btRigidBody& body = scene.addBody(cell * 2.0f);
    const float x = random.range(-0.5f, 0.5f);
    const float y = random.range(-0.5f, 0.5f);
    const float z = random.range(-0.5f, 0.5f);
    body.setLinearVelocity(btVector3(x, y, z));
    body.setActivationState(DISABLE_DEACTIVATION);  // awake throughout, as ours stay
  }
  run(state, scene, colliders);
}

void BM_BulletResting(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  BulletScene scene;
  scene.world().setGravity(btVector3(0, -9.81f, 0));
  const int boxes = colliders - 1;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
  // For N = 200, 199 boxes give side 15 and extent 24.5: the floor spans -1 to 23.5, and the last
  // column's boxes end at 21.5.
  const btScalar extent = static_cast<btScalar>(side) * 1.5f + 2.0f;
  scene.addStatic(btVector3(extent * 0.5f - 1.0f, -0.5f, extent * 0.5f - 1.0f), btVector3(extent, 1.0f, extent));
  for (int i = 0; i < boxes; ++i) {
    // The floor's top is at 0, so a centre at 0.499 sinks each box by 0.001 and it touches from
    // the start.
    btRigidBody& body = scene.addBody(
        btVector3(static_cast<btScalar>(i % side) * 1.5f, 0.499f, static_cast<btScalar>(i / side) * 1.5f));
    body.setActivationState(ISLAND_SLEEPING);
  }
  run(state, scene, colliders);
}

}  // namespace

BENCHMARK(BM_BulletAwake)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletResting)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
