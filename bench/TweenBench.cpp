// Cost of one tween step: N endless float tweens advanced by one TweenManager update, against a
// plain loop that lerps the same values through the same ease. "per_tween" is the time of one
// update divided by N; "allocs_per_step" the heap allocations of one update.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween reaches the end of a play while it is measured.
constexpr float kDuration = 1.0e6f;

void setCounters(benchmark::State& state, int count, std::size_t allocations) {
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_TweenUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  platform::Engine engine({}, std::make_unique<platform::ManualClock>());
  platform::TweenManager& tweens = engine.tweens();
  std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
  for (int i = 0; i < count; ++i) {
    float* value = &values[static_cast<std::size_t>(i)];
    tweens.to([value] { return *value; }, [value](float v) { *value = v; }, static_cast<float>(i), kDuration)
        .setLoops(-1);
  }
  tweens.update(kFrame, kFrame);  // every tween starts and reads its start value
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) {
    tweens.update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  setCounters(state, count, bench::allocationCount() - before);
}

/// What a tween step does at the least: progress, ease, lerp, store.
void BM_PlainLerp(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  struct Lerp {
    float start = 0.0f;
    float end = 0.0f;
    float position = 0.0f;
    float* value = nullptr;
  };
  std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
  std::vector<Lerp> lerps;
  for (int i = 0; i < count; ++i) lerps.push_back({0.0f, static_cast<float>(i), 0.0f, &values[static_cast<std::size_t>(i)]});
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) {
    for (Lerp& lerp : lerps) {
      lerp.position += kFrame;
      const float t = platform::evaluateEase(platform::Ease::OutQuad, lerp.position / kDuration);
      *lerp.value = lerp.start + (lerp.end - lerp.start) * t;
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  setCounters(state, count, bench::allocationCount() - before);
}

}  // namespace

BENCHMARK(BM_TweenUpdate)->Arg(1000)->Arg(32000);
BENCHMARK(BM_PlainLerp)->Arg(1000)->Arg(32000);
