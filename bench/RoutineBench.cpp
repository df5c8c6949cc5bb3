// Cost of running routines: one frame of the engine with N routines on one host, so the rest of
// the frame stays the same whatever N is. "per_routine" is the frame's time divided by N: flat
// while the scheduler's work grows with N, rising when it grows faster.
//
//   BM_RoutinesWaiting/N    N endless routines that wait for the next frame, each resumed once
//   BM_RoutinesFinishing/N  N routines started in each frame's update that end at their first
//                           resume in the next frame (start, resume and removal)

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

platform::Routine endless(long long& total) {
  while (true) {
    ++total;
    co_await platform::nextFrame();
  }
}

platform::Routine once(long long& total) {
  co_await platform::nextFrame();
  ++total;
}

/// Starts `count` routines that end in the next frame, in every update.
class Spawner : public platform::Component {
 public:
  int count = 0;
  long long total = 0;

 protected:
  void update() override {
    for (int i = 0; i < count; ++i) startRoutine(once(total));
  }
};

class Host : public platform::Component {
 public:
  long long total = 0;
  void startEndless(int count) {
    for (int i = 0; i < count; ++i) startRoutine(endless(total));
  }
};

/// Frames of an engine whose scene `fill` filled with routines; `fill` returns the counter they
/// advance.
void runFrames(benchmark::State& state, const std::function<long long*(int)>& fill) {
  const auto count = static_cast<int>(state.range(0));
  platform::Log::setSink([](platform::LogLevel, const std::string&) {});
  {
    platform::Engine engine({}, std::make_unique<platform::ManualClock>());
    engine.createScene("Main");
    long long* total = fill(count);
    engine.runFrames(2, kFrame);  // steady from here: as many routines end in a frame as start
    for (auto _ : state) {
      engine.advance(kFrame);
      benchmark::DoNotOptimize(*total);
    }
    state.counters["per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  platform::Log::setSink(nullptr);
}

void BM_RoutinesWaiting(benchmark::State& state) {
  runFrames(state, [](int count) {
    auto& host = platform::SceneObject::create("Host").addComponent<Host>();
    host.startEndless(count);
    return &host.total;
  });
}

void BM_RoutinesFinishing(benchmark::State& state) {
  runFrames(state, [](int count) {
    auto& spawner = platform::SceneObject::create("Spawner").addComponent<Spawner>();
    spawner.count = count;
    return &spawner.total;
  });
}

}  // namespace

BENCHMARK(BM_RoutinesWaiting)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RoutinesFinishing)->Arg(100)->Arg(1000)->Arg(10000);
