/*
 * Checks loading, replacing and unloading of scenes, both at once and spread over frames.
 * SceneWorld sends component hooks, module notifications and operation completions into one call
 * log; a test makes a request, runs frames where needed and compares the log, so the assertions
 * are largely about order. An additive load wakes the new objects, reports loaded, then completes;
 * a single load first ends the old scenes' objects, and reports unloaded before loaded and active
 * after it. Lists taken with takeLifecycle leave out per-frame steps such as update.
 */
#include "platform/scenes/SceneLoading.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CoreFixture.h"
#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace scenes_test {
namespace {

using core_test::Calls;
using core_test::once;
using core_test::Recorder;
using platform::AsyncOperation;
using platform::findObject;
using platform::LoadSceneMode;
using platform::LogCapture;
using platform::LogLevel;
using platform::Ref;
using platform::Scene;
using platform::SceneLoading;
using platform::SceneObject;
using platform::Template;
using Operation = SceneLoading::Operation;

/// An engine on a manual clock with the scene loading module and three scenes whose builders make
/// one recorded root object per name. Notifications and completions go into the same call log as
/// the lifecycle hooks, so a test reads their interleaving.
struct SceneWorld : core_test::CallLogOwner {
  /// A load of 0.5 s takes four frames: progress 0.225, 0.45, 0.675, then activation.
  static constexpr double kFrame = 0.125;

  // The module starts with an empty catalog, filled below through scenes.catalog(), so Main, Level
  // and Shop get the build indices 0, 1 and 2.
  explicit SceneWorld(double loadSeconds = 0.5)
      : scenes(engine.addModule(
            std::make_unique<SceneLoading>(platform::SceneCatalog{}, platform::SceneLoadingOptions{loadSeconds}))) {
    registerScene("Main", {"Camera", "Board"});
    registerScene("Level", {"Track"});
    registerScene("Shop", {"Counter"});
    // Subscribed before a test can add listeners of its own, so for each notification the world's
    // line comes first in the log.
    scenes.sceneLoaded().subscribe([this](Scene& scene, LoadSceneMode mode) {
      calls.add("loaded " + scene.name() + " " + platform::toString(mode));
    });
    scenes.sceneUnloaded().subscribe([this](Scene& scene) { calls.add("unloaded " + scene.name()); });
    // previous is null when the first scene becomes active, hence the "(none)" text.
    scenes.activeSceneChanged().subscribe([this](Scene* previous, Scene& next) {
      calls.add("active " + (previous ? previous->name() : std::string("(none)")) + " -> " + next.name());
    });
  }

  void registerScene(const std::string& name, std::vector<std::string> objects) {
    // objects is copied because the builder runs at each load of the scene, after this call has
    // returned. Roots are created in the order given, and the tests expect their hooks in that
    // same order.
    scenes.catalog().add(name, [this, objects](Scene& scene) {
      for (const std::string& object : objects) {
        SceneObject::create(object, scene).addComponent<Recorder>(calls, object);
      }
    });
  }

  /// Logs "completed <scene>" (and "(failed)") when the operation completes.
  Operation watched(Operation operation) {
    // On an operation that is done already the callback runs inside this call, so for an immediate
    // load the completed line follows everything loadScene itself logged.
    operation->onCompleted([this](AsyncOperation& done) {
      calls.add("completed " + done.sceneName() + (done.failed() ? " (failed)" : ""));
    });
    return operation;
  }

  void frame(int count = 1) { engine.runFrames(count, kFrame); }

  /// "Main", loaded, started and with its calls taken.
  Scene& loadMain() {
    // The load wakes the objects at once, but their start hooks wait for a frame. Running it and
    // taking the calls here keeps both out of the test's own lists.
    scenes.loadScene("Main");
    frame();
    calls.take();
    return *scenes.getSceneByName("Main");
  }

  // Must stay declared before scenes, whose initializer uses it. The call log sits in the base
  // class and so outlives the engine, which still runs onDestroy hooks into it while it shuts
  // down.
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  SceneLoading& scenes;
};

// Gives a test one world with the 0.5 s load; tests that need a fresh world per case, or another
// load time, build a SceneWorld themselves.
class SceneLoadingTest : public ::testing::Test, public SceneWorld {};

std::string seen(const char* what, bool found) { return std::string(what) + (found ? " yes" : " no"); }

// First scene and immediate loads -----------------------------------------------------------------

TEST(SceneLoadingFirstSceneTest, LoadsAtOnceWakesThenReportsInEitherMode) {
  // With nothing loaded there is nothing to replace or to stay beside, so both modes give the same
  // log apart from the mode's name, without an unloaded line, and both make Main active.
  for (LoadSceneMode mode : {LoadSceneMode::Single, LoadSceneMode::Additive}) {
    SCOPED_TRACE(platform::toString(mode));
    SceneWorld world;
    const Operation operation = world.watched(world.scenes.loadScene("Main", mode));
    EXPECT_EQ(world.calls.take(), (Calls{"Camera.awake", "Camera.onEnable", "Board.awake", "Board.onEnable",
                                         std::string("loaded Main ") + platform::toString(mode),
                                         "active (none) -> Main", "completed Main"}));
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(operation->failed());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    ASSERT_NE(world.scenes.activeScene(), nullptr);
    EXPECT_EQ(operation->scene(), world.scenes.activeScene());
    EXPECT_EQ(world.scenes.activeScene()->name(), "Main");
    EXPECT_EQ(world.scenes.sceneCount(), 1);
    EXPECT_EQ(world.scenes.getSceneAt(0), operation->scene());
    EXPECT_EQ(world.scenes.buildIndex(*operation->scene()), 0);
    EXPECT_EQ(&findObject("Board")->scene(), operation->scene());

    world.frame();
    EXPECT_EQ(world.calls.takeLifecycle(), (Calls{"Camera.start", "Board.start"}));
  }
}

TEST(SceneLoadingBuilderTest, CreationStepsSeeTheWholeNewSceneAndNoneOfWhatItReplaced) {
  for (LoadSceneMode mode : {LoadSceneMode::Single, LoadSceneMode::Additive}) {
    SCOPED_TRACE(platform::toString(mode));
    SceneWorld world;
    const Template flag("Flag", [&world](SceneObject& root) { root.addComponent<Recorder>(world.calls, "Flag"); });
    // The awake action of Start, the first object, looks for Finish, the last one made: finding it
    // shows that the builder ran to its end before waking began. Looking for Board shows whether
    // the old scene is gone by then, which holds for Single but not for Additive.
    world.scenes.catalog().add("Race", [&world, &flag](Scene& scene) {
      SceneObject::create("Start", scene)
          .addComponent<Recorder>(world.calls, "Start", Recorder::Actions{{"awake", [&world](Recorder&) {
                                    world.calls.add(seen("Start sees Finish", findObject("Finish")));
                                    world.calls.add(seen("Start sees Board", findObject("Board")));
                                  }}});
      SceneObject::create("Loose");  // no scene named: the one being built
      platform::instantiate(flag);
      platform::instantiate(flag, scene);
      SceneObject::create("Finish", scene).addComponent<Recorder>(world.calls, "Finish");
    });
    Scene& main = world.loadMain();

    world.scenes.loadScene("Race", mode);
    // Loose has no recorder and leaves no line, though it counts among the five roots checked
    // below: Start, Loose, two flags and Finish.
    const Calls wakes{"Start.awake", "Start sees Finish yes",
                      seen("Start sees Board", mode == LoadSceneMode::Additive),
                      "Start.onEnable", "Flag.awake", "Flag.onEnable", "Flag.awake", "Flag.onEnable",
                      "Finish.awake", "Finish.onEnable"};
    Calls expected;
    if (mode == LoadSceneMode::Single) {
      // The old objects end before the new ones wake, but the report of the unload waits until
      // after the wakes, next to the loaded and active reports.
      expected = {"Camera.onDisable", "Camera.onDestroy", "Board.onDisable", "Board.onDestroy"};
      expected.insert(expected.end(), wakes.begin(), wakes.end());
      expected.insert(expected.end(), {"unloaded Main", "loaded Race Single", "active Main -> Race"});
    } else {
      expected = wakes;
      expected.push_back("loaded Race Additive");
    }
    EXPECT_EQ(world.calls.take(), expected);

    Scene* race = world.scenes.getSceneByName("Race");
    ASSERT_NE(race, nullptr);
    ASSERT_EQ(race->rootCount(), 5);
    for (SceneObject* root : race->rootObjects()) EXPECT_EQ(&root->scene(), race) << root->name();
    EXPECT_EQ(world.scenes.activeScene(), mode == LoadSceneMode::Single ? race : &main);
  }
}

// Asynchronous loads --------------------------------------------------------------------------------

TEST(SceneLoadingAsyncTest, ProgressClimbsFrameByFrameInRealTimeThenTheSceneActivates) {
  // One frame is a quarter of the 0.5 s load and adds 0.225. The fourth frame activates the scene,
  // so progress goes from 0.675 straight to 1. Real time drives the load, so a time scale of 0
  // changes nothing. A load time of 0 still needs one frame.
  struct Case {
    const char* name;
    double loadSeconds;
    double timeScale;
    bool askedInUpdate;
    std::vector<float> progressPerFrame;
  };
  const std::vector<Case> cases{
      {"asked for between frames", 0.5, 1.0, false, {0.225f, 0.45f, 0.675f, 1.0f}},
      {"asked for in a component's update", 0.5, 1.0, true, {0.225f, 0.45f, 0.675f, 1.0f}},
      {"with the game paused", 0.5, 0.0, false, {0.225f, 0.45f, 0.675f, 1.0f}},
      {"with no load time", 0.0, 1.0, false, {1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneWorld world(c.loadSeconds);
    world.loadMain();
    platform::Time::setTimeScale(static_cast<float>(c.timeScale));
    Operation operation;
    // update runs each frame, so once keeps this to a single request. The request is made inside
    // the frame run here, and the progress check below shows that this frame does not count
    // towards the load.
    if (c.askedInUpdate) {
      SceneObject::create("Requester")
          .addComponent<Recorder>(world.calls, "Requester", Recorder::Actions{{"update", once([&](Recorder&) {
                                    operation = world.watched(world.scenes.loadSceneAsync("Level"));
                                  })}});
      world.frame();
      ASSERT_NE(operation, nullptr);
    } else {
      operation = world.watched(world.scenes.loadSceneAsync("Level"));
    }
    EXPECT_FLOAT_EQ(operation->progress(), 0.0f) << "nothing happens in the frame of the request";
    world.calls.take();

    for (std::size_t i = 0; i < c.progressPerFrame.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      const bool last = i + 1 == c.progressPerFrame.size();
      world.frame();
      EXPECT_FLOAT_EQ(operation->progress(), c.progressPerFrame[i]);
      EXPECT_EQ(operation->isDone(), last);
      // Level appears and Main disappears in the same, last frame; until then the old scene stays
      // loaded and no lifecycle line is logged.
      EXPECT_EQ(world.scenes.getSceneByName("Level") != nullptr, last);
      EXPECT_EQ(world.scenes.getSceneByName("Main") == nullptr, last);
      const Calls lifecycle = world.calls.takeLifecycle();
      if (!last) {
        EXPECT_EQ(lifecycle, Calls{});
      }
    }
    EXPECT_FALSE(operation->failed());
    ASSERT_NE(operation->scene(), nullptr);
    EXPECT_EQ(operation->scene(), world.scenes.activeScene());
    EXPECT_EQ(operation->scene()->name(), "Level");
  }
}

TEST_F(SceneLoadingTest, HeldActivationWaitsAtReadyAndCompletesOnceTheFrameAfterItIsAllowed) {
  loadMain();
  const Operation operation = watched(scenes.loadSceneAsync("Level"));
  // With activation held, the load climbs for four frames and then stays at kReadyProgress through
  // three more: Level is absent and the completion callback has not run.
  operation->setAllowSceneActivation(false);
  int completions = 0;
  long long completedInFrame = -1;
  operation->onCompleted([&](AsyncOperation&) {
    ++completions;
    completedInFrame = engine.time().frameCount;
  });

  frame(4);
  EXPECT_FLOAT_EQ(operation->progress(), AsyncOperation::kReadyProgress);
  frame(3);
  EXPECT_FLOAT_EQ(operation->progress(), AsyncOperation::kReadyProgress);
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(scenes.getSceneByName("Level"), nullptr);
  EXPECT_EQ(calls.takeLifecycle(), Calls{}) << "nothing is loaded, reported or completed while held";

  operation->setAllowSceneActivation(true);
  EXPECT_FALSE(operation->isDone()) << "allowing takes effect in the next frame";
  EXPECT_EQ(completions, 0);
  frame();
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedInFrame, engine.time().frameCount);
  // Activation comes early in the frame: the completion is logged before Track.start, which the
  // same frame still delivers to the new object.
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"Camera.onDisable", "Camera.onDestroy", "Board.onDisable", "Board.onDestroy",
                                          "Track.awake", "Track.onEnable", "unloaded Main", "loaded Level Single",
                                          "active Main -> Level", "completed Level", "Track.start"}));

  frame(2);
  EXPECT_EQ(completions, 1);
  bool lateCallbackRan = false;
  operation->onCompleted([&](AsyncOperation& done) { lateCallbackRan = done.isDone(); });
  EXPECT_TRUE(lateCallbackRan) << "a callback added to a done operation runs at once";
}

// Single and additive loads -------------------------------------------------------------------------

TEST(SceneLoadingSingleTest, ReplacesEveryLoadedSceneThenReportsUnloadsLoadAndActiveInThatOrder) {
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "loadScene" : "loadSceneAsync");
    SceneWorld world;
    world.loadMain();
    world.scenes.loadScene("Shop", LoadSceneMode::Additive);
    world.frame();
    world.calls.take();
    // Handles rather than plain pointers, because the load below ends both scenes: these then read
    // null, where a pointer would dangle.
    const Ref<Scene> main = world.scenes.getSceneByName("Main");
    const Ref<Scene> shop = world.scenes.getSceneByName("Shop");
    // Runs after the world's own listener. The scene can still be asked for its name here, but it
    // is unloaded, has no roots and refuses new objects.
    world.scenes.sceneUnloaded().subscribe([&](Scene& gone) {
      world.calls.add(gone.name() + (gone.isLoaded() ? " still loaded" : " not loaded") + ", roots " +
                      std::to_string(gone.rootCount()));
      EXPECT_THROW(SceneObject::create("Late", gone), std::logic_error);
    });

    if (immediate) {
      world.watched(world.scenes.loadScene("Level"));
    } else {
      world.watched(world.scenes.loadSceneAsync("Level"));
      world.frame(4);
    }
    const Calls lifecycle = world.calls.takeLifecycle();
    // The async path runs a whole frame and so logs one entry more, Track.start at the end;
    // dropping it lets both paths share one expected list.
    EXPECT_EQ(immediate ? lifecycle : Calls(lifecycle.begin(), lifecycle.end() - 1),
              (Calls{"Camera.onDisable", "Camera.onDestroy", "Board.onDisable", "Board.onDestroy", "Counter.onDisable",
                     "Counter.onDestroy", "Track.awake", "Track.onEnable", "unloaded Main", "Main not loaded, roots 0",
                     "unloaded Shop", "Shop not loaded, roots 0", "loaded Level Single", "active Main -> Level",
                     "completed Level"}));
    EXPECT_FALSE(main) << "an unloaded scene's handle reads null";
    EXPECT_FALSE(shop);
    EXPECT_EQ(world.scenes.sceneCount(), 1);
    EXPECT_EQ(world.scenes.activeScene()->name(), "Level");
  }
}

TEST_F(SceneLoadingTest, PersistentObjectsSurviveASingleLoadAndKeepRunning) {
  loadMain();
  findObject("Camera")->markPersistent();
  const Ref<SceneObject> camera = findObject("Camera");
  const Ref<SceneObject> board = findObject("Board");

  watched(scenes.loadSceneAsync("Level"));
  // Three of the four frames go by first, so that the log holds just the activating frame when the
  // order is checked.
  frame(3);
  calls.take();
  frame();
  // Copied before takeLifecycle, whose result lacks the fixedUpdate and update entries needed
  // further down.
  const Calls all = calls.entries();
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"Board.onDisable", "Board.onDestroy", "Track.awake", "Track.onEnable",
                                          "unloaded Main", "loaded Level Single", "active Main -> Level",
                                          "completed Level", "Track.start"}));
  ASSERT_TRUE(camera);
  EXPECT_TRUE(camera->isPersistent());
  EXPECT_FALSE(board);
  // Gives the size of all for a missing entry, so a result below that size proves that the entry
  // is there.
  const auto position = [&](const std::string& entry) {
    return std::find(all.begin(), all.end(), entry) - all.begin();
  };
  EXPECT_LT(position("completed Level"), position("Camera.fixedUpdate"))
      << "the scene activates before this frame's steps, which the survivor still runs";
  EXPECT_LT(position("Camera.update"), static_cast<std::ptrdiff_t>(all.size()));
}

TEST_F(SceneLoadingTest, AdditiveLoadKeepsTheLoadedScenesAndTheActiveOne) {
  Scene& main = loadMain();
  watched(scenes.loadSceneAsync("Shop", LoadSceneMode::Additive));
  frame(4);
  // There is no unloaded and no active line, as Main stays loaded and active. Shop goes after it
  // at position 1, while its build index is the catalog's 2.
  EXPECT_EQ(calls.takeLifecycle(),
            (Calls{"Counter.awake", "Counter.onEnable", "loaded Shop Additive", "completed Shop", "Counter.start"}));
  Scene* shop = scenes.getSceneByName("Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(scenes.activeScene(), &main);
  EXPECT_EQ(scenes.sceneCount(), 2);
  EXPECT_EQ(scenes.getSceneAt(0), &main);
  EXPECT_EQ(scenes.getSceneAt(1), shop);
  EXPECT_EQ(scenes.buildIndex(*shop), 2);
  {
    LogCapture log;
    EXPECT_EQ(scenes.getSceneAt(2), nullptr);
    EXPECT_EQ(log.last().text, "[SceneLoading::getSceneAt] Index 2 is outside 0 to 1");
  }

  // Outside a notification the change is made and reported at once. Asking for the scene that is
  // active already succeeds too, but without a report.
  EXPECT_TRUE(scenes.setActiveScene(*shop));
  EXPECT_EQ(calls.take(), Calls{"active Main -> Shop"});
  EXPECT_TRUE(scenes.setActiveScene(*shop));
  EXPECT_EQ(calls.take(), Calls{}) << "no change, no report";
  LogCapture log;
  EXPECT_FALSE(scenes.setActiveScene(engine.persistentScene()));
  EXPECT_EQ(log.last().text, "[SceneLoading::setActiveScene] The persistent scene cannot be the active scene");
  EXPECT_EQ(scenes.activeScene(), shop);
  EXPECT_EQ(calls.take(), Calls{});
}

// Unloading ------------------------------------------------------------------------------------------

TEST_F(SceneLoadingTest, UnloadingTheActiveScenePicksTheFirstSceneLeft) {
  Scene& main = loadMain();
  scenes.loadScene("Shop", LoadSceneMode::Additive);
  scenes.loadScene("Level", LoadSceneMode::Additive);
  // Level is loaded last, at position 2, and made active. Once it is gone the choice falls on
  // position 0, Main, and not on its neighbour Shop.
  const Ref<Scene> level = scenes.getSceneByName("Level");
  scenes.setActiveScene(*level);
  frame();
  calls.take();

  // The request changes nothing by itself; hooks, reports and completion come with the next frame.
  const Operation operation = watched(scenes.unloadSceneAsync(*level));
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(calls.take(), Calls{});
  frame();
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"Track.onDisable", "Track.onDestroy", "unloaded Level",
                                          "active Level -> Main", "completed Level"}));
  EXPECT_FALSE(level);
  EXPECT_TRUE(operation->isDone());
  EXPECT_FALSE(operation->failed());
  EXPECT_EQ(scenes.activeScene(), &main);

  watched(scenes.unloadSceneAsync("Shop"));
  frame();
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"Counter.onDisable", "Counter.onDestroy", "unloaded Shop", "completed Shop"}))
      << "unloading another scene leaves the active one";
  EXPECT_EQ(scenes.sceneCount(), 1);
}

TEST_F(SceneLoadingTest, AnUnloadThatASingleLoadOvertookJustCompletes) {
  loadMain();
  scenes.loadScene("Shop", LoadSceneMode::Additive);
  // The unload is queued for the next frame, but the single load right after it already removes
  // Shop. When the frame comes to the request its goal is met, so it completes without an error
  // and without a second unloaded report.
  const Operation unload = watched(scenes.unloadSceneAsync("Shop"));
  scenes.loadScene("Level");
  calls.take();
  LogCapture log;
  frame();
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(unload->failed());
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"completed Shop", "Track.start"}));
}

TEST_F(SceneLoadingTest, ASingleLoadFromAHookOfASceneTheEngineUnloadsLeavesThatSceneToItsUnloader) {
  Scene& main = loadMain();
  const Ref<Scene> mainHandle(main);
  // Board is the second of Main's two roots to go, so the load starts in the middle of the
  // engine's own unload. It has to leave Main alone, or the scene would be torn down twice; hence
  // no unloaded line appears, while the active report still names Main as the previous scene.
  findObject("Board")->getComponent<Recorder>()->on("onDestroy", [this](Recorder&) { scenes.loadScene("Level"); });

  // The engine unloads "Main" itself (no listener hears of it); the load replaces every loaded
  // scene, "Main" among them, which is already on its way out.
  engine.unloadScene(main);
  EXPECT_FALSE(mainHandle);
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"Camera.onDisable", "Camera.onDestroy", "Board.onDisable", "Board.onDestroy",
                                          "Track.awake", "Track.onEnable", "loaded Level Single",
                                          "active Main -> Level"}));
  ASSERT_EQ(scenes.sceneCount(), 1);
  EXPECT_EQ(scenes.activeScene()->name(), "Level");
}

TEST(SceneLoadingUnloadTest, RefusesTheOnlyLoadedSceneAndThePersistentOne) {
  // The persistent scene's request goes through Engine::current() because it is handed just the
  // module.
  struct Case {
    const char* name;
    std::function<Operation(SceneLoading&)> request;
    const char* message;
    const char* completion;
  };
  const std::vector<Case> cases{
      {"the only loaded scene", [](SceneLoading& scenes) { return scenes.unloadSceneAsync("Main"); },
       "[SceneLoading::unloadSceneAsync] 'Main' is the only loaded scene: load another one first",
       "completed Main (failed)"},
      {"the persistent scene",
       [](SceneLoading& scenes) { return scenes.unloadSceneAsync(platform::Engine::current().persistentScene()); },
       "[SceneLoading::unloadSceneAsync] The persistent scene is never unloaded", "completed Persistent (failed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneWorld world;
    world.loadMain();
    LogCapture log;
    const Operation operation = world.watched(c.request(world.scenes));
    // Gives an unload that was wrongly accepted the frame it would need, so that the scene count
    // and Board are a real check.
    world.frame();
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.last().text, c.message);
    EXPECT_TRUE(operation->failed());
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(world.calls.takeLifecycle(), Calls{c.completion});
    EXPECT_EQ(world.scenes.sceneCount(), 1);
    EXPECT_NE(findObject("Board"), nullptr);
  }
}

// Bad requests ---------------------------------------------------------------------------------------

TEST(SceneLoadingUnknownSceneTest, IsALoggedErrorNamingItAFailedOperationAndNoChange) {
  struct Case {
    const char* name;
    std::function<Operation(SceneLoading&)> request;
    const char* message;
  };
  const std::vector<Case> cases{
      {"loadScene", [](SceneLoading& scenes) { return scenes.loadScene("Nowhere"); },
       "[SceneLoading::loadScene] No scene named 'Nowhere' is registered"},
      {"loadSceneAsync", [](SceneLoading& scenes) { return scenes.loadSceneAsync("Nowhere", LoadSceneMode::Additive); },
       "[SceneLoading::loadSceneAsync] No scene named 'Nowhere' is registered"},
      {"unloadSceneAsync", [](SceneLoading& scenes) { return scenes.unloadSceneAsync("Nowhere"); },
       "[SceneLoading::unloadSceneAsync] No loaded scene is named 'Nowhere'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneWorld world;
    Scene& main = world.loadMain();
    LogCapture log;
    // The operation is done and failed when the call returns, so watched logs its completion at
    // once, under the requested name; its scene stays null.
    const Operation operation = world.watched(c.request(world.scenes));
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.last().text, c.message);
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(operation->failed());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f) << "a waiting loading screen moves on";
    EXPECT_EQ(operation->scene(), nullptr);
    EXPECT_EQ(world.calls.take(), Calls{"completed Nowhere (failed)"});

    // Five frames are one more than a load takes, so a request still queued would show up here.
    world.frame(5);
    EXPECT_EQ(world.calls.takeLifecycle(), Calls{});
    EXPECT_EQ(world.scenes.sceneCount(), 1);
    EXPECT_EQ(world.scenes.activeScene(), &main);
  }
}

TEST(SceneLoadingBuilderTest, ABuilderThatThrowsLeavesTheLoadedScenesAsTheyWere) {
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "loadScene" : "loadSceneAsync");
    SceneWorld world;
    // Debris is given its scene and Loose falls to the one being built; neither may be left after
    // the throw.
    world.scenes.catalog().add("Broken", [&world](Scene& scene) {
      SceneObject::create("Debris", scene).addComponent<Recorder>(world.calls, "Debris");
      SceneObject::create("Loose").addComponent<Recorder>(world.calls, "Loose");
      throw std::runtime_error("broken builder");
    });
    Scene& main = world.loadMain();

    Operation operation;
    if (immediate) {
      // The exception passes through loadScene, so no operation is returned. In the async case it
      // leaves the fourth frame, and the operation held since the request completes as failed.
      EXPECT_THROW(world.scenes.loadScene("Broken"), std::runtime_error);
    } else {
      operation = world.watched(world.scenes.loadSceneAsync("Broken"));
      world.frame(3);
      EXPECT_THROW(world.frame(), std::runtime_error) << "the builder's exception leaves the frame";
      EXPECT_TRUE(operation->isDone());
      EXPECT_TRUE(operation->failed());
    }
    EXPECT_EQ(world.calls.takeLifecycle(), immediate ? Calls{} : Calls{"completed Broken (failed)"})
        << "nothing of the old scene went, nothing of the new one woke, nothing was reported";
    EXPECT_EQ(world.scenes.sceneCount(), 1);
    EXPECT_EQ(world.scenes.activeScene(), &main);
    EXPECT_EQ(findObject("Debris"), nullptr);
    EXPECT_EQ(findObject("Loose"), nullptr);
    EXPECT_EQ(main.rootCount(), 2);

    // A failed load still queued would throw again in these frames, and the object made afterwards
    // would not wake if its build were still open.
    world.frame(2);
    SceneObject::create("After").addComponent<Recorder>(world.calls, "After");
    EXPECT_EQ(world.calls.takeLifecycle(), (Calls{"After.awake", "After.onEnable"})) << "no build is left open";
  }
}

TEST_F(SceneLoadingTest, ALoadAskedForDuringATemplateBuildActivatesInTheNextFrame) {
  loadMain();
  Operation inner;
  const Template spawner("Spawner", [&](SceneObject&) {
    // Even loadScene cannot finish inside a template's build: the request is logged and put off,
    // so inner is still pending when instantiate returns. Counter then wakes, is reported and
    // starts, all in the one frame that follows.
    inner = watched(scenes.loadScene("Shop", LoadSceneMode::Additive));
  });
  LogCapture log;
  platform::instantiate(spawner);
  EXPECT_EQ(log.last().text,
            "[SceneLoading::loadScene] 'Shop' was asked for while a template is being built: it loads in the next frame");
  ASSERT_NE(inner, nullptr);
  EXPECT_FALSE(inner->isDone());
  EXPECT_EQ(scenes.sceneCount(), 1);
  frame();
  EXPECT_TRUE(inner->isDone());
  EXPECT_EQ(calls.takeLifecycle(),
            (Calls{"Counter.awake", "Counter.onEnable", "loaded Shop Additive", "completed Shop", "Counter.start"}));
}

// Requests from inside notifications -----------------------------------------------------------------

TEST(SceneLoadingReentryTest, AnImmediateLoadFromANotificationWaitsUntilTheChangeIsFullyReported) {
  struct Case {
    const char* name;
    const char* scene;
    LoadSceneMode mode;
    Calls afterMain;
  };
  // The additive case has no active line because Main stays active. In the single case Main is
  // loaded, fully reported and then replaced, all within the one outer call.
  const std::vector<Case> cases{
      {"additive", "Shop", LoadSceneMode::Additive,
       {"Counter.awake", "Counter.onEnable", "loaded Shop Additive", "a later listener hears Shop", "completed Shop"}},
      {"single", "Level", LoadSceneMode::Single,
       {"Camera.onDisable", "Camera.onDestroy", "Board.onDisable", "Board.onDestroy", "Track.awake", "Track.onEnable",
        "unloaded Main", "loaded Level Single", "a later listener hears Level", "active Main -> Level",
        "completed Level"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneWorld world;
    Operation inner;
    world.scenes.sceneLoaded().subscribe([&](Scene& scene, LoadSceneMode) {
      // This listener also hears the scene it asks for; without the check each load would ask for
      // another one.
      if (scene.name() != "Main") return;
      // Inside the notification the new load is only queued, so it is not done on the next line:
      // Main's remaining listener and its active report come first. It then runs before the outer
      // loadScene returns.
      inner = world.watched(world.scenes.loadScene(c.scene, c.mode));
      world.calls.add(seen("asked, done", inner->isDone()));
    });
    world.scenes.sceneLoaded().subscribe([&](Scene& scene, LoadSceneMode) {
      world.calls.add("a later listener hears " + scene.name());
    });

    // Main's own completion callback can only be added once loadScene has returned: it runs then.
    world.watched(world.scenes.loadScene("Main"));
    Calls expected{"Camera.awake", "Camera.onEnable", "Board.awake", "Board.onEnable", "loaded Main Single",
                   "asked, done no", "a later listener hears Main", "active (none) -> Main"};
    expected.insert(expected.end(), c.afterMain.begin(), c.afterMain.end());
    expected.push_back("completed Main");
    EXPECT_EQ(world.calls.take(), expected);
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->isDone()) << "done before the outermost call returned";
  }
}

TEST_F(SceneLoadingTest, AnAsyncLoadAskedForWhileAFrameActivatesAnotherStartsNextFrame) {
  loadMain();
  Operation inner;
  scenes.sceneLoaded().subscribe([&](Scene& scene, LoadSceneMode) {
    // Asked for in the fourth frame, while Level activates, the new load gets no share of that
    // frame: it stands at 0 and reaches 0.225 one frame later.
    if (scene.name() == "Level") inner = scenes.loadSceneAsync("Shop", LoadSceneMode::Additive);
  });
  scenes.loadSceneAsync("Level");
  frame(4);
  ASSERT_NE(inner, nullptr);
  EXPECT_FLOAT_EQ(inner->progress(), 0.0f);
  frame();
  EXPECT_FLOAT_EQ(inner->progress(), 0.225f);
}

TEST_F(SceneLoadingTest, MakingAnAddedSceneActiveFromItsCompletionIsReportedAfterIt) {
  loadMain();
  const Operation operation = scenes.loadSceneAsync("Shop", LoadSceneMode::Additive);
  operation->onCompleted([&](AsyncOperation& done) {
    // The call returns true at once, yet Main is still the active scene inside the callback. The
    // change and its report follow when the completion is over, before Counter.start in the same
    // frame.
    EXPECT_TRUE(scenes.setActiveScene(*done.scene()));
    calls.add("active while completing: " + scenes.activeScene()->name());
  });
  frame(4);
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"Counter.awake", "Counter.onEnable", "loaded Shop Additive",
                                          "active while completing: Main", "active Main -> Shop", "Counter.start"}));
  EXPECT_EQ(scenes.activeScene(), operation->scene());
}

// Module ---------------------------------------------------------------------------------------------

TEST(SceneLoadingModuleTest, ModeNamesAreWhatLogLinesPrint) {
  struct Case {
    LoadSceneMode mode;
    const char* text;
  };
  for (const Case& c : {Case{LoadSceneMode::Single, "Single"}, Case{LoadSceneMode::Additive, "Additive"}}) {
    EXPECT_STREQ(platform::toString(c.mode), c.text);
    LogCapture log;
    platform::Log::info("Mode: {0}", c.mode);
    EXPECT_EQ(log.last().text, std::string("Mode: ") + c.text);
  }
}

TEST(SceneLoadingModuleTest, CurrentFindsTheModuleTheApplicationAdded) {
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  // Without the module current() throws instead of returning null, so callers need it added first.
  // A new module has no scenes, and then a null active scene is a normal state.
  EXPECT_THROW(SceneLoading::current(), std::logic_error);
  SceneLoading& added = engine.addModule(std::make_unique<SceneLoading>());
  EXPECT_EQ(&SceneLoading::current(), &added);
  EXPECT_EQ(added.activeScene(), nullptr);
  EXPECT_EQ(added.sceneCount(), 0);
}

TEST(SceneLoadingModuleTest, AtShutdownPendingLoadsNeverCompleteAndLaterRequestsAreRefused) {
  // Declared outside the block so that they outlive the world, whose destruction at the closing
  // brace is what the test is about.
  Operation pending;
  Operation late;
  LogCapture log;
  {
    SceneWorld world;
    world.loadMain();
    // Board is destroyed as the engine shuts down, so the request arrives during that shutdown. It
    // gets a failed operation and a log line naming the scene, not an exception or a null result.
    findObject("Board")->getComponent<Recorder>()->on("onDestroy", [&](Recorder&) {
      late = SceneLoading::current().loadSceneAsync("Level");
    });
    pending = world.watched(world.scenes.loadSceneAsync("Level"));
    // One frame of the four: the load is under way when the world goes, and it stays undone.
    world.frame();
    world.calls.take();
  }
  EXPECT_FALSE(pending->isDone());
  ASSERT_NE(late, nullptr);
  EXPECT_TRUE(late->failed());
  EXPECT_TRUE(log.contains("[SceneLoading::loadSceneAsync] The engine is shutting down: 'Level' is left alone"));
}

}  // namespace
}  // namespace scenes_test
