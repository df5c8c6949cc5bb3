// Cost of the frame loop's walks over scene objects, next to a plain loop of virtual calls.
// Every object carries one component whose update adds one to a total, so the difference between
// a frame and the plain loop is the engine's own bookkeeping. "per_object" is the time of one
// frame divided by the number of objects; "allocs_per_frame" counts heap allocations in the timed
// frames (a replaced operator new counts them).
//
//   BM_VirtualLoop/N       the yardstick: N virtual update calls through a vector of pointers
//   BM_FrameRoots/N        a frame over N root objects
//   BM_FrameChildren/N     a frame over N children of one root
//   BM_FrameDeepChain/N    a frame over a chain N objects deep

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// g++ sees the free() of an inlined delete next to a new and takes them for a mismatched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using platform::SceneObject;

// One frame per fixed step, so every frame runs fixedUpdate, update and lateUpdate once.
constexpr double kFrame = 0.02;

class Ticker : public platform::Component {
 public:
  long long* total = nullptr;

 protected:
  void update() override { ++*total; }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void update() = 0;
};
struct PlainTicker : PlainBase {
  long long* total = nullptr;
  void update() override { ++*total; }
};
// A second override keeps the compiler from guessing the target and inlining it: the yardstick
// is a real virtual call, as the engine's calls are.
struct PlainDoubler : PlainTicker {
  void update() override { *total += 2; }
};

void setPerObject(benchmark::State& state, long long objects) {
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(objects),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_VirtualLoop(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  long long total = 0;
  // Allocated one by one like components, so the objects lie apart in memory as theirs do.
  std::vector<std::unique_ptr<PlainBase>> objects;
  bool doubled = false;
  benchmark::DoNotOptimize(doubled);  // both types may exist, as far as the compiler knows
  for (int i = 0; i < count; ++i) {
    auto ticker = doubled ? std::make_unique<PlainDoubler>() : std::make_unique<PlainTicker>();
    ticker->total = &total;
    objects.push_back(std::move(ticker));
  }
  for (auto _ : state) {
    for (const auto& object : objects) object->update();
    benchmark::DoNotOptimize(total);
  }
  setPerObject(state, count);
}

enum class Shape { Roots, Children, Chain };

void runFrames(benchmark::State& state, Shape shape) {
  const auto count = static_cast<int>(state.range(0));
  platform::Log::setSink([](platform::LogLevel, const std::string&) {});
  {
    platform::Engine engine({}, std::make_unique<platform::ManualClock>());
    engine.createScene("Main");
    long long total = 0;
    platform::Transform* parent = nullptr;
    if (shape == Shape::Children) parent = &SceneObject::create("Parent").transform();
    for (int i = 0; i < count; ++i) {
      SceneObject& object = parent ? SceneObject::create("Object", *parent) : SceneObject::create("Object");
      object.addComponent<Ticker>().total = &total;
      if (shape == Shape::Chain) parent = &object.transform();
    }
    engine.runFrames(3, kFrame);  // starts run, lists reach their steady size
    const long long before = allocations.load();
    for (auto _ : state) {
      engine.advance(kFrame);
      benchmark::DoNotOptimize(total);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    setPerObject(state, count);
  }
  platform::Log::setSink(nullptr);
}

void BM_FrameRoots(benchmark::State& state) { runFrames(state, Shape::Roots); }
void BM_FrameChildren(benchmark::State& state) { runFrames(state, Shape::Children); }
void BM_FrameDeepChain(benchmark::State& state) { runFrames(state, Shape::Chain); }

}  // namespace

BENCHMARK(BM_VirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FrameRoots)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FrameChildren)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FrameDeepChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
