/*
 * Checks which hooks a component receives, in which order and in which frame, while objects are
 * created, switched, ticked, destroyed and unloaded. Recorder components append "name.hook"
 * entries to the shared calls list, and calls.take() returns and empties it, so an expectation
 * covers just what happened since the previous take. Actions attached to a Recorder let a test
 * change the scene from inside a hook, where order matters most. Tests that build new objects for
 * each case remove them and take the leftover calls, so one case cannot show up in the next.
 */
#include "platform/scene/Lifecycle.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/CoreFixture.h"

namespace core_test {
namespace {

using platform::Object;
using platform::Ref;
using platform::SceneObject;

using LifecycleTest = CoreTest;

// Creation and the first frame -------------------------------------------------------------------

TEST_F(LifecycleTest, AddingToAnActiveObjectAwakesAndEnablesAtOnce) {
  // No tick is needed: awake and onEnable run inside addComponent, while start waits for the first
  // frame.
  recorded("A");
  EXPECT_EQ(calls.take(), (Calls{"A.awake", "A.onEnable"}));

  tick();
  EXPECT_EQ(calls.take(), (Calls{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
  // A second frame shows that start runs once, not per frame.
  tick();
  EXPECT_EQ(calls.take(), (Calls{"A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, AddingToAnInactiveObjectWaitsForItsActivation) {
  struct Case {
    const char* name;
    bool deactivateParent;
  };
  // Both cases leave A inactive in the hierarchy, once through its own flag and once through its
  // parent's, and must behave the same.
  for (const Case& c : {Case{"inactive object", false}, Case{"inactive parent", true}}) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = SceneObject::create("Parent");
    SceneObject& child = SceneObject::create("A", parent.transform());
    SceneObject& switched = c.deactivateParent ? parent : child;
    switched.setActive(false);
    child.addComponent<Recorder>(calls, "A");
    // Several frames pass so that a hook that is merely late would still be caught.
    tick(3);
    EXPECT_EQ(calls.take(), Calls{});

    switched.setActive(true);
    EXPECT_EQ(calls.take(), (Calls{"A.awake", "A.onEnable"}));
    tick();
    EXPECT_EQ(calls.take(), (Calls{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
    // Destroying the parent takes A with it; the take after it drops A's teardown calls before the
    // next case.
    Object::destroyImmediate(parent);
    calls.take();
  }
}

TEST_F(LifecycleTest, ActivationWalksTheHierarchyInOrderAndLeavesInactiveChildrenAsleep) {
  SceneObject& top = SceneObject::create("P");
  top.setActive(false);
  top.addComponent<Recorder>(calls, "P");
  SceneObject& first = recorded("C1", top).sceneObject();
  recorded("G", first);
  SceneObject& second = SceneObject::create("C2", top.transform());
  // C2 is switched off by its own flag, so activating P must not wake it. Its absence from all the
  // lists below is the point.
  second.setActive(false);
  second.addComponent<Recorder>(calls, "C2");
  recorded("C3", top);
  EXPECT_EQ(calls.take(), Calls{});

  top.setActive(true);
  // An object gets awake and onEnable together before the walk goes down to its children, and G,
  // below C1, comes before C1's sibling C3.
  EXPECT_EQ(calls.take(), (Calls{"P.awake", "P.onEnable", "C1.awake", "C1.onEnable", "G.awake", "G.onEnable",
                                 "C3.awake", "C3.onEnable"}));
  top.setActive(false);
  EXPECT_EQ(calls.take(), (Calls{"P.onDisable", "C1.onDisable", "G.onDisable", "C3.onDisable"}));
  top.setActive(true);
  // Reactivation repeats onEnable but not awake, which runs once in a component's life.
  EXPECT_EQ(calls.take(), (Calls{"P.onEnable", "C1.onEnable", "G.onEnable", "C3.onEnable"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
  Recorder& a = recorded("A");
  // Disabled before its first frame, the component has been enabled once but has not started, so
  // start must stay owed to it.
  a.setEnabled(false);
  EXPECT_EQ(calls.take(), (Calls{"A.awake", "A.onEnable", "A.onDisable"}));
  tick(3);
  EXPECT_EQ(calls.take(), Calls{});

  a.setEnabled(true);
  EXPECT_EQ(calls.take(), Calls{"A.onEnable"});
  // The owed start runs in the first frame after enabling, ahead of that frame's fixedUpdate.
  tick();
  EXPECT_EQ(calls.take(), (Calls{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesOnActivationWithoutOnEnable) {
  SceneObject& object = SceneObject::create("A");
  object.setActive(false);
  Recorder& a = object.addComponent<Recorder>(calls, "A");
  // Disabling before awake has run logs nothing: there was no onEnable for an onDisable to answer.
  a.setEnabled(false);
  object.setActive(true);
  EXPECT_EQ(calls.take(), Calls{"A.awake"});
  // Awake has already run at activation, so enabling brings onEnable alone.
  a.setEnabled(true);
  EXPECT_EQ(calls.take(), Calls{"A.onEnable"});
}

TEST_F(LifecycleTest, WhatAwakeDoesToItselfDecidesTheRest) {
  struct Case {
    const char* name;
    Recorder::Action awake;
    Calls atOnce;
    Calls nextFrame;
  };
  // The first three actions take effect before onEnable, which is therefore skipped. A deferred
  // destroy only marks the object, so onEnable still follows and is paired with an onDisable at
  // the frame end.
  const Case cases[] = {
      {"disables itself", [](Recorder& self) { self.setEnabled(false); }, {"A.awake"}, {}},
      {"deactivates its object", [](Recorder& self) { self.sceneObject().setActive(false); }, {"A.awake"}, {}},
      {"destroys its object at once", [](Recorder& self) { Object::destroyImmediate(self.sceneObject()); },
       {"A.awake", "A.onDestroy"}, {}},
      {"destroys its object at the frame end", [](Recorder& self) { Object::destroy(self.sceneObject()); },
       {"A.awake", "A.onEnable"}, {"A.onDisable", "A.onDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The action is passed in at creation because awake runs before recorded returns; attaching it
    // afterwards would be too late. The expected liveness follows from the table: the third case
    // has two calls at once and none in the next frame, so it is dead, while the others have
    // either a single call at once or calls still to come.
    const Recorder& added = recorded("A", {{"awake", c.awake}});
    // Destroyed at once or not, what addComponent returned is readable until the frame ends.
    EXPECT_EQ(added.isAlive(), c.nextFrame.size() != 0 || c.atOnce.size() == 1);
    EXPECT_EQ(calls.take(), c.atOnce);
    // In the deferred case this frame brings teardown alone: an object pending destruction gets
    // neither start nor updates.
    tick();
    EXPECT_EQ(calls.take(), c.nextFrame);
    // The first two cases leave a living object behind, which must not reach the next case.
    for (SceneObject* root : mainScene.rootObjects()) Object::destroyImmediate(*root);
    calls.take();
  }
}

// Enabling and disabling -------------------------------------------------------------------------

TEST_F(LifecycleTest, DisablingStopsTheFrameHooksAndReenablingRunsOnEnableButNotAwake) {
  struct Case {
    const char* name;
    std::function<void(Recorder&, bool)> setOn;
  };
  // Three ways to switch the component off, of which the last acts two levels up; the component
  // must not be able to tell them apart.
  const Case cases[] = {
      {"setEnabled", [](Recorder& a, bool on) { a.setEnabled(on); }},
      {"its object's setActive", [](Recorder& a, bool on) { a.sceneObject().setActive(on); }},
      {"its parent's setActive", [](Recorder& a, bool on) { a.transform().parent()->sceneObject().setActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = SceneObject::create("Parent");
    Recorder& a = recorded("A", parent);
    // Uses up the start call, so that the frame after re-enabling shows that it does not come
    // back.
    tick();
    calls.take();

    c.setOn(a, false);
    EXPECT_EQ(calls.take(), Calls{"A.onDisable"});
    // Repeating the current state must change nothing, so no second onDisable may appear.
    c.setOn(a, false);
    tick(2);
    EXPECT_EQ(calls.take(), Calls{});

    c.setOn(a, true);
    EXPECT_EQ(calls.take(), Calls{"A.onEnable"});
    tick();
    EXPECT_EQ(calls.take(), (Calls{"A.fixedUpdate", "A.update", "A.lateUpdate"}));
    Object::destroyImmediate(parent);
    calls.take();
  }
}

// Changes during a frame -------------------------------------------------------------------------

TEST_F(LifecycleTest, ComponentAddedDuringAStepRunsFromTheNextStep) {
  struct Case {
    const char* hook;
    Calls sameFrame;
    Calls nextFrame;
  };
  // A component joins at the next step, once it has started. Added in fixedUpdate, B starts before
  // update and takes part in update and lateUpdate of the same frame. Added in update, it gets no
  // start before lateUpdate, so it misses that step and starts at the head of the next frame,
  // ahead of A's fixedUpdate.
  const Case cases[] = {
      {"fixedUpdate",
       {"A.fixedUpdate", "B.awake", "B.onEnable", "B.start", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"},
       {"A.fixedUpdate", "B.fixedUpdate", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"}},
      {"update",
       {"A.fixedUpdate", "A.update", "B.awake", "B.onEnable", "A.lateUpdate"},
       {"B.start", "A.fixedUpdate", "B.fixedUpdate", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"}},
      {"lateUpdate",
       {"A.fixedUpdate", "A.update", "A.lateUpdate", "B.awake", "B.onEnable"},
       {"B.start", "A.fixedUpdate", "B.fixedUpdate", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    Recorder& a = recorded("A");
    // Gets A's own start out of the way, leaving B's as the one start in the lists.
    tick();
    calls.take();
    // The action is limited to one run, because a second B in the following frame would spoil the
    // nextFrame list.
    a.on(c.hook, once([this](Recorder& self) { self.sceneObject().addComponent<Recorder>(calls, "B"); }));
    tick();
    EXPECT_EQ(calls.take(), c.sameFrame);
    tick();
    EXPECT_EQ(calls.take(), c.nextFrame);
    Object::destroyImmediate(a.sceneObject());
    calls.take();
  }
}

TEST_F(LifecycleTest, ComponentDestroyedByAnEarlierOneIsNotCalledAgainThatFrame) {
  struct Target {
    const char* name;
    std::function<Object&(Recorder&)> of;
  };
  // Each entry picks a different object to destroy, yet B must fall silent in the same way for all
  // three.
  const Target targets[] = {
      {"the component", [](Recorder& b) -> Object& { return b; }},
      {"its object", [](Recorder& b) -> Object& { return b.sceneObject(); }},
      {"its parent", [](Recorder& b) -> Object& { return b.transform().parent()->sceneObject(); }},
  };
  for (const Target& target : targets) {
    for (bool immediate : {false, true}) {
      SCOPED_TRACE(std::string(target.name) + (immediate ? ", immediately" : ", deferred"));
      // A is created before B's parent, so A's update runs first and can act before B's turn in
      // the same walk.
      Recorder& a = recorded("A");
      SceneObject& parent = SceneObject::create("Parent");
      // Held as a Ref rather than a reference, since the test asks after B once it may have been
      // freed.
      const Ref<Recorder> b = recorded("B", parent);
      tick();
      calls.take();

      a.on("update", once([&](Recorder&) {
             Object& doomed = target.of(*b);
             // An immediate destroy runs B's teardown inside A's update and empties the Ref at
             // once, even though the walk that would reach B is still under way.
             if (immediate) {
               Object::destroyImmediate(doomed);
               EXPECT_FALSE(b);
             } else {
               Object::destroy(doomed);
               Object::destroy(doomed);  // a second request changes nothing
               ASSERT_TRUE(b) << "reachable until the frame ends";
               EXPECT_TRUE(doomed.isPendingDestroy());
             }
           }));
      tick();
      // B.update is missing in both lists. The difference is where the teardown lands: between
      // A.update and A.lateUpdate when immediate, after the last step when deferred.
      const Calls expected = immediate ? Calls{"A.fixedUpdate", "B.fixedUpdate", "A.update", "B.onDisable",
                                               "B.onDestroy", "A.lateUpdate"}
                                       : Calls{"A.fixedUpdate", "B.fixedUpdate", "A.update", "A.lateUpdate",
                                               "B.onDisable", "B.onDestroy"};
      EXPECT_EQ(calls.take(), expected);
      EXPECT_FALSE(b);
      // One more frame shows that A goes on as before and that B has left nothing behind.
      tick();
      EXPECT_EQ(calls.take(), (Calls{"A.fixedUpdate", "A.update", "A.lateUpdate"}));

      for (SceneObject* root : mainScene.rootObjects()) Object::destroyImmediate(*root);
      calls.take();
    }
  }
}

TEST_F(LifecycleTest, WhatAnEarlierComponentChangesTakesEffectWithinTheSameWalk) {
  struct Case {
    const char* name;
    std::function<void(Recorder& b)> act;
    Calls expected;
  };
  // The first two cases take B out before its turn, so B.update is missing. In the third, B moves
  // ahead of A while the update walk is running: it is called once, neither skipped nor repeated,
  // and the new order shows from lateUpdate on.
  const Case cases[] = {
      {"disables it", [](Recorder& b) { b.setEnabled(false); },
       {"A.fixedUpdate", "B.fixedUpdate", "A.update", "B.onDisable", "A.lateUpdate"}},
      {"deactivates its parent", [](Recorder& b) { b.transform().parent()->sceneObject().setActive(false); },
       {"A.fixedUpdate", "B.fixedUpdate", "A.update", "B.onDisable", "A.lateUpdate"}},
      {"moves it first in its scene: still called once",
       [](Recorder& b) { b.transform().parent()->setAsFirstSibling(); },
       {"A.fixedUpdate", "B.fixedUpdate", "A.update", "B.update", "B.lateUpdate", "A.lateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder& a = recorded("A");
    SceneObject& parent = SceneObject::create("Parent");
    Recorder& b = recorded("B", parent);
    tick();
    calls.take();
    // The hook captures c and b by reference, which holds because it runs in the tick just below,
    // within the same iteration.
    a.on("update", once([&](Recorder&) { c.act(b); }));
    tick();
    EXPECT_EQ(calls.take(), c.expected);
    for (SceneObject* root : mainScene.rootObjects()) Object::destroyImmediate(*root);
    calls.take();
  }
}

// Destruction ------------------------------------------------------------------------------------

TEST_F(LifecycleTest, DestroyingAParentDestroysItsWholeHierarchyAtTheFrameEnd) {
  Recorder& p = recorded("P");
  Recorder& c = recorded("C", p.sceneObject());
  Recorder& g = recorded("G", c.sceneObject());
  // An object with nothing but its transform must be destroyed too; it has no hooks, so its Ref is
  // the sole witness.
  const Ref<SceneObject> plain = SceneObject::create("Plain", p.transform());
  const Ref<SceneObject> objects[] = {p.sceneObject(), c.sceneObject(), g.sceneObject(), plain};
  const Ref<Recorder> recorders[] = {p, c, g};
  const Ref<platform::Transform> transform = g.transform();
  tick();
  calls.take();

  // Only a request is made here, so no hook runs until the tick.
  Object::destroy(p.sceneObject());
  EXPECT_EQ(calls.take(), Calls{});
  tick();
  // Children of an object pending destruction are not updated either.
  EXPECT_EQ(calls.take(), (Calls{"P.onDisable", "C.onDisable", "G.onDisable", "P.onDestroy", "C.onDestroy",
                                 "G.onDestroy"}));
  // The Refs cover objects, components and a transform, because every part of the hierarchy has to
  // go, not just its top.
  for (const auto& object : objects) EXPECT_FALSE(object);
  for (const auto& recorder : recorders) EXPECT_FALSE(recorder);
  EXPECT_FALSE(transform);
  EXPECT_EQ(mainScene.rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyImmediateRunsTheCallbacksAtOnce) {
  Recorder& a = recorded("A");
  const Ref<SceneObject> object = a.sceneObject();
  calls.take();
  // The object has not lived through a frame, so start never ran; onDisable and onDestroy depend
  // on awake and onEnable, not on start.
  Object::destroyImmediate(a.sceneObject());
  EXPECT_EQ(calls.take(), (Calls{"A.onDisable", "A.onDestroy"}));
  EXPECT_FALSE(object);
  EXPECT_EQ(mainScene.rootCount(), 0);
}

TEST_F(LifecycleTest, OnDestroyOnlyForComponentsWhoseAwakeRan) {
  Recorder& p = recorded("P");
  p.sceneObject().addComponent<Recorder>(calls, "D").setEnabled(false);  // awoken, never enabled again
  SceneObject& sleeping = SceneObject::create("S", p.transform());
  sleeping.setActive(false);
  sleeping.addComponent<Recorder>(calls, "S");
  calls.take();

  // D is already disabled and gets onDestroy without a second onDisable. S was added to an
  // inactive object, so its awake did not run and it is freed without a call.
  Object::destroyImmediate(p.sceneObject());
  EXPECT_EQ(calls.take(), (Calls{"P.onDisable", "P.onDestroy", "D.onDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  Recorder& a = recorded("A");
  // B sits on the same object as A, so the test can tell losing a component from losing the
  // object.
  const Ref<Recorder> b = a.sceneObject().addComponent<Recorder>(calls, "B");
  calls.take();
  Object::destroy(*b);
  EXPECT_EQ(a.getComponents<Recorder>().size(), 1u) << "pending destruction: skipped by lookups";
  tick();
  // takeLifecycle leaves out the per-frame steps, so A's updates do not appear. B was awake and
  // enabled, hence its two teardown calls, but it was doomed before its first frame.
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"A.start", "B.onDisable", "B.onDestroy"})) << "no start once doomed";
  EXPECT_FALSE(b);
  EXPECT_EQ(a.sceneObject().componentCount(), 2) << "the transform and A";
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  struct Case {
    float timeScale;
    int framesOfAQuarterSecond;
  };
  // The delay is one second of scaled time. At scale 1 a 0.25 s frame counts in full, so 4 frames
  // are needed; at scale 0.5 it counts as 0.125 s, so 8 are.
  for (const Case& c : {Case{1.0f, 4}, Case{0.5f, 8}}) {
    SCOPED_TRACE(c.timeScale);
    platform::Time::setTimeScale(c.timeScale);
    SceneObject& object = recorded("A").sceneObject();
    const Ref<SceneObject> handle = object;
    Object::destroy(object, 1.0f);
    // Runs one frame fewer than needed, 3 or 7, which leaves the game time at 0.75 s or 0.875 s.
    for (int frame = 1; frame < c.framesOfAQuarterSecond; ++frame) {
      step(0.25);
      ASSERT_TRUE(handle) << "frame " << frame;
      EXPECT_FALSE(handle->isPendingDestroy()) << "a delayed object stays in the game until its time";
      EXPECT_EQ(platform::findObject("A"), handle.get());
    }
    calls.take();
    // This frame brings the sum to exactly 1 s, and the object goes within it rather than one
    // frame later.
    step(0.25);
    EXPECT_FALSE(handle);
    EXPECT_EQ(calls.takeLifecycle(), (Calls{"A.onDisable", "A.onDestroy"}));
  }
}

TEST_F(LifecycleTest, DelayedDestroyHappensOnTheFrameThatReachesItsTime) {
  const Ref<SceneObject> handle = recorded("A").sceneObject();
  Object::destroy(*handle, 0.1f);
  // Five frames come to about 0.083 s, still short of the delay. The sixth reaches 0.1 s only up
  // to rounding, so a strict comparison could hold the object for a seventh.
  engine.runFrames(5);
  EXPECT_TRUE(handle);
  step();
  EXPECT_FALSE(handle) << "six frames of 1/60 s make 0.1 s, rounding aside";
}

TEST_F(LifecycleTest, TheTransformCannotBeDestroyed) {
  platform::LogCapture log;
  SceneObject& object = SceneObject::create("A");
  const Ref<platform::Transform> transform = object.transform();
  // An object must keep its transform for as long as it lives, so both ways of destroying are
  // refused, with one logged error for each call.
  Object::destroy(object.transform());
  Object::destroyImmediate(object.transform());
  tick();
  EXPECT_TRUE(transform);
  EXPECT_EQ(log.count(platform::LogLevel::Error), 2u);
  EXPECT_TRUE(log.contains("The transform of 'A' cannot be destroyed"));
}

TEST_F(LifecycleTest, AScenesEndIsAnUnloadNotADestroy) {
  platform::LogCapture log;
  const Ref<SceneObject> object = SceneObject::create("A");
  // A scene is an Object too, so these calls compile; they are refused at run time and logged.
  Object::destroy(mainScene);
  Object::destroyImmediate(mainScene);
  tick();
  EXPECT_TRUE(mainScene.isAlive());
  EXPECT_TRUE(object) << "the scene's objects are untouched";
  EXPECT_TRUE(log.contains("cannot be destroyed like an object; unload it instead"));
}

TEST_F(LifecycleTest, DestructionsAskedForByOnDestroyHappenInTheSameFrame) {
  // Second is created first, so creation order would tear it down first; the order expected below
  // can come only from the request chain.
  Recorder& second = recorded("Second");
  Recorder& first = recorded("First");
  // This request arrives while the frame's destructions are already being carried out, so they
  // must go on until no new ones are left.
  first.on("onDestroy", [&second](Recorder&) { Object::destroy(second.sceneObject()); });
  const Ref<SceneObject> secondObject = second.sceneObject();
  tick();
  calls.take();

  Object::destroy(first.sceneObject());
  tick();
  EXPECT_FALSE(secondObject) << "not left pending, unseen, for a whole frame";
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"First.onDisable", "First.onDestroy", "Second.onDisable", "Second.onDestroy"}));
}

// Application events -----------------------------------------------------------------------------

TEST_F(LifecycleTest, ApplicationEventsReachAwokenComponentsOfActiveObjects) {
  struct Case {
    const char* name;
    std::function<void(platform::Engine&)> send;
    const char* hook;
  };
  // The cases share one engine and depend on their order: resume has an effect because pause came
  // before it, and quit comes last.
  const Case cases[] = {
      {"pause", [](platform::Engine& e) { e.setPaused(true); }, "onApplicationPause(true)"},
      {"resume", [](platform::Engine& e) { e.setPaused(false); }, "onApplicationPause(false)"},
      {"focus lost", [](platform::Engine& e) { e.setFocused(false); }, "onApplicationFocus(false)"},
      {"quit", [](platform::Engine& e) { e.quit(); }, "onApplicationQuit"},
  };
  recorded("A");
  // A disabled component still hears application events, since its awake ran and its object is
  // active.
  recorded("Disabled").setEnabled(false);
  SceneObject& inactive = SceneObject::create("Never");
  inactive.setActive(false);
  // Added to an inactive object, this component has not awoken and so is not told.
  inactive.addComponent<Recorder>(calls, "Never");
  // This one has awoken, but its object is inactive now, which is enough to leave it out.
  recorded("Slept").sceneObject().setActive(false);
  SceneObject& kept = SceneObject::create("Kept");
  // The persistent scene is told as well, after the main one, which puts Kept last in the lists.
  kept.markPersistent();
  kept.addComponent<Recorder>(calls, "Kept");
  calls.take();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send(engine);
    const std::string hook = std::string(".") + c.hook;
    EXPECT_EQ(calls.take(), (Calls{"A" + hook, "Disabled" + hook, "Kept" + hook}));
  }
  EXPECT_TRUE(engine.isQuitting());
  // A second quit must be silent, since the engine is already quitting.
  engine.quit();
  EXPECT_EQ(calls.take(), Calls{}) << "quit is told once";
}

// Hostile hooks ----------------------------------------------------------------------------------

Recorder::Action throwing(const char* message) {
  // The lambda keeps the pointer, not a copy of the text, so message must outlive the hook; the
  // callers pass string literals.
  return [message](Recorder&) { throw std::runtime_error(message); };
}

TEST_F(LifecycleTest, ReactivatingFromOnDisableTakesEffectOnceTheDeactivationEnds) {
  Recorder& parent = recorded("P");
  recorded("C", parent.sceneObject());
  // The request comes in the middle of the deactivation walk, before C has been told. Acting on it
  // there would enable objects that are not yet disabled.
  parent.on("onDisable", once([](Recorder& self) { self.sceneObject().setActive(true); }));
  tick();
  calls.take();

  parent.sceneObject().setActive(false);
  EXPECT_TRUE(parent.sceneObject().activeSelf());
  // C.onDisable comes before P.onEnable: the walk that was under way finishes first, and then the
  // hierarchy is switched on again in full. The hook's request was the later one, so the object
  // ends up active.
  EXPECT_EQ(calls.take(), (Calls{"P.onDisable", "C.onDisable", "P.onEnable", "C.onEnable"}));
  // A normal frame without a second start shows that both components are back in the walks exactly
  // once.
  tick();
  EXPECT_EQ(calls.take(), (Calls{"P.fixedUpdate", "C.fixedUpdate", "P.update", "C.update", "P.lateUpdate",
                                 "C.lateUpdate"}));
}

TEST_F(LifecycleTest, AnObjectThatKeepsFlippingItselfIsStoppedWithALoggedError) {
  Recorder& flipper = recorded("F");
  // These two hooks undo each other, so the object would flip without end if nothing stopped it.
  // They are attached after creation, so the first onEnable does not set them off.
  flipper.on("onDisable", [](Recorder& self) { self.sceneObject().setActive(true); });
  flipper.on("onEnable", [](Recorder& self) { self.sceneObject().setActive(false); });
  platform::LogCapture log;
  flipper.sceneObject().setActive(false);
  EXPECT_TRUE(log.contains("keeps changing its activity from its own hooks"));
  // The test leaves open in which state the flipping stops. For a root both flags must agree,
  // otherwise its components would be out of step with it.
  EXPECT_EQ(flipper.sceneObject().activeSelf(), flipper.sceneObject().activeInHierarchy());
}

TEST_F(LifecycleTest, AThrowingOnDestroyDoesNotKeepTheFramesOtherDestructionsPending) {
  Recorder& first = recorded("A", {{"onDestroy", throwing("A failed")}});
  Recorder& second = recorded("B");
  const Ref<SceneObject> a(first.sceneObject());
  const Ref<SceneObject> b(second.sceneObject());
  tick();
  calls.take();
  Object::destroy(*a);
  Object::destroy(*b);
  // The exception does reach the caller, but only after B has been torn down as well.
  EXPECT_THROW(tick(), std::runtime_error);
  // A.onDestroy is listed although it threw, because a Recorder logs the call before it runs the
  // action.
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"A.onDisable", "A.onDestroy", "B.onDisable", "B.onDestroy"}));
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(mainScene.rootCount(), 0);
  // The error is reported once; a further frame finds nothing pending and nothing to throw again.
  EXPECT_NO_THROW(tick());
}

TEST_F(LifecycleTest, AThrowingHookInsideDestroyImmediateStillDestroysTheWholeHierarchy) {
  struct Case {
    const char* name;
    const char* hook;
  };
  // The hook may fail in either pass over the hierarchy, and in both cases the remaining calls
  // must still be made.
  const Case cases[] = {{"onDisable", "onDisable"}, {"onDestroy", "onDestroy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder& parent = recorded("P", {{c.hook, throwing("hook failed")}});
    recorded("C", parent.sceneObject());
    const Ref<SceneObject> object(parent.sceneObject());
    calls.take();
    EXPECT_THROW(Object::destroyImmediate(*object), std::runtime_error);
    // C, which comes after the failing parent, still gets both calls, and P.onDestroy runs even
    // when P.onDisable threw.
    EXPECT_EQ(calls.take(), (Calls{"P.onDisable", "C.onDisable", "P.onDestroy", "C.onDestroy"}));
    EXPECT_FALSE(object);
    EXPECT_EQ(mainScene.rootCount(), 0);
    // A frame without calls shows that neither component is still registered for updates.
    tick();
    EXPECT_EQ(calls.take(), Calls{});
  }
}

// What would join a hierarchy while it is destroyed is refused: nothing wakes only to be freed
// without its onDisable and onDestroy, and nothing dead stays among the roots.
TEST_F(LifecycleTest, NothingJoinsOrLeavesAHierarchyBeingDestroyed) {
  struct Case {
    const char* name;
    std::function<void(CoreTest&, Recorder& dying, SceneObject& bystander)> inOnDestroy;
    const char* message;
  };
  // Two cases try to add something new, one moves an outsider in, and one tries to get out. Each
  // must be refused with the logged message in its entry.
  const Case cases[] = {
      {"a component added to the dying object",
       [](CoreTest& test, Recorder& dying, SceneObject&) {
         // addComponent returns a reference and so has no null to give; a refusal yields a
         // component that already counts as destroyed, which a Ref reports as false.
         auto& late = dying.sceneObject().addComponent<Recorder>(test.calls, "Late");
         EXPECT_FALSE(Ref<Recorder>(late));
       },
       "takes no new components"},
      {"a child made under the dying object",
       [](CoreTest& test, Recorder& dying, SceneObject&) {
         SceneObject& late = SceneObject::create("Late", dying.transform());
         // The refused child can still be used: adding to it is harmless and wakes nothing.
         late.addComponent<Recorder>(test.calls, "Late");
         EXPECT_FALSE(Ref<SceneObject>(late));
       },
       "which is destroyed or being destroyed"},
      {"an object moved under the dying object",
       [](CoreTest&, Recorder& dying, SceneObject& bystander) { bystander.transform().setParent(&dying.transform()); },
       "cannot move"},
      {"the dying object leaving for the root",
       [](CoreTest&, Recorder& dying, SceneObject&) { dying.transform().setParent(nullptr); },
       "cannot move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bystander is a separate root, so it has to come through in every case, even when a hook
    // tries to draw it in.
    SceneObject& bystander = recorded("Bystander").sceneObject();
    Recorder& top = recorded("Top");
    Recorder& dying = recorded("Dying", top.sceneObject());
    dying.on("onDestroy", [&](Recorder& self) { c.inOnDestroy(*this, self, bystander); });
    const Ref<SceneObject> keep(bystander);
    calls.take();
    platform::LogCapture log;
    // The destroy starts at Top, so Dying's hook runs inside the destruction of a larger hierarchy
    // and not just of its own object.
    Object::destroyImmediate(top.sceneObject());
    EXPECT_TRUE(log.contains(c.message));
    // Neither Late nor Bystander appears: nothing was woken by the refused calls, and nothing
    // outside Top was torn down.
    EXPECT_EQ(calls.takeLifecycle(), (Calls{"Top.onDisable", "Dying.onDisable", "Top.onDestroy", "Dying.onDestroy"}));
    ASSERT_TRUE(keep);
    EXPECT_TRUE(bystander.transform().parent() == nullptr);
    for (SceneObject* root : mainScene.rootObjects()) EXPECT_TRUE(root->isAlive()) << root->name();
    tick();
    Object::destroyImmediate(bystander);
    calls.take();
  }
}

// A new root is refused; a child that a hook moves up to the root is destroyed in its turn.
TEST_F(LifecycleTest, AnUnloadLeavesNoObjectWithoutItsTeardown) {
  platform::Scene& level = engine.createScene("Level");
  SceneObject& doomed = SceneObject::create("Doomed", level);
  SceneObject& other = SceneObject::create("Other", level);
  SceneObject& mover = SceneObject::create("Mover", other.transform());
  mover.addComponent<Recorder>(calls, "Mover");
  // Doomed is the first root, so its onDestroy runs while Other and Mover still stand and the
  // unload has more to do.
  doomed.addComponent<Recorder>(calls, "Doomed").on("onDestroy", [&](Recorder&) {
    SceneObject::create("Late", level).addComponent<Recorder>(calls, "Late");
    // Takes Mover out from under Other during the unload. It becomes a new root of the same scene,
    // which a fixed list of the roots made beforehand would miss.
    mover.transform().setParent(nullptr);
  });
  calls.take();
  platform::LogCapture log;
  engine.unloadScene(level);
  EXPECT_TRUE(log.contains("which is being unloaded"));
  // Mover gets its full teardown as a root of its own, and Late has no entry because its creation
  // was refused. Other carries no Recorder and goes silently.
  EXPECT_EQ(calls.take(), (Calls{"Doomed.onDisable", "Doomed.onDestroy", "Mover.onDisable", "Mover.onDestroy"}));
  tick();
}

TEST_F(LifecycleTest, AHookMayUnloadTheSceneOfTheObjectBeingDestroyed) {
  platform::Scene& level = engine.createScene("Level");
  SceneObject& doomed = SceneObject::create("Doomed", level);
  SceneObject::create("Child", doomed.transform()).addComponent<Recorder>(calls, "Child");
  // The unload covers the scene whose object is being destroyed at that moment, so Doomed and
  // Child are reached by both operations.
  doomed.addComponent<Recorder>(calls, "Doomed").on("onDestroy", [&](Recorder&) { engine.unloadScene(level); });
  SceneObject::create("Other", level).addComponent<Recorder>(calls, "Other");
  const Ref<SceneObject> handle(doomed);
  calls.take();
  Object::destroyImmediate(doomed);
  EXPECT_FALSE(handle);
  // The two onDisable calls come first. Doomed.onDestroy then starts the unload, which tears down
  // Other completely before control returns to the destruction under way and Child gets its
  // onDestroy. No call appears twice.
  EXPECT_EQ(calls.take(), (Calls{"Doomed.onDisable", "Child.onDisable", "Doomed.onDestroy", "Other.onDisable",
                                 "Other.onDestroy", "Child.onDestroy"}));
  // The main scene is the one left; the persistent scene is not counted here.
  EXPECT_EQ(engine.loadedScenes().size(), 1u);
  tick();
}

// Accessors of an object destroyed at once answer as for a detached object, or throw like a null
// Ref; its memory lasts until the frame ends.
TEST_F(LifecycleTest, AnObjectDestroyedAtOnceAnswersAsDetached) {
  for (bool child : {false, true}) {
    SCOPED_TRACE(child ? "a child" : "a root");
    SceneObject& parent = SceneObject::create("Parent");
    // Root and child leave their place in different ways, from the scene's roots or from a parent,
    // but must answer alike afterwards.
    SceneObject& object = child ? SceneObject::create("Gone", parent.transform()) : SceneObject::create("Gone");
    Object::destroyImmediate(object);
    platform::LogCapture log;
    // The reference may still be used because no tick has run since the destroy. With no parent
    // and no place among the roots, the index is -1.
    EXPECT_EQ(object.transform().siblingIndex(), -1);
    EXPECT_THROW(object.scene(), std::logic_error);
    EXPECT_FALSE(object.isPersistent());
    object.markPersistent();
    EXPECT_TRUE(log.contains("is destroyed or being destroyed"));
    // The refused request must not have put the dead object among the persistent roots, where it
    // would outlast its memory.
    EXPECT_EQ(engine.persistentScene().rootCount(), 0);
    object.addComponent<Recorder>(calls, "Late");
    EXPECT_TRUE(log.contains("takes no new components"));
    EXPECT_EQ(calls.take(), Calls{});
    Object::destroyImmediate(parent);
  }
  // Ends the frame, and with it the time in which the references above may be used. The empty list
  // after it shows that the refused components were not registered.
  tick();
  EXPECT_EQ(calls.take(), Calls{});
}

// Creation, walks and destruction take no stack frame per level.
TEST_F(LifecycleTest, AHundredThousandDeepChainIsMadeWalkedAndDestroyed) {
  // Deep enough that one stack frame per level would risk overflowing a usual stack.
  constexpr int kDepth = 100000;
  SceneObject& top = SceneObject::create("Level0");
  platform::Transform* parent = &top.transform();
  // Starts at 1 because Level0 is already there, which makes 100,000 objects in one line.
  for (int i = 1; i < kDepth; ++i) parent = &SceneObject::create("Level", *parent).transform();
  SceneObject& deepest = parent->sceneObject();
  // The single Recorder sits at the far end, so its calls prove that the walks get to the bottom.
  deepest.addComponent<Recorder>(calls, "Deepest");
  tick();
  EXPECT_EQ(calls.take(), (Calls{"Deepest.awake", "Deepest.onEnable", "Deepest.start", "Deepest.fixedUpdate",
                                 "Deepest.update", "Deepest.lateUpdate"}));
  EXPECT_EQ(top.getComponentInChildren<Recorder>(), deepest.getComponent<Recorder>());
  EXPECT_EQ(deepest.transform().root().sceneObject().name(), "Level0");
  // The world position depends on all the ancestors, so this goes up the whole chain, as root()
  // does above.
  EXPECT_FLOAT_EQ(deepest.transform().position().x, 0.0f);
  top.setActive(false);
  EXPECT_FALSE(deepest.activeInHierarchy());
  top.setActive(true);
  Object::destroy(top);
  tick();
  // The switch off gives onDisable, the switch on gives onEnable, and the destroy gives the last
  // two.
  EXPECT_EQ(calls.takeLifecycle(), (Calls{"Deepest.onDisable", "Deepest.onEnable", "Deepest.onDisable",
                                          "Deepest.onDestroy"}));
  EXPECT_EQ(mainScene.rootCount(), 0);
}

}  // namespace
}  // namespace core_test
