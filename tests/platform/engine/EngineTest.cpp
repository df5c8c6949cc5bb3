/*
 * Drives whole engines through frames, scene unloading and shutdown, and compares the order of
 * callbacks with expected lists. Modules and Recorder components write to one CallLog, which the
 * tests empty with take() after set-up so that only the step under test is compared. Only one
 * engine can run at a time, so tests without the fixture build their own in a scope and check the
 * effects of its destruction afterwards.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CoreFixture.h"
#include "platform/core/Ref.h"
#include "platform/engine/EngineModule.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace core_test {
namespace {

using platform::Engine;
using platform::EngineOptions;
using platform::ManualClock;
using platform::Object;
using platform::Ref;
using platform::SceneObject;

// Writes the hooks it receives to a shared log under its own name. The log is held by reference
// and must outlive the engine, because shutdown is logged while the engine is being destroyed.
class RecordingModule : public platform::EngineModule {
 public:
  RecordingModule(CallLog& calls, std::string name) : calls_(calls), name_(std::move(name)) {}

  void afterInput() override {
    // Asks Input from inside the hook, which shows that a press is already visible when afterInput
    // runs.
    calls_.add(name_ + ".afterInput" + (platform::Input::getMouseButtonDown(0) ? " (pressed)" : ""));
  }
  void fixedStep(float fixedDeltaTime) override {
    // Adding 0.5 rounds to the nearest millisecond; a plain cast would turn 19.999 into 19.
    calls_.add(name_ + ".fixedStep " + std::to_string(static_cast<int>(fixedDeltaTime * 1000.0f + 0.5f)) + " ms");
  }
  void afterLateUpdate() override { calls_.add(name_ + ".afterLateUpdate"); }
  void shutdown() override { calls_.add(name_ + ".shutdown"); }

 private:
  CallLog& calls_;
  std::string name_;
};

// Behaves like its base but is a type of its own, so lookup by type can tell the two apart.
class SecondModule : public RecordingModule {
 public:
  using RecordingModule::RecordingModule;
};

// Waits before it logs, so the first entry comes from a resumed frame, not from starting the
// routine. The loop has no exit and lasts as long as its owner; the log is captured by reference
// and must last longer.
platform::Routine noteEachFrame(CallLog& calls) {
  while (true) {
    co_await platform::nextFrame();
    calls.add("routine");
  }
}

TEST(EngineRunTest, ThereIsOneRunningEngineAtATime) {
  EXPECT_EQ(Engine::currentOrNull(), nullptr);
  EXPECT_THROW(Engine::current(), std::logic_error);
  EXPECT_THROW(platform::Time::deltaTime(), std::logic_error);
  EXPECT_THROW(SceneObject::create("Nowhere"), std::logic_error);

  std::uint64_t firstRun = 0;
  {
    Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
    firstRun = engine.runId();
    EXPECT_EQ(&Engine::current(), &engine);
    // The constructor itself throws, and the engine already running has to stay current.
    EXPECT_THROW(Engine second(EngineOptions{}, std::make_unique<ManualClock>()), std::logic_error);
    EXPECT_EQ(&Engine::current(), &engine) << "the refused engine takes nothing over";
    // An engine is running here, but no scene has been created to hold the object.
    EXPECT_THROW(SceneObject::create("NoScene"), std::logic_error);
  }
  EXPECT_EQ(Engine::currentOrNull(), nullptr);
  Engine next(EngineOptions{}, std::make_unique<ManualClock>());
  // The first engine is gone by now, so its id was saved; ids differ even between engines that
  // never coexist.
  EXPECT_NE(next.runId(), firstRun);
}

TEST(EngineRunTest, AdvanceNeedsAManualClock) {
  // Built without a manual clock, so time cannot be pushed forward by hand, yet a frame can still
  // be run and counted.
  Engine engine;
  EXPECT_THROW(engine.advance(0.1), std::logic_error);
  engine.frame();
  EXPECT_EQ(engine.time().frameCount, 1);
}

using EngineTest = CoreTest;

TEST_F(EngineTest, OneFrameRunsItsStepsInOrder) {
  engine.addModule(std::make_unique<RecordingModule>(calls, "M1"));
  engine.addModule(std::make_unique<SecondModule>(calls, "M2"));
  Recorder& a = recorded("A");
  const Ref<Recorder> b = recorded("B");
  a.startRoutine(noteEachFrame(calls));
  // Destroys B during the late update of A, after B has had its other updates. B then gets no
  // lateUpdate, and its onDisable and onDestroy wait until the modules have had afterLateUpdate.
  a.on("lateUpdate", once([&](Recorder&) { Object::destroy(b->sceneObject()); }));
  platform::ScriptedInput(engine).press({1, 1});
  calls.take();

  step(0.05);  // two fixed steps
  // With 20 ms steps, 50 ms gives two fixed steps and leaves 10 ms. In each step the components
  // run before the modules, and the routine resumes between update and lateUpdate.
  EXPECT_EQ(calls.take(), (Calls{
                              "M1.afterInput (pressed)", "M2.afterInput (pressed)",
                              "A.start", "B.start",
                              "A.fixedUpdate", "B.fixedUpdate", "M1.fixedStep 20 ms", "M2.fixedStep 20 ms",
                              "A.fixedUpdate", "B.fixedUpdate", "M1.fixedStep 20 ms", "M2.fixedStep 20 ms",
                              "A.update", "B.update",
                              "routine",
                              "A.lateUpdate",
                              "M1.afterLateUpdate", "M2.afterLateUpdate",
                              "B.onDisable", "B.onDestroy",
                          }));
}

TEST_F(EngineTest, AFailureLeavesTheFrameButTheNextFrameStartsClean) {
  Recorder& a = recorded("A");
  a.on("fixedUpdate", once([](Recorder&) { throw std::runtime_error("fixedUpdate failed"); }));
  std::vector<std::string> seen;
  a.on("update", [&](Recorder&) {
    seen.push_back(std::to_string(static_cast<int>(platform::Time::deltaTime() * 1000.0f + 0.5f)) + " ms" +
                   (platform::Input::getMouseButtonDown(0) ? " down" : "") +
                   (platform::Input::getMouseButton(0) ? " held" : ""));
  });
  platform::ScriptedInput(engine).press({1, 1});
  // The exception leaves the frame in its fixed step, before update, so nothing has been added to
  // `seen` yet.
  EXPECT_THROW(step(0.02), std::runtime_error);
  step(0.01);  // no fixed step in this frame
  // 20 ms here would mean the interrupted fixed step still set deltaTime, and "down" would mean
  // the press of the failed frame was reported twice.
  EXPECT_EQ(seen, std::vector<std::string>{"10 ms held"}) << "not the fixed step, and not pressed again";
}

TEST_F(EngineTest, ModulesAreFoundByType) {
  EXPECT_EQ(engine.module<RecordingModule>(), nullptr);
  RecordingModule& first = engine.addModule(std::make_unique<RecordingModule>(calls, "M1"));
  SecondModule& second = engine.addModule(std::make_unique<SecondModule>(calls, "M2"));
  // SecondModule derives from RecordingModule, but the one added first is returned.
  EXPECT_EQ(engine.module<RecordingModule>(), &first) << "the first of the type";
  EXPECT_EQ(engine.module<SecondModule>(), &second);
}

/// Installs another module from inside a hook, as facilities that add themselves on first use do.
class InstallingModule : public platform::EngineModule {
 public:
  explicit InstallingModule(CallLog& calls) : calls_(calls) {}
  void afterInput() override {
    // Enough additions to move the engine's list while it is being walked.
    for (int i = 0; installed_ < 8 && i < 8; ++i, ++installed_) {
      // The counter names the modules M0 to M7 and, once it reaches 8, keeps later frames from
      // adding more.
      platform::Engine::current().addModule(std::make_unique<RecordingModule>(calls_, "M" + std::to_string(installed_)));
    }
  }

 private:
  CallLog& calls_;
  int installed_ = 0;
};

TEST_F(EngineTest, AModuleAddedInsideAHookJoinsFromTheNextHook) {
  engine.addModule(std::make_unique<InstallingModule>(calls));
  step();
  const Calls firstFrame = calls.take();
  // M0 was added while afterInput was already being handed out, so it misses that hook. Later
  // hooks of the same frame do reach the new modules, as M7 shows.
  EXPECT_EQ(std::count(firstFrame.begin(), firstFrame.end(), "M0.afterInput"), 0);
  EXPECT_EQ(std::count(firstFrame.begin(), firstFrame.end(), "M7.afterLateUpdate"), 1);
  step();
  const Calls secondFrame = calls.take();
  EXPECT_EQ(std::count(secondFrame.begin(), secondFrame.end(), "M0.afterInput"), 1);
}

TEST_F(EngineTest, UnloadingASceneDestroysItsObjectsWithTheirCallbacks) {
  platform::Scene& level = engine.createScene("Level");
  EXPECT_EQ(&engine.activeScene(), &mainScene) << "the first scene stays active";
  const Ref<Recorder> a = recorded("A");
  recorded("B", a->sceneObject());
  // New objects go to the active scene, so it is switched for one object and then switched back.
  engine.setActiveScene(level);
  recorded("InLevel");
  engine.setActiveScene(mainScene);
  calls.take();

  engine.unloadScene(mainScene);
  // The whole tree is disabled before any of it is destroyed, parent before child. InLevel is
  // absent because its scene stays loaded.
  EXPECT_EQ(calls.take(), (Calls{"A.onDisable", "B.onDisable", "A.onDestroy", "B.onDestroy"}));
  EXPECT_FALSE(a);
  EXPECT_EQ(engine.loadedScenes(), std::vector<platform::Scene*>{&level});
  // Unloading the active scene passes the role to the remaining one. The persistent scene can be
  // neither unloaded nor made active.
  EXPECT_EQ(&engine.activeScene(), &level);
  EXPECT_THROW(engine.unloadScene(engine.persistentScene()), std::logic_error);
  EXPECT_THROW(engine.setActiveScene(engine.persistentScene()), std::logic_error);
}

TEST(EngineShutdownTest, ObjectsMadeWhileTheEngineShutsDownAreRefused) {
  CallLog calls;
  // Like `calls`, declared outside the block so that it still records while the engine is being
  // destroyed.
  platform::LogCapture log;
  {
    Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
    engine.createScene("Main");
    // Builds an onDestroy callback that tries to create an object, in the given scene or, with
    // null, in the active one. The scene pointer is copied into the callback because this call has
    // ended by the time it runs.
    auto late = [&calls](platform::Scene* scene) {
      return [&calls, scene](Recorder&) {
        SceneObject& made = scene ? SceneObject::create("Late", *scene) : SceneObject::create("Late");
        made.addComponent<Recorder>(calls, "Late");
      };
    };
    SceneObject::create("InMain").addComponent<Recorder>(calls, "InMain").on("onDestroy", late(nullptr));
    SceneObject& kept = SceneObject::create("Kept");
    // Moves the object out of Main, so that its onDestroy runs while the persistent scene is being
    // unloaded.
    kept.markPersistent();
    kept.addComponent<Recorder>(calls, "Kept").on("onDestroy", late(&engine.persistentScene()));
    calls.take();
  }
  // No entry from "Late" may appear, since neither creation succeeds. Main goes before the
  // persistent scene.
  EXPECT_EQ(calls.take(), (Calls{"InMain.onDisable", "InMain.onDestroy", "Kept.onDisable", "Kept.onDestroy"}));
  EXPECT_TRUE(log.contains("cannot be made in the scene 'Main', which is being unloaded"));
  EXPECT_TRUE(log.contains("cannot be made in the scene 'Persistent', which is being unloaded"));
}

TEST_F(EngineTest, UnloadingSurvivesOnDestroyThatDestroysOtherRoots) {
  struct Case {
    const char* name;
    bool immediate;
  };
  // Both ways of destroying must give the same log. Each round uses a fresh scene, because the
  // previous one has been unloaded.
  for (const Case& c : {Case{"at once", true}, Case{"deferred", false}}) {
    SCOPED_TRACE(c.name);
    platform::Scene& scene = engine.createScene(std::string("Doomed ") + c.name);
    engine.setActiveScene(scene);
    Recorder& first = recorded("First");
    const Ref<SceneObject> second = recorded("Second").sceneObject();
    recorded("Third");
    // Removes the next root while the engine is still working through the roots of the scene, so
    // the engine must neither skip Third nor visit Second again.
    first.on("onDestroy", [&](Recorder&) {
      if (!second) return;
      if (c.immediate) {
        Object::destroyImmediate(*second);
      } else {
        Object::destroy(*second);
      }
    });
    calls.take();
    engine.unloadScene(scene);
    // Each object appears once and in creation order, whether Second was removed by the callback
    // or by the unloading itself.
    EXPECT_EQ(calls.takeLifecycle(), (Calls{"First.onDisable", "First.onDestroy", "Second.onDisable",
                                            "Second.onDestroy", "Third.onDisable", "Third.onDestroy"}));
    EXPECT_FALSE(second);
    // Runs a frame after the unloading, so a destruction left pending would have its chance to
    // cause trouble here.
    tick();
  }
}

// Counts its own destruction, which makes the end of a coroutine visible from outside.
struct FrameWatch {
  int* destroyed;
  ~FrameWatch() { ++*destroyed; }
};

platform::Routine waitForever(int* destroyed) {
  // Lives in the coroutine frame. The loop never ends, so only destroying the suspended routine
  // runs this destructor.
  const FrameWatch watch{destroyed};
  while (true) co_await platform::nextFrame();
}

TEST(EngineShutdownTest, DestroyingTheEngineEndsEverythingStillAlive) {
  CallLog calls;
  // Outlives the engine in the block below, because the routine writes to it through a pointer
  // during destruction.
  int routineFrames = 0;
  {
    Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
    engine.addModule(std::make_unique<RecordingModule>(calls, "M"));
    engine.createScene("Main");
    platform::Scene& level = engine.createScene("Level");
    SceneObject::create("A").addComponent<Recorder>(calls, "A");
    SceneObject& kept = SceneObject::create("Kept");
    kept.addComponent<Recorder>(calls, "Kept");
    kept.markPersistent();
    SceneObject& asleep = SceneObject::create("Asleep");
    // Switched off before the component is added, so the recorder never wakes and is owed no
    // onDisable or onDestroy; the final list has no entry for it.
    asleep.setActive(false);
    asleep.addComponent<Recorder>(calls, "Asleep");
    engine.setActiveScene(level);
    Recorder& b = SceneObject::create("B").addComponent<Recorder>(calls, "B");
    b.startRoutine(waitForever(&routineFrames));
    // Gives the routine time to start and suspend before the engine goes away.
    engine.runFrames(2);
    calls.take();
  }
  // The module shuts down while the objects still exist. Scenes follow in the order they were
  // created, and the persistent one comes last.
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"M.shutdown", "A.onDisable", "A.onDestroy", "B.onDisable", "B.onDestroy",
                                          "Kept.onDisable", "Kept.onDestroy"}));
  // Zero would mean a leaked coroutine frame, two a frame destroyed twice.
  EXPECT_EQ(routineFrames, 1);
}

}  // namespace
}  // namespace core_test
