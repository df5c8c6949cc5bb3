// Cost of creating and destroying N scene objects, each a root with one component, so that a cost
// per object that grows with N shows as a difference between N = 1,000 and N = 30,000.
// "per_object" is the time of one round divided by N.
//
//   BM_Create/N             N objects made (and, untimed, destroyed again)
//   BM_DestroyImmediate/N   N objects destroyed at once, one by one
//   BM_DestroyDeferred/N    N objects destroyed at the end of one frame
//   BM_UnloadScene/N        a scene of N objects unloaded

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace {

using platform::Engine;
using platform::Object;
using platform::SceneObject;

class Payload : public platform::Component {
 public:
  int hooks = 0;

 protected:
  void awake() override { ++hooks; }
  void onDestroy() override { ++hooks; }
};

std::vector<SceneObject*> populate(platform::Scene& scene, int count) {
  std::vector<SceneObject*> made;
  made.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    SceneObject& object = SceneObject::create("Object", scene);
    object.addComponent<Payload>();
    made.push_back(&object);
  }
  return made;
}

void setPerObject(benchmark::State& state, long long objects) {
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(objects),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

enum class Kind { Create, Immediate, Deferred, Unload };

void runRounds(benchmark::State& state, Kind kind) {
  const auto count = static_cast<int>(state.range(0));
  platform::Log::setSink([](platform::LogLevel, const std::string&) {});
  {
    Engine engine({}, std::make_unique<platform::ManualClock>());
    engine.createScene("Main");
    for (auto _ : state) {
      if (kind != Kind::Create) state.PauseTiming();
      platform::Scene& scene = engine.createScene("Level");
      std::vector<SceneObject*> made = populate(scene, count);
      if (kind == Kind::Create) {
        state.PauseTiming();
      } else {
        state.ResumeTiming();
      }
      switch (kind) {
        case Kind::Create:
          break;
        case Kind::Immediate:
          for (SceneObject* object : made) Object::destroyImmediate(*object);
          break;
        case Kind::Deferred:
          for (SceneObject* object : made) Object::destroy(*object);
          engine.advance(0.02);
          break;
        case Kind::Unload:
          engine.unloadScene(scene);
          break;
      }
      if (kind == Kind::Create) {
        engine.unloadScene(scene);
        state.ResumeTiming();
      } else {
        state.PauseTiming();
        if (kind != Kind::Unload) engine.unloadScene(scene);
        engine.advance(0.02);  // frees what was kept until the frame's end
        state.ResumeTiming();
      }
    }
    setPerObject(state, count);
  }
  platform::Log::setSink(nullptr);
}

void BM_Create(benchmark::State& state) { runRounds(state, Kind::Create); }
void BM_DestroyImmediate(benchmark::State& state) { runRounds(state, Kind::Immediate); }
void BM_DestroyDeferred(benchmark::State& state) { runRounds(state, Kind::Deferred); }
void BM_UnloadScene(benchmark::State& state) { runRounds(state, Kind::Unload); }

}  // namespace

BENCHMARK(BM_Create)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyImmediate)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyDeferred)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);
