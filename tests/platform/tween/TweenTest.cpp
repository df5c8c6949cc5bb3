/*
 * Runs tweens inside a real Engine on a manual clock and checks the values they write and the
 * callbacks they fire, frame by frame. A test creates tweens through the static Tween functions,
 * moves time with step() or steps(), then reads value_, a component or a Journal. The Tween
 * functions are given no engine, yet their tweens show up in engine_.tweens(), so an Engine has to
 * exist before they are called. Tests that need an engine of their own lifetime or seed use plain
 * TEST and build one locally.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecord.h"

namespace platform {
namespace {

/// What happened, in order; shared so that it outlives whatever reported into it.
using Journal = std::shared_ptr<std::vector<std::string>>;

Journal makeJournal() { return std::make_shared<std::vector<std::string>>(); }

/// A component with a tweenable value that writes every change into a journal.
class Probe : public Component {
 public:
  explicit Probe(Journal journal) : journal_(std::move(journal)) {}
  float value() const { return value_; }
  void setValue(float value) {
    value_ = value;
    journal_->push_back("set");
  }

 private:
  Journal journal_;
  float value_ = 0.0f;
};

/// Colour and alpha the way the UI toolkit's widgets expose them.
class Tinted : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }

 private:
  Color color_ = Color::white();
};

// Has an alpha but no colour, while Tinted has a colour but no separate alpha, so together they
// exercise both ways in which Tween::alpha reaches a component.
class Faded : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float alpha) { alpha_ = alpha; }

 private:
  float alpha_ = 1.0f;
};

// Each test gets a new fixture object and so a new engine. Time moves only when a test advances
// it, which makes the value after every frame predictable.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : engine_(EngineOptions{}, std::make_unique<ManualClock>()) { engine_.createScene("Main"); }

  /// One frame; a quarter second keeps the values exact in binary.
  void step(double seconds = 0.25) { engine_.advance(seconds); }
  void steps(int count, double seconds = 0.25) {
    for (int i = 0; i < count; ++i) step(seconds);
  }

  /// A tween of `value_`.
  TweenHandle tweenValue(float end, float duration) {
    // Both lambdas work on the fixture's own field, so a test can change value_ between frames and
    // see whether the tween notices.
    return Tween::to([this] { return value_; }, [this](float v) { value_ = v; }, end, duration);
  }

  /// Records the callbacks of `handle` into `journal`.
  static void record(TweenHandle& handle, const Journal& journal) {
    // The lambdas copy the shared pointer, so the journal stays valid for as long as a tween still
    // holds one of them. A tween that finishes by itself reports its kill too.
    handle.onStepComplete([journal] { journal->push_back("step"); })
        .onComplete([journal] { journal->push_back("complete"); })
        .onKill([journal] { journal->push_back("kill"); });
  }

  Engine engine_;
  float value_ = 0.0f;
};

using Calls = std::vector<std::string>;

// Timing -------------------------------------------------------------------------------------------

TEST_F(TweenTest, StartsAtTheNextUpdateNotInTheCallThatMadeIt) {
  TweenHandle handle = tweenValue(8.0f, 1.0f).setEase(Ease::Linear);
  EXPECT_EQ(value_, 0.0f);
  EXPECT_EQ(handle.elapsed(), 0.0f);
  step();
  // A quarter of the way from 0 to 8.
  EXPECT_FLOAT_EQ(value_, 2.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheNextUpdateOnItsEndValue) {
  Journal journal = makeJournal();
  TweenHandle handle = tweenValue(3.0f, 0.0f);
  record(handle, journal);
  EXPECT_EQ(value_, 0.0f);
  EXPECT_TRUE(journal->empty());
  step();
  EXPECT_EQ(value_, 3.0f);
  // This order is fixed: the end of the play, then completion, then the kill that retires the
  // tween. Later tests compare against the same sequence.
  EXPECT_EQ(*journal, (Calls{"step", "complete", "kill"}));
  EXPECT_FALSE(handle.isActive());
}

TEST_F(TweenTest, EaseShapesTheProgress) {
  struct Case {
    const char* name;
    std::function<void(TweenHandle&)> configure;
    float atHalf;
  };
  // atHalf is the eased progress at 0.5: OutQuad gives 1 - 0.5^2 = 0.75 and the custom curve 0.5^4
  // = 0.0625. In the last row the later setEase must replace the custom curve, which would
  // otherwise hold the value at 0.
  const Case cases[] = {
      {"default is OutQuad", [](TweenHandle&) {}, 0.75f},
      {"Linear", [](TweenHandle& h) { h.setEase(Ease::Linear); }, 0.5f},
      {"InOutCubic", [](TweenHandle& h) { h.setEase(Ease::InOutCubic); }, 0.5f},
      {"InCubic", [](TweenHandle& h) { h.setEase(Ease::InCubic); }, 0.125f},
      {"custom curve", [](TweenHandle& h) { h.setEase([](float t) { return t * t * t * t; }); }, 0.0625f},
      {"named ease after a custom one",
       [](TweenHandle& h) { h.setEase([](float) { return 0.0f; }).setEase(Ease::Linear); }, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value_ = 0.0f;
    TweenHandle handle = tweenValue(1.0f, 1.0f);
    c.configure(handle);
    steps(2);
    EXPECT_NEAR(value_, c.atHalf, 1e-6f);
    // Finishing the tween here also keeps it from writing to value_ during the next case.
    steps(2);
    EXPECT_EQ(value_, 1.0f);
  }
}

TEST_F(TweenTest, OvershootingEaseStillEndsExactlyOnTheEndValue) {
  value_ = 0.1f;
  tweenValue(0.7f, 1.0f).setEase(Ease::OutBack);
  steps(3);
  // At 0.75 OutBack is about 1.064, so the value is about 0.1 + 0.6 * 1.064 = 0.738.
  EXPECT_GT(value_, 0.7f);  // past the end before settling
  step();
  // Exact on purpose: start plus difference may round to a neighbour of 0.7, so the end value
  // itself has to arrive.
  EXPECT_EQ(value_, 0.7f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
  TweenHandle handle = tweenValue(10.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
  step();
  EXPECT_EQ(value_, 0.0f);
  value_ = 6.0f;  // changed during the delay: the tween starts from here
  step();
  // This frame uses up the delay with nothing left over, so the tween reads 6 as its start and
  // stands at progress 0.
  EXPECT_EQ(value_, 6.0f);
  step();
  // A quarter of the way from 6 to 10. The elapsed time below leaves out the half second of delay.
  EXPECT_FLOAT_EQ(value_, 7.0f);
  EXPECT_FLOAT_EQ(handle.elapsed(), 0.25f);
  steps(3);
  EXPECT_EQ(value_, 10.0f);
}

TEST_F(TweenTest, TheFrameThatEndsTheDelayAlsoPlaysItsRemainder) {
  tweenValue(8.0f, 1.0f).setEase(Ease::Linear).setDelay(0.125f);
  step();
  // Of the 0.25 s frame, 0.125 s goes to the delay and 0.125 s to the play, giving 8 * 0.125 = 1.
  // Dropping the remainder would make delayed tweens run late by part of a frame.
  EXPECT_FLOAT_EQ(value_, 1.0f);
}

TEST_F(TweenTest, FromToIgnoresTheCurrentValue) {
  value_ = 100.0f;
  // The getter may be null here because the start value is given; Tween::to has to have one.
  // Nothing is written until the first update, so value_ keeps its 100 up to then.
  Tween::fromTo(
      nullptr, [this](float v) { value_ = v; }, 2.0f, 4.0f, 1.0f)
      .setEase(Ease::Linear);
  EXPECT_EQ(value_, 100.0f);
  steps(2);
  EXPECT_FLOAT_EQ(value_, 3.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
  // With a scale of 0 the scaled frame time is zero while the unscaled one is still 0.25 s, so
  // only the tween and the call marked as unscaled make progress. The last argument of delayedCall
  // marks it.
  Time::setTimeScale(0.0f);
  float scaled = 0.0f;
  Tween::to([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
  TweenHandle unscaled = tweenValue(1.0f, 0.5f).setUnscaled();
  bool called = false;
  Tween::delayedCall(
      0.25f, [&] { called = true; }, true);
  steps(2);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(value_, 1.0f);
  EXPECT_FALSE(unscaled.isActive());
  EXPECT_TRUE(called);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScale) {
  Time::setTimeScale(0.5f);
  tweenValue(8.0f, 1.0f).setEase(Ease::Linear);
  step();
  // Half speed turns the 0.25 s frame into 0.125 s of play, an eighth of the way to 8.
  EXPECT_FLOAT_EQ(value_, 1.0f);
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
  TweenHandle handle = tweenValue(8.0f, 1.0f).setEase(Ease::Linear);
  step();
  handle.pause();
  EXPECT_TRUE(handle.isActive());
  EXPECT_FALSE(handle.isPlaying());
  // Long enough to finish the tween if the pause did not hold. A paused tween stays active and
  // keeps its position, so play() goes on from 2 and not from the start.
  steps(4);
  EXPECT_FLOAT_EQ(value_, 2.0f);
  handle.play();
  EXPECT_TRUE(handle.isPlaying());
  step();
  EXPECT_FLOAT_EQ(value_, 4.0f);
}

// Loops --------------------------------------------------------------------------------------------

TEST_F(TweenTest, YoyoGoesThereAndBackWithAStepAtEachEnd) {
  Journal journal = makeJournal();
  TweenHandle handle = tweenValue(8.0f, 1.0f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
  record(handle, journal);
  // Four frames lead up to 8 and the next three come back down. The eighth, which ends the tween,
  // is checked separately so that the journal can be compared before and after it.
  const float expected[] = {2, 4, 6, 8, 6, 4, 2};
  for (float value : expected) {
    step();
    EXPECT_FLOAT_EQ(value_, value);
  }
  EXPECT_EQ(*journal, (Calls{"step"}));
  EXPECT_EQ(handle.completedLoops(), 1);
  step();
  EXPECT_EQ(value_, 0.0f);  // an even number of yoyo plays ends where it began
  EXPECT_EQ(*journal, (Calls{"step", "step", "complete", "kill"}));
}

TEST_F(TweenTest, YoyoBackwardLegMirrorsTheEase) {
  tweenValue(1.0f, 1.0f).setEase(Ease::OutQuad).setLoops(2, LoopType::Yoyo);
  // The way back replays the curve in reverse: frame 5 is OutQuad at 0.75, which is 0.9375. Easing
  // afresh from 1 down to 0 would give 1 - 0.4375 = 0.5625 there.
  const float expected[] = {0.4375f, 0.75f, 0.9375f, 1.0f, 0.9375f, 0.75f, 0.4375f, 0.0f};
  for (float value : expected) {
    step();
    EXPECT_FLOAT_EQ(value_, value);
  }
}

TEST_F(TweenTest, RestartJumpsBackToTheStartValue) {
  Journal journal = makeJournal();
  TweenHandle handle = tweenValue(8.0f, 1.0f).setEase(Ease::Linear).setLoops(3, LoopType::Restart);
  record(handle, journal);
  // A frame that lands on the end of a play shows the start of the next one.
  const float expected[] = {2, 4, 6, 0, 2, 4, 6, 0, 2, 4, 6};
  for (float value : expected) {
    step();
    EXPECT_FLOAT_EQ(value_, value);
  }
  EXPECT_EQ(*journal, (Calls{"step", "step"}));
  step();
  // The last play has no successor whose start could take over, so its end value remains.
  EXPECT_EQ(value_, 8.0f);
  EXPECT_EQ(*journal, (Calls{"step", "step", "step", "complete", "kill"}));
}

TEST_F(TweenTest, LongFramesCrossSeveralPlays) {
  Journal journal = makeJournal();
  TweenHandle handle = tweenValue(8.0f, 0.1f).setEase(Ease::Linear).setLoops(-1);
  record(handle, journal);
  // 0.25 s holds two whole plays of 0.1 s and half of a third, hence two step entries and a value
  // near 8 * 0.5 = 4.
  step(0.25);
  EXPECT_EQ(journal->size(), 2u);
  EXPECT_NEAR(value_, 4.0f, 1e-4f);
}

TEST_F(TweenTest, PlaysShorterThanTheFloatPrecisionOfAFrameEndAtABoundedRate) {
  // Below float precision, taking a play off the position no longer changes it.
  struct Case {
    const char* name;
    float duration;
    int loops;
    LoopType type;
  };
  const Case cases[] = {
      {"endless restart", 1e-9f, -1, LoopType::Restart},
      {"endless yoyo", 1e-9f, -1, LoopType::Yoyo},
      {"denormal", 1e-40f, -1, LoopType::Restart},
      {"a billion plays", 1e-9f, 1000000000, LoopType::Restart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value_ = 0.0f;
    int plays = 0;
    TweenHandle handle = tweenValue(8.0f, c.duration).setEase(Ease::Linear).setLoops(c.loops, c.type);
    handle.onStepComplete([&plays] { ++plays; });
    // A frame of 0.25 s would owe about 250 million plays of 1e-9 s. Each update stops at
    // kMaxPlaysPerUpdate, so two frames report exactly twice that number and the tween stays
    // active.
    step(0.25);
    step(0.25);
    EXPECT_EQ(plays, 2 * TweenRecord::kMaxPlaysPerUpdate);
    EXPECT_TRUE(handle.isActive());
    // Whatever time is left after the cap must not push the value outside the range of one play.
    EXPECT_GE(value_, 0.0f);
    EXPECT_LE(value_, 8.0f);
    // The callback refers to the local counter of this iteration, and an endless tween would also
    // keep writing to value_ in the next case.
    handle.kill();
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Journal journal = makeJournal();
  TweenHandle handle = tweenValue(1.0f, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
  record(handle, journal);
  // Ten seconds in plays of half a second make 20 steps, with no completion and no kill among
  // them.
  steps(40);
  EXPECT_TRUE(handle.isActive());
  EXPECT_EQ(journal->size(), 20u);
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "step"), 20);
  EXPECT_EQ(handle.completedLoops(), 20);
}

// Kill ---------------------------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float delay;
    bool complete;
    float expectedValue;
    Calls expectedCalls;
  };
  // One frame brings an undelayed tween to 2, where a plain kill leaves it. Completing jumps to
  // where the last play would end: 0 after two yoyo plays, 8 after three, and 8 for an endless
  // tween, which has no last play. The jump reports complete and kill but no step. A plain kill
  // during the delay leaves the value untouched.
  const Case cases[] = {
      {"kill", 1, LoopType::Restart, 0.0f, false, 2.0f, {"kill"}},
      {"kill with complete", 1, LoopType::Restart, 0.0f, true, 8.0f, {"complete", "kill"}},
      {"even yoyo plays end at the start", 2, LoopType::Yoyo, 0.0f, true, 0.0f, {"complete", "kill"}},
      {"odd yoyo plays end at the end", 3, LoopType::Yoyo, 0.0f, true, 8.0f, {"complete", "kill"}},
      {"endless completes on the end", -1, LoopType::Yoyo, 0.0f, true, 8.0f, {"complete", "kill"}},
      {"complete during the delay", 1, LoopType::Restart, 5.0f, true, 8.0f, {"complete", "kill"}},
      {"kill during the delay", 1, LoopType::Restart, 5.0f, false, 0.0f, {"kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value_ = 0.0f;
    Journal journal = makeJournal();
    TweenHandle handle =
        tweenValue(8.0f, 1.0f).setEase(Ease::Linear).setLoops(c.loops, c.type).setDelay(c.delay);
    record(handle, journal);
    step();
    handle.kill(c.complete);
    EXPECT_FLOAT_EQ(value_, c.expectedValue);
    EXPECT_EQ(*journal, c.expectedCalls);
    EXPECT_FALSE(handle.isActive());

    // Ended for good: neither a second kill nor frames call anything.
    const float frozen = value_;
    handle.kill(true);
    steps(8);
    EXPECT_EQ(value_, frozen);
    EXPECT_EQ(*journal, c.expectedCalls);
  }
}

TEST_F(TweenTest, AHandleOutlivesItsTweenAndIsInert) {
  TweenHandle handle = tweenValue(1.0f, 0.25f);
  // The tween lasts one frame, so it has ended by itself before the handle is used again.
  step();
  ASSERT_FALSE(handle.isActive());
  bool called = false;
  // Each setter still returns a usable handle, so a chain on an ended tween works but has no
  // effect.
  handle.setLoops(-1).setDelay(1.0f).onComplete([&] { called = true; }).play();
  handle.complete();
  steps(4);
  EXPECT_FALSE(called);
  EXPECT_FALSE(handle.isPlaying());
  // The query functions fall back to zero once the tween is gone, although it did finish a play.
  EXPECT_EQ(handle.completedLoops(), 0);
  EXPECT_EQ(handle.elapsed(), 0.0f);

  TweenHandle none;
  none.kill(true);
  EXPECT_FALSE(none.isActive());
  EXPECT_EQ(none.elapsed(), 0.0f);
  EXPECT_TRUE(none == TweenHandle());
  // An ended handle keeps its identity: it differs from an empty one and equals its own copy.
  EXPECT_FALSE(none == handle);
  EXPECT_TRUE(handle == TweenHandle(handle));
}

TEST_F(TweenTest, KillFromItsOwnCallbackStopsTheLoop) {
  Journal journal = makeJournal();
  TweenHandle handle = tweenValue(8.0f, 0.25f).setEase(Ease::Linear).setLoops(-1);
  handle.onStepComplete([&handle, journal] {
    journal->push_back("step");
    handle.kill();
  });
  handle.onKill([journal] { journal->push_back("kill"); });
  step(0.3);  // would cross more than one play
  EXPECT_EQ(*journal, (Calls{"step", "kill"}));
  // The kill leaves the value at the end of the first play. Had the loop gone on, the remaining
  // 0.05 s would have shown 8 * 0.2 = 1.6.
  EXPECT_EQ(value_, 8.0f);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
  SceneObject& a = SceneObject::create("A");
  SceneObject& b = SceneObject::create("B");
  TweenHandle moveA = Tween::moveLocal(a.transform(), {4, 0, 0}, 1.0f).setEase(Ease::Linear);
  TweenHandle scaleA = Tween::scale(a.transform(), 3.0f, 1.0f).setEase(Ease::Linear);
  TweenHandle moveB = Tween::moveLocal(b.transform(), {4, 0, 0}, 1.0f).setEase(Ease::Linear);
  step();
  EXPECT_TRUE(Tween::isTweening(a.transform()));
  // Tweens are found by the object they act on, whatever property they change, and the result is
  // the number ended.
  EXPECT_EQ(Tween::kill(a.transform()), 2);
  EXPECT_FALSE(Tween::isTweening(a.transform()));
  EXPECT_FALSE(moveA.isActive());
  EXPECT_FALSE(scaleA.isActive());
  step();
  // The killed move stays at its first quarter, 1, while the other one goes on to 2.
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(b.transform().localPosition().x, 2.0f);

  EXPECT_EQ(Tween::kill(b.transform(), true), 1);
  EXPECT_EQ(b.transform().localPosition(), Vector3(4, 0, 0));
  EXPECT_EQ(Tween::kill(b.transform()), 0);
}

TEST_F(TweenTest, KillByOwnerAndKillAll) {
  Journal journal = makeJournal();
  SceneObject& holder = SceneObject::create("Holder");
  Probe& probe = holder.addComponent<Probe>(journal);
  bool fired = false;
  // A delayed call acts on no object, so setOwner is what lets Tween::kill(probe) find it.
  Tween::delayedCall(1.0f, [&] { fired = true; }).setOwner(&probe);
  tweenValue(1.0f, 1.0f);
  EXPECT_EQ(engine_.tweens().activeCount(), 2);
  EXPECT_EQ(Tween::kill(probe, true), 1);  // completing a timer calls it now
  EXPECT_TRUE(fired);
  // Only the tween without an owner is left, and completing it writes its end value.
  EXPECT_EQ(Tween::killAll(true), 1);
  EXPECT_EQ(value_, 1.0f);
  EXPECT_EQ(engine_.tweens().activeCount(), 0);
}

// Owners -------------------------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedOwnerEndsTheTweenWithoutCallingAnything) {
  Journal journal = makeJournal();
  SceneObject& holder = SceneObject::create("Holder");
  Probe* probe = &holder.addComponent<Probe>(journal);
  // The lambdas hold a raw pointer to the component, so the owner is what keeps them from being
  // called after it has been destroyed.
  TweenHandle handle =
      Tween::to([probe] { return probe->value(); }, [probe](float v) { probe->setValue(v); }, 1.0f, 1.0f)
          .setOwner(probe);
  handle.onComplete([journal] { journal->push_back("complete"); })
      .onKill([journal] { journal->push_back("kill"); })
      .onStepComplete([journal] { journal->push_back("step"); });
  step();
  ASSERT_EQ(*journal, (Calls{"set"}));

  Object::destroy(*probe);
  step();  // destroyed at the end of this frame
  // Taken after the frame that destroys the component, because the tween may still write during
  // that frame. From here on the journal must not grow.
  const Calls beforeGone = *journal;
  steps(8);
  handle.kill(true);
  // Only the component was destroyed; its scene object is still there and can be asked about.
  EXPECT_EQ(Tween::kill(holder), 0);
  EXPECT_EQ(*journal, beforeGone);
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "complete"), 0);
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "kill"), 0);
  EXPECT_FALSE(handle.isActive());
  EXPECT_EQ(engine_.tweens().activeCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTransformTweens) {
  SceneObject& shaken = SceneObject::create("Shaken");
  bool called = false;
  // No setOwner here: transform tweens are tied to the transform they move, so destroying the
  // scene object ends them.
  TweenHandle shake = Tween::shakePosition(shaken.transform(), 1.0f, 1.0f).onKill([&] { called = true; });
  TweenHandle move = Tween::move(shaken.transform(), {1, 1, 1}, 1.0f).onComplete([&] { called = true; });
  step();
  Object::destroy(shaken);
  // Two seconds, twice the length of the tweens, so a completion or kill callback would have shown
  // up by now.
  steps(8);
  EXPECT_FALSE(called);
  EXPECT_FALSE(shake.isActive());
  EXPECT_FALSE(move.isActive());
}

TEST_F(TweenTest, AnOwnerThatIsAlreadyGoneMeansTheTweenNeverRuns) {
  bool called = false;
  // A null owner is not the same as none: a tween that never calls setOwner runs, while this one
  // ends at once.
  TweenHandle handle = tweenValue(1.0f, 0.0f).setOwner(nullptr).onComplete([&] { called = true; });
  EXPECT_FALSE(handle.isActive());
  step();
  EXPECT_EQ(value_, 0.0f);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, TweensRunOnInactiveObjects) {
  SceneObject& hidden = SceneObject::create("Hidden");
  hidden.setActive(false);
  Tween::moveLocal(hidden.transform(), {0, 4, 0}, 1.0f).setEase(Ease::Linear);
  // Two quarter frames bring y halfway to 4 although the object is inactive.
  steps(2);
  EXPECT_FLOAT_EQ(hidden.transform().localPosition().y, 2.0f);
}

TEST(TweenShutdownTest, EngineShutdownCallsNoTweenCallback) {
  Journal journal = makeJournal();
  {
    // Local to the block so that it is destroyed while both tweens are still running. The journal
    // lives outside and can be read afterwards.
    Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
    engine.createScene("Main");
    Probe* probe = &SceneObject::create("Holder").addComponent<Probe>(journal);
    Tween::to([probe] { return probe->value(); }, [probe](float v) { probe->setValue(v); }, 1.0f, 10.0f)
        .setOwner(probe)
        .onKill([journal] { journal->push_back("kill"); });
    Tween::delayedCall(5.0f, [journal] { journal->push_back("call"); }).onKill([journal] {
      journal->push_back("kill");
    });
    engine.advance(0.25);
  }
  // The single entry comes from the one frame played; neither onKill ran during shutdown.
  EXPECT_EQ(*journal, (Calls{"set"}));
}

// Delayed calls ------------------------------------------------------------------------------------

TEST_F(TweenTest, DelayedCallOfZeroWaitsForTheNextUpdate) {
  int calls = 0;
  Tween::delayedCall(0.0f, [&] { ++calls; });
  // A negative delay counts as zero: it neither fires in the call itself nor is dropped.
  Tween::delayedCall(-3.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  step();
  EXPECT_EQ(calls, 2);
  step();
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, DelayedCallWaitsItsDelayInGameTime) {
  int calls = 0;
  TweenHandle handle = Tween::delayedCall(0.5f, [&] { ++calls; });
  step();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(handle.isActive());
  step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(handle.isActive());
}

TEST_F(TweenTest, KilledDelayedCallNeverCalls) {
  int calls = 0;
  TweenHandle handle = Tween::delayedCall(0.5f, [&] { ++calls; });
  step();
  handle.kill();
  steps(4);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, LoopingDelayedCallRepeats) {
  int calls = 0;
  Tween::delayedCall(0.5f, [&] { ++calls; }).setLoops(3);
  // Three calls half a second apart take six frames. The other four leave time for a fourth, which
  // must not come.
  steps(10);
  EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, WorkMadeByCallbacksWaitsForTheNextUpdate) {
  Calls order;
  Tween::delayedCall(0.0f, [&] {
    order.push_back("first");
    // Work added during an update waits for the next one, even with no delay. Otherwise a callback
    // that schedules itself again at zero delay would keep a single update from ending.
    Tween::delayedCall(0.0f, [&] { order.push_back("made by first"); });
  });
  Tween::delayedCall(0.0f, [&] { order.push_back("second"); });
  step();
  EXPECT_EQ(order, (Calls{"first", "second"}));
  step();
  EXPECT_EQ(order, (Calls{"first", "second", "made by first"}));
}

TEST_F(TweenTest, TweenKilledByAnEarlierCallbackIsNotAdvancedAgain) {
  // Declared first so that the callback can refer to it and filled in afterwards, which makes the
  // delayed call the older of the two and so the first to run.
  TweenHandle later;
  Tween::delayedCall(0.0f, [&] { later.kill(); });
  later = tweenValue(8.0f, 1.0f).setEase(Ease::Linear);
  step();
  // The tween was due in the same update and would have shown 2, so the kill must count for tweens
  // the walk has not reached yet.
  EXPECT_EQ(value_, 0.0f);
}

TEST_F(TweenTest, TweensAdvanceInCreationOrder) {
  Calls order;
  for (const char* name : {"a", "b", "c"}) {
    // The setter ignores its value and logs the name, so the first write of each tween shows the
    // order. name is captured by value because it changes with each pass.
    Tween::to([] { return 0.0f; }, [&order, name](float) { order.push_back(name); }, 1.0f, 1.0f);
  }
  step();
  EXPECT_EQ(order, (Calls{"a", "b", "c"}));
}

TEST_F(TweenTest, AnUpdateCalledFromACallbackLeavesTheOuterWalkWhole) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  // The outer update completes a, whose callback starts an inner update that ends b and moves c to
  // 0.25. The outer walk then resumes over a list that changed under it and moves c to 0.5. The
  // inner update must not complete a again, or the callback would call update without end.
  Tween::fromTo(nullptr, [&a](float v) { a = v; }, 0.0f, 1.0f, 0.25f).onComplete([this] {
    engine_.tweens().update(0.25f, 0.25f);  // ends b too, while this update still walks the list
  });
  Tween::fromTo(nullptr, [&b](float v) { b = v; }, 0.0f, 1.0f, 0.25f);
  Tween::fromTo(nullptr, [&c](float v) { c = v; }, 0.0f, 1.0f, 1.0f).setEase(Ease::Linear);
  step();
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FLOAT_EQ(c, 0.5f) << "advanced by the inner update and then by the outer one";
  EXPECT_EQ(engine_.tweens().activeCount(), 1);
}

// Helpers ------------------------------------------------------------------------------------------

TEST_F(TweenTest, TransformHelpersReachTheirEnds) {
  SceneObject& parent = SceneObject::create("Parent");
  parent.transform().setPosition({10, 0, 0});
  SceneObject& child = SceneObject::create("Child", parent.transform());
  Transform& t = child.transform();
  // Under the parent at x = 10 this puts the child at world x = 11, where the move starts. Halfway
  // to 20 is 15.5.
  t.setLocalPosition({1, 2, 3});

  Tween::move(t, {20, 0, 0}, 1.0f).setEase(Ease::Linear);
  Tween::scale(t, Vector3(2, 3, 4), 1.0f).setEase(Ease::Linear);
  Tween::rotateLocal(t, {0, 90, 0}, 1.0f).setEase(Ease::Linear);
  steps(2);
  EXPECT_NEAR(t.position().x, 15.5f, 1e-4f);  // world position, from 11 to 20
  // The y scale goes from 1 to 3, so it is 2 at the midpoint.
  EXPECT_NEAR(t.localScale().y, 2.0f, 1e-5f);
  EXPECT_NEAR(t.localEulerAngles().y, 45.0f, 1e-3f);
  steps(2);
  EXPECT_NEAR(t.position().x, 20.0f, 1e-5f);
  EXPECT_EQ(t.localScale(), Vector3(2, 3, 4));
  // Rotations are compared by the angle between them, since different Euler angles can describe
  // the same rotation.
  EXPECT_NEAR(Quaternion::angle(t.localRotation(), Quaternion::euler(0, 90, 0)), 0.0f, 1e-2f);
}

TEST_F(TweenTest, OneAxisTweenLeavesTheOthersFree) {
  SceneObject& menu = SceneObject::create("Menu");
  Transform& t = menu.transform();
  t.setLocalPosition({5, 1, 0});
  Tween::moveLocalX(t, 0.0f, 1.0f).setEase(Ease::Linear);
  Tween::moveLocalY(t, 3.0f, 1.0f).setEase(Ease::Linear);
  step();
  // Changes z while both tweens run. Each tween may replace only its own axis in the current
  // position; writing back a whole vector remembered from the start would undo this z and the
  // other tween's progress.
  t.setLocalPosition({t.localPosition().x, t.localPosition().y, 7.0f});
  steps(3);
  EXPECT_EQ(t.localPosition(), Vector3(0, 3, 7));
}

TEST_F(TweenTest, ColourAndAlphaOfAnyComponent) {
  SceneObject& widget = SceneObject::create("Widget");
  Tinted& tinted = widget.addComponent<Tinted>();
  Faded& faded = widget.addComponent<Faded>();
  tinted.setColor({1, 1, 1, 1});
  Tween::alpha(tinted, 0.0f, 1.0f).setEase(Ease::Linear);
  Tween::alpha(faded, 0.5f, 1.0f).setEase(Ease::Linear);
  steps(2);
  // Passes the current alpha through, so only red, green and blue change. The alpha tween must
  // keep these new values when it writes the colour again.
  tinted.setColor({0.25f, 0.5f, 0.75f, tinted.color().a});  // another writer of the colour channels
  steps(2);
  EXPECT_EQ(tinted.color(), Color(0.25f, 0.5f, 0.75f, 0.0f));
  EXPECT_EQ(faded.alpha(), 0.5f);

  Tween::color(tinted, Color::red(), 0.5f);
  steps(2);
  EXPECT_EQ(tinted.color(), Color::red());
  // The fade has finished, so no tween of this component is left to count.
  EXPECT_EQ(Tween::kill(faded), 0);
}

TEST_F(TweenTest, BadInputIsReportedAndGivesAnInertHandle) {
  LogCapture log;
  // Each of the three calls lacks a function it cannot work without. It logs one error and returns
  // a handle that behaves like that of an ended tween, so callers can go on chaining.
  TweenHandle noSetter = Tween::to([] { return 0.0f; }, nullptr, 1.0f, 1.0f);
  TweenHandle noGetter = Tween::to(
      std::function<Vector3()>(), [](Vector3) {}, Vector3(), 1.0f);
  TweenHandle noCall = Tween::delayedCall(1.0f, nullptr);
  EXPECT_FALSE(noSetter.isActive());
  EXPECT_FALSE(noGetter.isActive());
  EXPECT_FALSE(noCall.isActive());
  EXPECT_EQ(log.count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.contains("needs a setter"));
  EXPECT_TRUE(log.contains("needs a getter"));
  EXPECT_TRUE(log.contains("a delayed call needs a function"));
  step();
  // Nothing was registered for the rejected calls, even after an update.
  EXPECT_EQ(engine_.tweens().activeCount(), 0);
}

TEST_F(TweenTest, NegativeDurationPlaysAsInstant) {
  // Treated like a duration of zero: the end value arrives at the next update.
  tweenValue(5.0f, -1.0f);
  step();
  EXPECT_EQ(value_, 5.0f);
}

// Shakes -------------------------------------------------------------------------------------------

TEST_F(TweenTest, ShakeStaysWithinStrengthAndComesBackToRest) {
  SceneObject& camera = SceneObject::create("Camera");
  Transform& t = camera.transform();
  const Vector3 rest(1, 2, 3);
  const Vector3 strength(2, 1, 0.5f);
  t.setLocalPosition(rest);
  TweenHandle shake = Tween::shakePosition(t, 1.5f, strength, 50, 90.0f, true);
  bool moved = false;
  // 1.5 s at 60 frames a second is 90 frames, so the loop stops one short and the shake is still
  // running for each comparison.
  for (int i = 0; i < 89; ++i) {
    step(1.0 / 60.0);
    const Vector3 offset = t.localPosition() - rest;
    EXPECT_LE(std::fabs(offset.x), strength.x + 1e-5f) << "frame " << i;
    EXPECT_LE(std::fabs(offset.y), strength.y + 1e-5f) << "frame " << i;
    EXPECT_LE(std::fabs(offset.z), strength.z + 1e-5f) << "frame " << i;
    moved = moved || offset.magnitude() > 0.1f;
  }
  // Without this the bounds above would also hold for a shake that never moved.
  EXPECT_TRUE(moved);
  EXPECT_TRUE(shake.isActive());
  // Two frames and not one, because ninety roundings of 1/60 may add up to slightly less than 1.5
  // s.
  steps(2, 1.0 / 60.0);
  EXPECT_FALSE(shake.isActive());
  EXPECT_EQ(t.localPosition(), rest);
}

TEST_F(TweenTest, KilledShakeStaysOrReturns) {
  SceneObject& camera = SceneObject::create("Camera");
  Transform& t = camera.transform();
  TweenHandle stays = Tween::shakePosition(t, 1.0f, 1.0f, 10, 90.0f, false);
  steps(1, 0.12);
  stays.kill();
  EXPECT_NE(t.localPosition(), Vector3::zero());

  t.setLocalPosition({5, 5, 5});
  // The second shake takes the position just set as its rest, so completing it must lead back
  // there and not to the origin.
  TweenHandle returns = Tween::shakePosition(t, 1.0f, 1.0f, 10, 90.0f, false);
  steps(1, 0.12);
  returns.kill(true);
  EXPECT_EQ(t.localPosition(), Vector3(5, 5, 5));
}

TEST_F(TweenTest, ShakeRotationComesBackToItsRotation) {
  SceneObject& model = SceneObject::create("Model");
  Transform& t = model.transform();
  t.setLocalEulerAngles({0, 30, 0});
  const Quaternion rest = t.localRotation();
  Tween::shakeRotation(t, 0.5f, 20.0f);
  step();
  // The shake is applied around the rotation the model already had, and the first of its two
  // frames must visibly turn it away.
  EXPECT_GT(Quaternion::angle(t.localRotation(), rest), 0.1f);
  step();
  // One frame more than the half second needs, to see that the rotation stays at rest.
  step();
  EXPECT_LT(Quaternion::angle(t.localRotation(), rest), 1e-3f);
}

/// The local positions of a shake, frame by frame, in a fresh engine seeded with `seed`.
std::vector<Vector3> shakeRun(std::uint64_t seed) {
  EngineOptions options;
  options.randomSeed = seed;
  // A new engine for each run, so no random numbers drawn earlier can shift the sequence.
  Engine engine(options, std::make_unique<ManualClock>());
  engine.createScene("Main");
  SceneObject& camera = SceneObject::create("Camera");
  Tween::shakePosition(camera.transform(), 0.5f, 2.0f, 50, 90.0f, true);
  std::vector<Vector3> path;
  // Thirty frames cover the full half second of the shake.
  for (int i = 0; i < 30; ++i) {
    engine.advance(1.0 / 60.0);
    path.push_back(camera.transform().localPosition());
  }
  return path;
}

TEST(TweenShakeTest, SameSeedGivesTheSameShake) {
  const std::vector<Vector3> first = shakeRun(7);
  // Compared exactly, frame by frame: equal seeds must repeat the path to the last bit. The other
  // seed below shows that the option really reaches the shake.
  EXPECT_EQ(shakeRun(7), first);
  EXPECT_NE(shakeRun(8), first);
}

}  // namespace
}  // namespace platform
