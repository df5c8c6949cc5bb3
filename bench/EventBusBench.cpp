// Cost of one broadcast of a float event to N listeners: through the Dispatcher, through a plain
// loop over std::function, and through a Boost.Signals2 signal. Every listener does the same
// trivial work (adds the payload to a total), so the differences are the delivery's own cost.
// "per_listener" is the time of one broadcast divided by N.

#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Dispatcher.h"
#include "framework/core/OrvelExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace {

using Orvel::Event;
using Orvel::EventHandler;
using platform::Object;

// Only the Dispatcher benchmark registers its listeners under this name; the other two just carry
// it inside the event they send.
const std::string kEventName = "MONEY_CHANGED";

class Accumulator : public platform::Component {
 public:
  // Must be set before the first dispatch, since onValue writes through it without a check.
  double* total = nullptr;
  void onValue(Object*, Event<float>& e) { *total += e.data; }
};

// Call after the timed loop, when iterations() holds the full count. The rate flag divides
// deliveries by elapsed time and the invert flag turns that into time per delivery: 1000
// iterations over 10 listeners in 100 µs are 10000 deliveries, so 10 ns each.
void setPerListener(benchmark::State& state, int listeners) {
  state.counters["per_listener"] = benchmark::Counter(static_cast<double>(state.iterations()) * listeners,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Dispatcher(benchmark::State& state) {
  const int listeners = static_cast<int>(state.range(0));
  platform::Log::setSink([](platform::LogLevel, const std::string&) {});  // keeps the report readable
  platform::Engine engine({}, std::make_unique<platform::ManualClock>());
  engine.createScene("Main");
  auto& bus = platform::SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
  double total = 0.0;
  for (int i = 0; i < listeners; ++i) {
    auto& listener = platform::SceneObject::create("Listener").addComponent<Accumulator>();
    listener.total = &total;
    Orvel::OrvelExtensions::addListener(listener, kEventName, EventHandler<float>::bind(&listener, &Accumulator::onValue));
  }
  auto& sender = platform::SceneObject::create("Sender");
  // One event serves every broadcast, which keeps building its name string out of the timing.
  Event<float> e(kEventName, 1.0f);
  for (auto _ : state) {
    bus.dispatch(&sender, e, false);
    benchmark::DoNotOptimize(total);
  }
  setPerListener(state, listeners);
  // The sink belongs to the log, not to this engine, so it would otherwise stay silent for
  // benchmarks run later in the process.
  platform::Log::setSink(nullptr);
}

// The floor for the comparison: no lookup by name and no engine, just one indirect call per
// listener.
void BM_FunctionLoop(benchmark::State& state) {
  const int listeners = static_cast<int>(state.range(0));
  double total = 0.0;
  std::vector<std::function<void(Object*, Event<float>&)>> handlers;
  for (int i = 0; i < listeners; ++i) handlers.emplace_back([&total](Object*, Event<float>& e) { total += e.data; });
  Object sender("Sender");
  Event<float> e(kEventName, 1.0f);
  for (auto _ : state) {
    for (const auto& handler : handlers) handler(&sender, e);
    benchmark::DoNotOptimize(total);
  }
  setPerListener(state, listeners);
}

void BM_Signals2(benchmark::State& state) {
  const int listeners = static_cast<int>(state.range(0));
  double total = 0.0;
  boost::signals2::signal<void(Object*, Event<float>&)> signal;
  // Dropping the returned connection leaves the slot connected, as only a scoped_connection
  // disconnects when destroyed.
  for (int i = 0; i < listeners; ++i) signal.connect([&total](Object*, Event<float>& e) { total += e.data; });
  Object sender("Sender");
  Event<float> e(kEventName, 1.0f);
  for (auto _ : state) {
    signal(&sender, e);
    benchmark::DoNotOptimize(total);
  }
  setPerListener(state, listeners);
}

}  // namespace

// With one listener the fixed cost of a broadcast dominates; at 100 it is spread thin and
// per_listener approaches the cost of a single delivery.
BENCHMARK(BM_Dispatcher)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(10)->Arg(100);
