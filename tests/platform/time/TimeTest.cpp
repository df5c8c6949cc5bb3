/*
 * Checks how one frame's real duration turns into game time, fixed steps and clock readings. A
 * manual clock makes the durations exact, and a probe component records what the static `Time`
 * accessors return inside its hooks. Within a frame the fixed steps run first and `update` follows
 * once, with time that does not fill a step carried into the next frame. The clock and settings
 * are reached through the current engine, so an engine has to exist before a probe is created or a
 * setting is changed.
 */
#include "platform/time/Time.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

using platform::Time;

/// Counts fixed steps per frame and notes what the Time accessors read inside each hook.
class TimeProbe : public platform::Component {
 public:
  // One entry per `update`: the number of fixed steps that ran since the previous one.
  std::vector<int> stepsPerFrame;
  std::vector<std::string> readings;

 protected:
  void fixedUpdate() override {
    ++steps_;
    readings.push_back("fixed dt " + ms(Time::deltaTime()) + " t " + ms(Time::time()));
  }
  void update() override {
    stepsPerFrame.push_back(steps_);
    // The frame's fixed steps are over by now, so the count starts again for the next frame.
    steps_ = 0;
    readings.push_back("update dt " + ms(Time::deltaTime()) + " unscaled " + ms(Time::unscaledDeltaTime()) + " t " +
                       ms(Time::time()) + " frame " + std::to_string(Time::frameCount()));
  }

 private:
  /// Whole milliseconds, so the readings compare exactly.
  static std::string ms(float seconds) { return std::to_string(static_cast<int>(seconds * 1000.0f + 0.5f)); }
  int steps_ = 0;
};

class TimeTest : public EngineFixture {
 protected:
  // Initialized after the base fixture is constructed, so an engine is there to receive the
  // object.
  TimeProbe& probe = platform::SceneObject::create("Probe").addComponent<TimeProbe>();
};

TEST(TimeStepTest, FixedStepsFollowScaledTimeAndCarryTheRemainder) {
  struct Case {
    const char* name;
    float timeScale;
    std::vector<double> frames;
    std::vector<int> expectedSteps;
  };
  // Traced for the first row with 20 ms steps: 50 ms gives two steps and leaves 10 ms, then 10 +
  // 50 = 60 ms gives three. In the last row 5 s is cut to 333 ms, which holds 16 whole steps.
  const Case cases[] = {
      {"two steps, then the carried 10 ms makes three", 1.0f, {0.05, 0.05}, {2, 3}},
      {"one step per 20 ms frame", 1.0f, {0.02, 0.02, 0.02}, {1, 1, 1}},
      {"rounding of short frames adds up", 1.0f, {1.0 / 150, 1.0 / 150, 1.0 / 150}, {0, 0, 1}},
      {"60 frames per second", 1.0f, {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60}, {0, 1, 1, 1}},
      {"time scale 0 stops them", 0.0f, {0.05, 0.05}, {0, 0}},
      {"time scale 2 doubles them", 2.0f, {0.02}, {2}},
      {"a 5 s hitch counts as a third of a second", 1.0f, {5.0}, {16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per case, so no leftover time or time scale reaches the next row.
    platform::Engine engine(platform::EngineOptions{}, std::make_unique<platform::ManualClock>());
    engine.createScene("Main");
    TimeProbe& probe = platform::SceneObject::create("Probe").addComponent<TimeProbe>();
    Time::setTimeScale(c.timeScale);
    for (double frame : c.frames) engine.advance(frame);
    EXPECT_EQ(probe.stepsPerFrame, c.expectedSteps);
  }
}

TEST_F(TimeTest, InsideAFixedStepDeltaTimeIsTheFixedStep) {
  Time::setTimeScale(0.5f);
  step(0.1);
  step(0.1);
  // At half speed each 100 ms frame is 50 ms of game time. The first frame steps to 20 and 40 and
  // carries 10 ms, so the second fits three steps, up to 100. Inside a step `time()` is the step's
  // own time, and `update` sees the frame's.
  EXPECT_EQ(probe.readings, (std::vector<std::string>{
                                "fixed dt 20 t 20",
                                "fixed dt 20 t 40",
                                "update dt 50 unscaled 100 t 50 frame 1",
                                "fixed dt 20 t 60",
                                "fixed dt 20 t 80",
                                "fixed dt 20 t 100",
                                "update dt 50 unscaled 100 t 100 frame 2",
                            }));
  EXPECT_FLOAT_EQ(Time::fixedTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
}

TEST_F(TimeTest, AHitchIsClampedInGameTimeButNotInRealTime) {
  // Only game time is cut to a third of a second, so one long pause cannot make the game leap
  // ahead.
  step(5.0);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 5.0f);
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(TimeTest, RealTimeRunsOnUnderTimeScaleZero) {
  Time::setTimeScale(0.0f);
  step(0.25);
  step(0.25);
  EXPECT_FLOAT_EQ(Time::time(), 0.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.5f);
  EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(TimeTest, TheFixedStepLengthCanChange) {
  // As a double, 0.05f is about 0.0500000007, so two steps come to slightly more than the 0.1 s
  // frame. Two are expected all the same.
  Time::setFixedDeltaTime(0.05f);
  step(0.1);
  EXPECT_EQ(probe.stepsPerFrame, std::vector<int>{2});
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.05f);
}

TEST_F(TimeTest, BadSettingsAreRefusedAndLogged) {
  struct Case {
    const char* name;
    void (*apply)();
    const char* message;
  };
  const Case cases[] = {
      {"negative time scale", [] { Time::setTimeScale(-1.0f); }, "The time scale cannot be negative"},
      {"zero fixed step", [] { Time::setFixedDeltaTime(0.0f); }, "The fixed step must be positive"},
      {"negative fixed step", [] { Time::setFixedDeltaTime(-0.02f); }, "The fixed step must be positive"},
      {"infinite time scale", [] { Time::setTimeScale(INFINITY); }, "The time scale must be finite"},
      {"NaN time scale", [] { Time::setTimeScale(NAN); }, "The time scale cannot be negative"},
      {"NaN fixed step", [] { Time::setFixedDeltaTime(NAN); }, "The fixed step must be a finite number of seconds"},
      {"infinite fixed step", [] { Time::setFixedDeltaTime(INFINITY); }, "The fixed step must be a finite number"},
      {"a fixed step too short to finish a frame", [] { Time::setFixedDeltaTime(1e-9f); },
       "The fixed step must be a finite number of seconds, at least 0.0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture per case, so `last()` belongs to the setting just tried.
    platform::LogCapture log;
    c.apply();
    EXPECT_TRUE(log.contains(c.message));
    EXPECT_EQ(log.last().level, platform::LogLevel::Error);
    // A refused value leaves the earlier setting in place and is not clamped to the nearest valid
    // one. The cases share one engine, so a value that got through would also upset the rows after
    // it.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // The frames after it run as before: one step per 20 ms.
    step(0.02);
    step(0.02);
    EXPECT_EQ(probe.stepsPerFrame.back(), 1);
  }
}

TEST_F(TimeTest, AHugeTimeScaleRunsABoundedNumberOfFixedStepsAndCarriesNoBurst) {
  platform::LogCapture log;
  Time::setTimeScale(1e30f);
  step(0.02);
  // The frame asks for about 1e30 steps and gets 1000.
  EXPECT_EQ(probe.stepsPerFrame, std::vector<int>{1000});
  EXPECT_TRUE(log.contains("more than 1000 fixed steps"));
  Time::setTimeScale(1.0f);
  step(0.02);
  // The steps beyond the limit are discarded. Had they been carried over, this frame would run
  // another 1000 instead of one.
  EXPECT_EQ(probe.stepsPerFrame.back(), 1);
}

TEST(TimeStepTest, AnEngineRefusesAFixedStepThatCannotFinishAFrame) {
  platform::LogCapture log;
  platform::EngineOptions options;
  // This value arrives through the engine's options instead of the setter. It is refused in the
  // same way, and the engine still starts, with the 0.02 s step.
  options.fixedDeltaTime = 1e-12;
  platform::Engine engine(options, std::make_unique<platform::ManualClock>());
  EXPECT_TRUE(log.contains("The fixed step must be a finite number of seconds"));
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeTest, WallClockComesFromTheEnginesClock) {
  // The cast to a reference throws if the fixture's engine uses another kind of clock.
  auto& clock = dynamic_cast<platform::ManualClock&>(engine.clock());
  clock.setWallClock(1000.0);
  step(2.0);
  // Wall time takes the full 2 s of the step, 1000 + 2, although game time would be cut to a third
  // of a second.
  EXPECT_DOUBLE_EQ(Time::wallClock(), 1002.0);
}

}  // namespace
