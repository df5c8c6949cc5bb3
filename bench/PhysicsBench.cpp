// Cost of one fixed physics step at 200, 1,000 and 10,000 box colliders, in two scenes:
//   Awake    boxes drifting without gravity on a loose grid, all awake, now and then meeting;
//   Resting  boxes asleep on one static floor (every box touches the floor, none another).
// "per_collider" is the time of one step divided by the colliders; "allocs_per_step" the heap
// allocations of one step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace {

using platform::Vector3;

constexpr float kStep = 0.02f;

class PhysicsScene {
 public:
  PhysicsScene() : engine_({}, std::make_unique<platform::ManualClock>()) {
    engine_.createScene("Main");
    world_ = &engine_.addModule(std::make_unique<platform::PhysicsWorld>());
  }

  platform::PhysicsWorld& world() { return *world_; }

  platform::Rigidbody& addBody(Vector3 position) {
    platform::SceneObject& object = addStatic(position, Vector3::one());
    return object.addComponent<platform::Rigidbody>();
  }

  platform::SceneObject& addStatic(Vector3 position, Vector3 size) {
    platform::SceneObject& object = platform::SceneObject::create("Box");
    object.transform().setPosition(position);
    object.addComponent<platform::BoxCollider>().setSize(size);
    return object;
  }

 private:
  platform::Engine engine_;
  platform::PhysicsWorld* world_ = nullptr;
};

void setCounters(benchmark::State& state, int colliders, std::size_t allocations) {
  state.counters["per_collider"] = benchmark::Counter(static_cast<double>(state.iterations()) * colliders,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void run(benchmark::State& state, PhysicsScene& scene, int colliders) {
  scene.world().fixedStep(kStep);  // the first step makes the contacts and reports they begin
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) scene.world().fixedStep(kStep);
  setCounters(state, colliders, bench::allocationCount() - before);
}

void BM_PhysicsAwake(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  PhysicsScene scene;
  scene.world().setGravity(Vector3::zero());
  platform::Random random(7);
  const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(colliders))));
  for (int i = 0; i < colliders; ++i) {
    const Vector3 cell(static_cast<float>(i % side), static_cast<float>(i / side % side),
                       static_cast<float>(i / (side * side)));
    platform::Rigidbody& body = scene.addBody(cell * 2.0f);
    const float x = random.range(-0.5f, 0.5f);
    const float y = random.range(-0.5f, 0.5f);
    const float z = random.range(-0.5f, 0.5f);
    body.setVelocity({x, y, z});
  }
  run(state, scene, colliders);
}

void BM_PhysicsResting(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  PhysicsScene scene;
  const int boxes = colliders - 1;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
  const float extent = static_cast<float>(side) * 1.5f + 2.0f;
  scene.addStatic({extent * 0.5f - 1.0f, -0.5f, extent * 0.5f - 1.0f}, {extent, 1.0f, extent});
  for (int i = 0; i < boxes; ++i) {
    // A millimetre into the floor: touching, well within what the solver leaves in place.
    platform::Rigidbody& body =
        scene.addBody({static_cast<float>(i % side) * 1.5f, 0.499f, static_cast<float>(i / side) * 1.5f});
    body.sleep();
  }
  run(state, scene, colliders);
}

}  // namespace

BENCHMARK(BM_PhysicsAwake)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsResting)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
