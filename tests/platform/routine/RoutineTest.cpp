/*
 * Checks coroutine routines that a component starts and the engine resumes once per frame, between
 * update and late update. Most tests start a routine on a host, step the engine, then compare the
 * lines taken from the call log, and taking them empties the log for the next check. A FrameWatch
 * inside a routine shows when its coroutine frame is freed, whether the routine ended or was
 * stopped. Timing comes first, then nesting and failures, then the ways in which routines are
 * stopped.
 */
#include "platform/routine/Routine.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/CoreFixture.h"
#include "platform/log/Log.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace core_test {
namespace {

using platform::Component;
using platform::Object;
using platform::Routine;
using platform::RoutineAwaiter;
using platform::RoutineHandle;
using platform::SceneObject;
using platform::Time;

// An empty component is enough, as starting and stopping routines comes with Component itself.
struct Host : Component {};

/// Counts the destruction of the routine frame it lives in.
struct FrameWatch {
  int* destroyed;
  // Runs when the routine's body ends and also when a suspended frame is destroyed, so it counts
  // both ways of ending. A routine that never began has no watch yet and isn't counted.
  ~FrameWatch() { ++*destroyed; }
};

std::string frameText() { return "frame " + std::to_string(Time::frameCount()); }

/// Logs the frame at every resume, forever.
Routine everyFrame(CallLog& calls, std::string name, std::function<RoutineAwaiter()> wait, int* destroyed) {
  const FrameWatch watch{destroyed};
  while (true) {
    calls.add(name + " " + frameText());
    // Calls wait again on every pass, so each turn awaits a fresh awaiter.
    co_await wait();
  }
}

// Shorthand for the common case of waiting for the next frame.
Routine everyFrame(CallLog& calls, std::string name, int* destroyed) {
  return everyFrame(calls, std::move(name), [] { return platform::nextFrame(); }, destroyed);
}

class RoutineTest : public CoreTest {
 protected:
  // Members are set up after the CoreTest base, so the inherited engine is there when the object
  // is created.
  Host& host = SceneObject::create("Host").addComponent<Host>();
  int destroyed = 0;
};

// Timing -----------------------------------------------------------------------------------------

Routine twoSteps(CallLog& calls) {
  calls.add("begin");
  co_await platform::nextFrame();
  calls.add("after the wait");
}

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
  Routine routine = twoSteps(calls);
  // Calling a coroutine only creates it suspended. Its body begins inside startRoutine.
  EXPECT_EQ(calls.take(), Calls{}) << "made, not started";
  const RoutineHandle handle = host.startRoutine(std::move(routine));
  EXPECT_EQ(calls.take(), Calls{"begin"});
  EXPECT_TRUE(engine.routines().isRunning(handle));
  step();
  EXPECT_EQ(calls.take(), Calls{"after the wait"});
  EXPECT_FALSE(engine.routines().isRunning(handle));
  EXPECT_EQ(engine.routines().count(), 0);
}

TEST_F(RoutineTest, ZeroWaitsResumeOnceInEachLaterFrame) {
  struct Case {
    const char* name;
    std::function<RoutineAwaiter()> wait;
  };
  const Case cases[] = {
      {"nextFrame", [] { return platform::nextFrame(); }},
      {"waitForSeconds(0)", [] { return platform::waitForSeconds(0.0f); }},
      {"waitForSecondsRealtime(0)", [] { return platform::waitForSecondsRealtime(0.0f); }},
      {"waitUntil(true)", [] { return platform::waitUntil([] { return true; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one engine, so the frame count runs on and each case measures from its own
    // start.
    const long long first = Time::frameCount();
    const RoutineHandle handle = host.startRoutine(everyFrame(calls, "r", c.wait, &destroyed));
    step();
    step();
    // One line comes from the start itself and one from each step. A wait that is already over
    // still costs a frame, and never more than one.
    EXPECT_EQ(calls.take(), (Calls{"r frame " + std::to_string(first), "r frame " + std::to_string(first + 1),
                                   "r frame " + std::to_string(first + 2)}));
    // Otherwise this endless routine would add its lines to the next case.
    host.stopRoutine(handle);
  }
}

TEST_F(RoutineTest, ResumesAfterUpdateAndBeforeLateUpdateFromTheFrameAfterItsStart) {
  Recorder& recorder = recorded("H");
  // Starting from within update puts the start just ahead of the point where routines resume in
  // that same frame.
  recorder.on("update", once([&](Recorder& self) { self.startRoutine(everyFrame(calls, "routine", &destroyed)); }));
  calls.take();
  tick();
  // "routine frame 1" appears once: it is the run up to the first wait, and the new routine isn't
  // resumed again in the frame that started it.
  EXPECT_EQ(calls.take(), (Calls{"H.start", "H.fixedUpdate", "H.update", "routine frame 1", "H.lateUpdate"}));
  tick();
  EXPECT_EQ(calls.take(), (Calls{"H.fixedUpdate", "H.update", "routine frame 2", "H.lateUpdate"}));
}

Routine waitThenNote(float seconds, bool realtime, double* resumedAt) {
  if (realtime) {
    co_await platform::waitForSecondsRealtime(seconds);
  } else {
    co_await platform::waitForSeconds(seconds);
  }
  *resumedAt = Time::timeAsDouble();
}

TEST_F(RoutineTest, WaitsResumeOnTheFrameThatReachesTheirTime) {
  // At 60 frames per second: 0.1 s is six frames, although 0.1f is a little more than 0.1 and six
  // frame lengths add up to a little less.
  struct Case {
    float seconds;
    bool realtime;
    int expectedFrame;
  };
  // 0.01 s is shorter than one frame of about 0.0167 s, yet it still takes a whole frame.
  const Case cases[] = {
      {0.1f, false, 6}, {0.5f, false, 30}, {1.0f, false, 60}, {0.1f, true, 6}, {1.0f, true, 60}, {0.01f, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + (c.realtime ? " s real time" : " s game time"));
    // A negative value marks a routine that hasn't resumed.
    double resumedAt = -1.0;
    const long long startFrame = Time::frameCount();
    host.startRoutine(waitThenNote(c.seconds, c.realtime, &resumedAt));
    int frames = 0;
    // The cap ends the loop if a wait never finishes. The longest case needs 60 frames.
    while (resumedAt < 0.0 && frames < 100) {
      step(1.0 / 60.0);
      ++frames;
    }
    EXPECT_EQ(frames, c.expectedFrame);
    EXPECT_EQ(Time::frameCount() - startFrame, c.expectedFrame);
  }
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
  struct Case {
    const char* name;
    float timeScale;
    bool realtime;
    int expectedFrame;  // of a quarter second each; 0: not within 8
  };
  const Case cases[] = {
      {"game time, scale 1", 1.0f, false, 4},
      {"game time, scale 0.5", 0.5f, false, 8},
      {"game time, scale 0", 0.0f, false, 0},
      {"real time, scale 0", 0.0f, true, 4},
      {"real time, scale 0.5", 0.5f, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::setTimeScale(c.timeScale);
    double resumedAt = -1.0;
    host.startRoutine(waitThenNote(1.0f, c.realtime, &resumedAt));
    int resumedFrame = 0;
    for (int frame = 1; frame <= 8 && resumedFrame == 0; ++frame) {
      // At scale 0.5 a step adds 0.125 s of game time, so the 1 s wait ends on step 8. At scale 0
      // game time stands still and only the real time wait ends.
      step(0.25);
      if (resumedAt >= 0.0) resumedFrame = frame;
    }
    EXPECT_EQ(resumedFrame, c.expectedFrame);
    // The routine at scale 0 is still waiting and holds a pointer to this pass's resumedAt, so it
    // must end before that variable does.
    host.stopAllRoutines();
  }
}

// Nesting ----------------------------------------------------------------------------------------

Routine noWait(CallLog& calls) {
  calls.add("no wait");
  // With no co_await in the body, this co_return is what makes the function a coroutine.
  co_return;
}

Routine inner(CallLog& calls) {
  calls.add("inner begins");
  co_await platform::nextFrame();
  calls.add("inner ends");
}

Routine outer(CallLog& calls) {
  calls.add("outer begins");
  co_await noWait(calls);
  co_await inner(calls);
  calls.add("outer continues");
  co_await platform::nextFrame();
  calls.add("outer ends");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  host.startRoutine(outer(calls));
  // noWait ends without suspending, so outer goes straight on to inner, all before startRoutine
  // returns.
  EXPECT_EQ(calls.take(), (Calls{"outer begins", "no wait", "inner begins"}));
  step();
  // When inner ends, outer continues in the same frame. Nesting adds no frame of its own.
  EXPECT_EQ(calls.take(), (Calls{"inner ends", "outer continues"}));
  step();
  EXPECT_EQ(calls.take(), Calls{"outer ends"});
  EXPECT_EQ(engine.routines().count(), 0);
}

Routine innermost(CallLog& calls, int* destroyed) {
  const FrameWatch watch{destroyed};
  calls.add("innermost waits");
  co_await platform::nextFrame();
  calls.add("innermost resumed");
}

Routine middle(CallLog& calls, int* destroyed) {
  const FrameWatch watch{destroyed};
  co_await innermost(calls, destroyed);
  calls.add("middle resumed");
}

Routine top(CallLog& calls, int* destroyed) {
  const FrameWatch watch{destroyed};
  co_await middle(calls, destroyed);
  calls.add("top resumed");
}

TEST_F(RoutineTest, StoppingANestedRoutineFreesEveryLevel) {
  const RoutineHandle handle = host.startRoutine(top(calls, &destroyed));
  EXPECT_EQ(calls.take(), Calls{"innermost waits"});
  host.stopRoutine(handle);
  // One watch each in innermost, middle and top. Stopping the outer handle must free the whole
  // chain.
  EXPECT_EQ(destroyed, 3);
  step();
  EXPECT_EQ(calls.take(), Calls{});

  host.startRoutine(top(calls, &destroyed));
  step();
  EXPECT_EQ(calls.take(), (Calls{"innermost waits", "innermost resumed", "middle resumed", "top resumed"}));
  // The second run ends by itself and frees three more frames, 3 + 3 = 6.
  EXPECT_EQ(destroyed, 6);
}

// The message is taken by value so that it lives in the coroutine frame and is still there after
// the wait.
Routine failsLater(std::string message) {
  co_await platform::nextFrame();
  throw std::runtime_error(message);
}

Routine catches(CallLog& calls) {
  try {
    // The exception is thrown again at this co_await, so an ordinary try block around it catches
    // it.
    co_await failsLater("inner failed");
  } catch (const std::runtime_error& error) {
    calls.add(std::string("caught: ") + error.what());
  }
}

Routine failsAtOnce() {
  throw std::runtime_error("failed at once");
  // Never reached, but it makes the function a coroutine, so the throw happens when the routine is
  // started and not when it is called.
  co_return;
}

TEST_F(RoutineTest, FailuresReachTheAwaitingRoutineOrTheCallerOfTheFrame) {
  host.startRoutine(catches(calls));
  step();
  EXPECT_EQ(calls.take(), Calls{"caught: inner failed"});

  host.startRoutine(failsLater("routine failed"));
  try {
    step();
    ADD_FAILURE() << "the routine's exception should leave the frame";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "routine failed");
  }
  EXPECT_EQ(engine.routines().count(), 0);
  // The failed routine has been removed, so its exception isn't reported a second time.
  EXPECT_NO_THROW(step());

  // The body throws before its first wait, while startRoutine is still running, so the exception
  // goes to the caller and no routine is kept.
  EXPECT_THROW(host.startRoutine(failsAtOnce()), std::runtime_error);
  EXPECT_EQ(engine.routines().count(), 0);
}

// Stopping ---------------------------------------------------------------------------------------

TEST_F(RoutineTest, StopRoutineAndStopAllRoutinesEndRoutinesAndFreeTheirFrames) {
  Host& other = SceneObject::create("Other").addComponent<Host>();
  const RoutineHandle a = host.startRoutine(everyFrame(calls, "a", &destroyed));
  host.startRoutine(everyFrame(calls, "b", &destroyed));
  other.startRoutine(everyFrame(calls, "c", &destroyed));
  calls.take();

  host.stopRoutine(a);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(engine.routines().isRunning(a));
  step();
  // Routines of different hosts share one order, that of their start.
  EXPECT_EQ(calls.take(), (Calls{"b frame 1", "c frame 1"}));

  host.stopAllRoutines();
  EXPECT_EQ(destroyed, 2);
  step();
  EXPECT_EQ(calls.take(), Calls{"c frame 2"}) << "another host's routines go on";
  host.stopRoutine(a);  // a stopped handle is ignored
  // An empty handle is accepted and stops nothing.
  host.stopRoutine(RoutineHandle{});
  EXPECT_EQ(engine.routines().count(), 1);
}

/// Logs its first resume, then does `act` and waits forever.
Routine actsOnce(CallLog& calls, std::string name, std::function<void()> act, int* destroyed) {
  const FrameWatch watch{destroyed};
  co_await platform::nextFrame();
  calls.add(name + " " + frameText());
  // Runs while the frame's routines are being resumed, so its stops and starts change the set in
  // the middle of that pass.
  act();
  while (true) co_await platform::nextFrame();
}

TEST_F(RoutineTest, StopsAndStartsFromARoutineInTheMiddleOfAFrameKeepTheOthersInOrder) {
  const RoutineHandle a = host.startRoutine(everyFrame(calls, "a", &destroyed));
  // Declared before b is started so that b's action can refer to it. It gets its value below,
  // before the step in which b acts.
  RoutineHandle c;
  host.startRoutine(actsOnce(calls, "b", [&] {
    host.stopRoutine(a);  // already resumed in this frame
    host.stopRoutine(c);  // not yet
    host.startRoutine(everyFrame(calls, "e", &destroyed));  // runs at once up to its wait
  }, &destroyed));
  c = host.startRoutine(everyFrame(calls, "c", &destroyed));
  host.startRoutine(everyFrame(calls, "d", &destroyed));
  calls.take();

  step();
  // a has had its turn when b stops it, c loses its turn, and e logs during its start inside b. d
  // comes last and must not be skipped because of these changes.
  EXPECT_EQ(calls.take(), (Calls{"a frame 1", "b frame 1", "e frame 1", "d frame 1"}));
  EXPECT_EQ(destroyed, 2);
  // b, d and e are left. b stays silent from now on, as it only waits.
  EXPECT_EQ(engine.routines().count(), 3);
  step();
  EXPECT_EQ(calls.take(), (Calls{"d frame 2", "e frame 2"})) << "in start order, each once";
  EXPECT_FALSE(engine.routines().isRunning(a));
  EXPECT_FALSE(engine.routines().isRunning(c));
}

TEST_F(RoutineTest, AComponentCannotStopAnotherComponentsRoutine) {
  Host& other = SceneObject::create("Other").addComponent<Host>();
  const RoutineHandle theirs = other.startRoutine(everyFrame(calls, "theirs", &destroyed));

  // Stopping through the wrong host does nothing, even with a valid handle.
  host.stopRoutine(theirs);
  EXPECT_TRUE(engine.routines().isRunning(theirs));
  other.stopRoutine(theirs);
  EXPECT_FALSE(engine.routines().isRunning(theirs));
}

TEST_F(RoutineTest, RoutinesEndWithTheirHostsActivityButNotWithItsEnabledFlag) {
  struct Case {
    const char* name;
    std::function<void(Host&)> act;
    // Only disabling the host leaves its routine running. Losing activity, through the object or
    // its parent, or being destroyed ends it.
    bool keepsRunning;
  };
  const Case cases[] = {
      {"host disabled", [](Host& h) { h.setEnabled(false); }, true},
      {"object deactivated", [](Host& h) { h.sceneObject().setActive(false); }, false},
      {"parent deactivated", [](Host& h) { h.transform().parent()->sceneObject().setActive(false); }, false},
      {"host destroyed", [](Host& h) { Object::destroy(h); }, false},
      {"object destroyed", [](Host& h) { Object::destroy(h.sceneObject()); }, false},
      {"object destroyed at once", [](Host& h) { Object::destroyImmediate(h.sceneObject()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = SceneObject::create("Parent");
    Host& child = SceneObject::create("Child", parent.transform()).addComponent<Host>();
    destroyed = 0;
    child.startRoutine(everyFrame(calls, "r", &destroyed));
    step();
    calls.take();

    c.act(child);
    step();
    step();
    if (c.keepsRunning) {
      // One line for each of the two steps after the act.
      EXPECT_EQ(calls.take().size(), 2u);
      EXPECT_EQ(destroyed, 0);
    } else {
      // Not even the first step after the act may resume the routine.
      EXPECT_EQ(calls.take(), Calls{});
      EXPECT_EQ(destroyed, 1) << "the routine's frame is freed";
      EXPECT_EQ(engine.routines().count(), 0);
    }
    parent.setActive(true);
    // Also ends the routine that outlived its disabled host, so that later cases can expect a
    // count of 0.
    Object::destroyImmediate(parent);
  }
}

Routine stopsItsHost(Component& self, CallLog& calls, int* destroyed) {
  const FrameWatch watch{destroyed};
  co_await platform::nextFrame();
  // This stops the calling routine too. Its frame is still executing, so it runs on to the next
  // co_await and is ended there.
  self.stopAllRoutines();
  calls.add("went on to its next wait");
  co_await platform::nextFrame();
  calls.add("resumed after being stopped");
}

Routine destroysItsHost(Component& self, bool immediate, CallLog& calls, int* destroyed) {
  const FrameWatch watch{destroyed};
  co_await platform::nextFrame();
  if (immediate) {
    // self must not be used from here on. The lines below touch only the log and the counter,
    // which belong to the test.
    Object::destroyImmediate(self.sceneObject());
  } else {
    Object::destroy(self.sceneObject());
  }
  calls.add("went on to its next wait");
  co_await platform::nextFrame();
  calls.add("resumed after its host went");
}

TEST_F(RoutineTest, ARoutineMayStopOrDestroyItsOwnHost) {
  struct Case {
    const char* name;
    std::function<Routine(Host&, CallLog&, int*)> make;
  };
  const Case cases[] = {
      {"stops its host's routines", [](Host& h, CallLog& log, int* d) { return stopsItsHost(h, log, d); }},
      {"destroys its host", [](Host& h, CallLog& log, int* d) { return destroysItsHost(h, false, log, d); }},
      {"destroys its host at once", [](Host& h, CallLog& log, int* d) { return destroysItsHost(h, true, log, d); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host& self = SceneObject::create("Self").addComponent<Host>();
    destroyed = 0;
    self.startRoutine(c.make(self, calls, &destroyed));
    // Started second, so its turn would come after the routine that ends them both.
    self.startRoutine(everyFrame(calls, "sibling", &destroyed));
    calls.take();
    step();
    EXPECT_EQ(calls.take(), Calls{"went on to its next wait"}) << "the sibling stops before its turn";
    // Its own frame and the sibling's are both freed within this one step.
    EXPECT_EQ(destroyed, 2);
    step();
    EXPECT_EQ(calls.take(), Calls{});
    EXPECT_EQ(engine.routines().count(), 0);
  }
}

Routine countForever(int* resumes) {
  while (true) {
    ++*resumes;
    // Even a wait of zero seconds suspends, which keeps this loop from spinning forever inside one
    // frame.
    co_await platform::waitForSeconds(0.0f);
  }
}

TEST_F(RoutineTest, AnEndlessZeroWaitLoopAdvancesOncePerFrame) {
  int resumes = 0;
  host.startRoutine(countForever(&resumes));
  engine.runFrames(100);
  // One pass at the start and one in each of the 100 frames.
  EXPECT_EQ(resumes, 101);
}

TEST_F(RoutineTest, AnInactiveHostCannotStartRoutines) {
  host.sceneObject().setActive(false);
  platform::LogCapture log;
  const RoutineHandle handle = host.startRoutine(twoSteps(calls));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(log.contains("Routine couldn't be started because the object 'Host' is inactive"));
  EXPECT_EQ(log.last().level, platform::LogLevel::Error);
  EXPECT_EQ(engine.routines().count(), 0);
  host.sceneObject().setActive(true);
  step();
  // The refused routine never logged "begin", and making the host active again doesn't start it
  // later.
  EXPECT_EQ(calls.take(), Calls{});
}

Routine resumesAfter(CallLog& calls, std::function<bool()> condition) {
  // The condition is moved along into the wait, since it is asked again in later frames.
  co_await platform::waitUntil(std::move(condition));
  calls.add("resumed");
}

// The condition acts, then answers true: a routine that were not ended would resume.
TEST_F(RoutineTest, AConditionThatEndsItsOwnRoutineEndsItQuietly) {
  struct Case {
    const char* name;
    std::function<void(Host&, RoutineHandle)> act;
  };
  const Case cases[] = {
      {"deactivates the host", [](Host& h, RoutineHandle) { h.sceneObject().setActive(false); }},
      {"stops the routine", [](Host& h, RoutineHandle handle) { h.stopRoutine(handle); }},
      {"stops all the host's routines", [](Host& h, RoutineHandle) { h.stopAllRoutines(); }},
      {"destroys the host's object at once", [](Host& h, RoutineHandle) { Object::destroyImmediate(h.sceneObject()); }},
      {"destroys the host at once", [](Host& h, RoutineHandle) { Object::destroyImmediate(h); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host& owner = SceneObject::create("Owner").addComponent<Host>();
    // The condition needs the handle that startRoutine has yet to return. Both share this one,
    // which is filled in before the first question, as conditions are first asked in a later
    // frame.
    auto handle = std::make_shared<RoutineHandle>();
    *handle = owner.startRoutine(resumesAfter(calls, [&c, &owner, handle] {
      c.act(owner, *handle);
      return true;
    }));
    // Without a routine that really started, the empty log below would prove nothing.
    ASSERT_TRUE(*handle);
    step();
    step();
    EXPECT_EQ(calls.take(), Calls{});
    EXPECT_FALSE(engine.routines().isRunning(*handle));
  }
  EXPECT_EQ(engine.routines().count(), 0);
}

TEST_F(RoutineTest, AConditionThatThrowsEndsItsRoutine) {
  int asked = 0;
  // The return type is spelled out because the body only throws, and it would otherwise be deduced
  // as void.
  const RoutineHandle handle = host.startRoutine(resumesAfter(calls, [&asked]() -> bool {
    ++asked;
    throw std::runtime_error("condition failed");
  }));
  EXPECT_THROW(step(), std::runtime_error);
  EXPECT_FALSE(engine.routines().isRunning(handle));
  EXPECT_NO_THROW(step());
  // The second step doesn't ask again, so the routine ended with the first throw.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(calls.take(), Calls{});
}

}  // namespace
}  // namespace core_test
