/*
 * Drives the scene transition agent through covering, loading progress and uncovering, and checks
 * the cover image, the loading widgets, the log and the completion callbacks after each stage. The
 * fixture covers through the agent, then sends progress through the shared dispatcher the way a
 * scene manager would, so a test sees both the bar and the payload the handlers leave behind. Real
 * progress and fake progress feed the same bar: events arrive during a call, while the fake ratio
 * grows as frames are stepped. Tests with a duration or a wait freeze scaled time first, so only
 * real time can finish them. The transition base class, the default transition and the fake
 * loading steps are also tested directly.
 */
#include "framework/scenes/TransitionAgent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/core/Dispatcher.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/scenes/DefaultTransition.h"
#include "framework/scenes/FakeLoading.h"
#include "framework/scenes/SceneEvents.h"
#include "framework/scenes/SceneTransition.h"
#include "framework/scenes/SceneWorld.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace scene_flow_test {
namespace {

using platform::LogCapture;

/// A transition that covers at once and shows no loading bar.
class CutTransition : public Orvel::SceneTransition {
 public:
  // The four zeros are the in and out durations, then the waits after in and after out, so nothing
  // delays completion.
  CutTransition() : SceneTransition(0.0f, 0.0f, 0.0f, 0.0f) {}
  void onTransitionIn(platform::Image& image, Action done) override {
    image.setColor(platform::Color::black());
    // Calling back before returning is what lets coverWith report true without a frame being
    // stepped.
    done();
  }
  void onTransitionOut(platform::Image& image, Action done) override {
    image.setColor(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    done();
  }
  bool showLoadingBar() const override { return false; }
};

class TransitionAgentTest : public SceneWorld {
 protected:
  void SetUp() override {
    startMain();
    // Events need a sender; an object separate from the agent shows that the agent hears
    // broadcasts that are not its own.
    sender = &platform::SceneObject::create("Sender");
  }

  /// Covers with `transition`; returns whether the completion was reported during the call.
  bool coverWith(std::shared_ptr<Orvel::ISceneTransition> transition) {
    // Cleared first, so a completion from an earlier cover cannot pass for this one. The callback
    // writes to the fixture, not to a local, so a timed transition can still set the flag frames
    // later, after this function has returned false.
    covered = false;
    screen.agent->transitionIn(std::move(transition), [this] { covered = true; });
    return covered;
  }

  /// What the scene manager broadcasts, from an object of its own; returns the payload as the
  /// handlers left it.
  float broadcast(float value) {
    Orvel::Event<float> e(Orvel::SceneEvents::SceneLoadingProgress, value);
    // The event is handed over as an object the handlers can change, so its data has to be read
    // back after the dispatch and not taken from the argument.
    Orvel::Dispatcher::instance()->dispatch(sender, e, false);
    return e.data;
  }

  platform::SceneObject* sender = nullptr;
  bool covered = false;
};

TEST_F(TransitionAgentTest, TheCreationStepHidesTheCoverAndEveryLoadingWidget) {
  EXPECT_FALSE(screen.cover->enabled());
  EXPECT_FALSE(screen.bar->enabled());
  EXPECT_FALSE(screen.background->enabled());
  EXPECT_FALSE(screen.text->enabled());
  EXPECT_TRUE(screen.agent->sceneObject().isPersistent());
}

TEST_F(TransitionAgentTest, ADefaultTransitionCoversAtOnceWithTheBarAtZero) {
  // A non-zero fill beforehand proves that covering resets the bar, and not merely that it started
  // out empty.
  screen.bar->setFillAmount(0.7f);
  EXPECT_TRUE(coverWith(Orvel::DefaultTransition::defaultTransition()));
  EXPECT_TRUE(screen.cover->enabled());
  EXPECT_FLOAT_EQ(screen.cover->color().a, 1.0f);
  EXPECT_FLOAT_EQ(screen.bar->fillAmount(), 0.0f);
  EXPECT_TRUE(screen.bar->enabled());
  EXPECT_TRUE(screen.background->enabled());
  EXPECT_TRUE(screen.text->enabled());
  EXPECT_TRUE(screen.agent->showLoadingBar());

  bool uncovered = false;
  // A second transition object does the uncovering: the agent takes what it is given for each
  // direction and does not need the one it covered with.
  screen.agent->transitionOut(Orvel::DefaultTransition::defaultTransition(), [&] { uncovered = true; });
  EXPECT_TRUE(uncovered);
  EXPECT_FALSE(screen.cover->enabled());
  EXPECT_FLOAT_EQ(screen.cover->color().a, 0.0f);
  EXPECT_FALSE(screen.bar->enabled());
  EXPECT_FALSE(screen.text->enabled());
}

TEST_F(TransitionAgentTest, RealProgressMovesTheBarOnlyAheadOfTheFakeOneAndSnapsToFullFromOneHalf) {
  LogCapture log;
  coverWith(Orvel::DefaultTransition::defaultTransition());

  EXPECT_FLOAT_EQ(broadcast(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(screen.bar->fillAmount(), 0.0f);
  // 0.3 is ahead of the fake ratio of 0, so both the bar and the fake ratio jump to it. Later fake
  // steps continue from 0.3 and not from zero.
  EXPECT_FLOAT_EQ(broadcast(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(screen.bar->fillAmount(), 0.3f);
  EXPECT_FLOAT_EQ(screen.agent->fakeLoading().currentRatio(), 0.3f);

  step();  // one fake step: 0.1 to 0.15 below one half
  // The step size is only known as a range, so the ratio is read once and reused: from 0.3 it
  // lands between 0.4 and 0.45. A real 0.35 is then behind it and must leave the bar alone.
  const float fake = screen.agent->fakeLoading().currentRatio();
  EXPECT_GE(fake, 0.4f - 1e-6f);
  EXPECT_LE(fake, 0.45f + 1e-6f);
  EXPECT_FLOAT_EQ(broadcast(0.35f), 0.35f);
  EXPECT_FLOAT_EQ(screen.bar->fillAmount(), fake) << "a real progress behind the fake one is ignored";

  EXPECT_FLOAT_EQ(broadcast(0.9f), 1.0f) << "later handlers read 1";
  EXPECT_FLOAT_EQ(screen.bar->fillAmount(), 1.0f);
  EXPECT_EQ(log.countOf("[TransitionAgent::onSceneLoadingProgress] e.data: 0.3"), 1u);
  // The log holds 0.9, the value as received, although the payload has been rewritten to 1 by the
  // time the dispatch returns.
  EXPECT_EQ(log.countOf("[TransitionAgent::onSceneLoadingProgress] e.data: 0.9"), 1u);
}

TEST_F(TransitionAgentTest, ATransitionWithoutLoadingBarIgnoresProgress) {
  LogCapture log;
  EXPECT_TRUE(coverWith(std::make_shared<CutTransition>()));
  EXPECT_TRUE(screen.cover->enabled());
  EXPECT_FALSE(screen.bar->enabled());
  EXPECT_FALSE(screen.text->enabled());

  // The payload stays 0.9, where a transition with a bar would have raised it to 1. The ten frames
  // give the fake progress a chance to run, and it must stay at 0.
  EXPECT_FLOAT_EQ(broadcast(0.9f), 0.9f);
  step(10);
  EXPECT_FALSE(log.contains("[TransitionAgent::onSceneLoadingProgress]"));
  EXPECT_FLOAT_EQ(screen.agent->fakeLoading().currentRatio(), 0.0f);
}

TEST_F(TransitionAgentTest, TheFakeProgressNeverFillsTheBarPastFull) {
  coverWith(Orvel::DefaultTransition::defaultTransition());
  float previous = 0.0f;
  // 600 frames leave ample room: from one half to full, even the smallest step of 0.01 needs about
  // 50 advances, and the pauses past 80 percent last at most 50 ms each.
  for (int frame = 0; frame < 600; ++frame) {
    step();
    EXPECT_GE(screen.bar->fillAmount(), previous);
    previous = screen.bar->fillAmount();
  }
  EXPECT_FLOAT_EQ(screen.bar->fillAmount(), 1.0f);
  // The ratio itself runs past 1; the bar is what stays limited. Code reading the ratio must not
  // assume it ends at 1.
  EXPECT_GT(screen.agent->fakeLoading().currentRatio(), 1.0f);
}

TEST_F(TransitionAgentTest, ThePauseAfterCoveringIsRealTime) {
  // With scaled time standing still, a wait counted in scaled time would never end.
  platform::Time::setTimeScale(0.0f);
  auto transition = Orvel::DefaultTransition::defaultTransition();
  transition->setWaitForSecAfterTransitionIn(0.25f);

  bool completed = false;
  screen.agent->transitionIn(transition, [&] { completed = true; });
  EXPECT_FALSE(completed);
  // Fourteen frames must fall short of the 0.25 s and sixteen must exceed it, which pins the end
  // of the wait to within two frames.
  step(14);
  EXPECT_FALSE(completed);
  step(2);
  EXPECT_TRUE(completed);
}

TEST_F(TransitionAgentTest, TheAgentListensWhileEnabledOnly) {
  Orvel::Dispatcher& bus = *Orvel::Dispatcher::instance();
  EXPECT_EQ(bus.listenerKeyCount(Orvel::SceneEvents::SceneLoadingProgress), 1);
  screen.agent->setEnabled(false);
  EXPECT_EQ(bus.listenerKeyCount(Orvel::SceneEvents::SceneLoadingProgress), 0);
  // The count returning to 1 shows that enabling again adds one listener and does not pile up a
  // second.
  screen.agent->setEnabled(true);
  EXPECT_EQ(bus.listenerKeyCount(Orvel::SceneEvents::SceneLoadingProgress), 1);

  engine.quit();
  EXPECT_EQ(Orvel::TransitionAgent::instance(), screen.agent) << "its quit step keeps the instance";
}

TEST_F(TransitionAgentTest, WithoutACoverImageTheTransitionIsLoggedAndCompletes) {
  LogCapture log;
  screen.agent->setTransitionImage(nullptr);
  // Completion still arrives during the call, so a caller waiting for the cover is not left
  // hanging when there is no image to draw on.
  EXPECT_TRUE(coverWith(Orvel::DefaultTransition::defaultTransition()));
  EXPECT_TRUE(log.contains("[TransitionAgent::transitionIn] No transition image"));
}

// Transitions --------------------------------------------------------------------------------------

TEST(SceneTransitionTest, TheBaseOperationsMustBeOverridden) {
  // Overrides nothing and can still be created, so a forgotten override shows up as an exception
  // at the call and not as a compile error. Four different values would expose swapped constructor
  // arguments.
  class Bare : public Orvel::SceneTransition {
   public:
    Bare() : SceneTransition(1.0f, 2.0f, 3.0f, 4.0f) {}
  };
  Bare bare;
  EXPECT_FLOAT_EQ(bare.transitionInDuration(), 1.0f);
  EXPECT_FLOAT_EQ(bare.transitionOutDuration(), 2.0f);
  EXPECT_FLOAT_EQ(bare.waitForSecAfterTransitionIn(), 3.0f);
  EXPECT_FLOAT_EQ(bare.waitForSecAfterTransitionOut(), 4.0f);

  // This test has no fixture, so it brings up its own engine and scene before creating the object
  // that carries the image.
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  engine.createScene("Main");
  auto& image = platform::SceneObject::create("Cover").addComponent<platform::Image>();
  // Turns the exception into its text. A call that does not throw yields "no error" and fails the
  // comparison; other exception types are not caught here.
  const auto messageOf = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const Orvel::ConfigurationError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(messageOf([&] { bare.onTransitionIn(image, {}); }),
            "[SceneTransition::onTransitionIn] This method must be overrided by the subclass.");
  EXPECT_EQ(messageOf([&] { bare.onTransitionOut(image, {}); }),
            "[SceneTransition::onTransitionOut] This method must be overrided by the subclass.");
  EXPECT_EQ(messageOf([&] { (void)bare.showLoadingBar(); }),
            "[SceneTransition::showLoadingBar] This method must be overrided by the subclass.");
}

TEST(DefaultTransitionTest, EveryReadIsANewTransitionWithoutDurations) {
  const auto first = Orvel::DefaultTransition::defaultTransition();
  const auto second = Orvel::DefaultTransition::defaultTransition();
  // Separate objects matter because callers change durations and waits on what they get; a shared
  // one would carry those changes into later transitions.
  EXPECT_NE(first, second);
  EXPECT_FLOAT_EQ(first->transitionInDuration(), 0.0f);
  EXPECT_FLOAT_EQ(first->transitionOutDuration(), 0.0f);
  EXPECT_FLOAT_EQ(first->waitForSecAfterTransitionIn(), 0.0f);
  EXPECT_FLOAT_EQ(first->waitForSecAfterTransitionOut(), 0.0f);
  EXPECT_TRUE(first->showLoadingBar());
}

TEST_F(TransitionAgentTest, ADefaultTransitionWithADurationFadesInRealTime) {
  platform::Time::setTimeScale(0.0f);
  auto transition = Orvel::DefaultTransition::defaultTransition();
  transition->setTransitionInDuration(0.2f);
  EXPECT_FALSE(coverWith(transition));
  // Six frames land inside the 0.2 s fade, and fourteen in total lie beyond its end. The
  // completion flag is set by then, through the callback that coverWith left with the agent.
  step(6);
  EXPECT_GT(screen.cover->color().a, 0.0f);
  EXPECT_LT(screen.cover->color().a, 1.0f);
  step(8);
  EXPECT_FLOAT_EQ(screen.cover->color().a, 1.0f);
  EXPECT_TRUE(covered);
  EXPECT_TRUE(screen.bar->enabled());
}

// Fake progress ------------------------------------------------------------------------------------

TEST_F(TransitionAgentTest, FakeStepsAreBigUpToOneHalfAndSmallAfter) {
  struct Case {
    float start;
    float minimumStep;
    float maximumStep;
  };
  // 0.5 still takes the big step and 0.51 already the small one, so the boundary belongs to the
  // lower half. From 0.95 the next ratio lies between 0.96 and 0.98.
  for (const Case& c : {Case{0.0f, 0.1f, 0.15f}, Case{0.5f, 0.1f, 0.15f}, Case{0.51f, 0.01f, 0.03f},
                        Case{0.95f, 0.01f, 0.03f}}) {
    SCOPED_TRACE(c.start);
    for (int i = 0; i < 50; ++i) {
      // A new object per round, because reading the percentage also advances the ratio. The rounds
      // sample the range of step sizes, and the small tolerance absorbs float rounding.
      Orvel::FakeLoading fake(c.start);
      const float next = fake.getFakePercentage();
      EXPECT_EQ(next, fake.currentRatio());
      EXPECT_GE(next - c.start, c.minimumStep - 1e-6f);
      EXPECT_LE(next - c.start, c.maximumStep + 1e-6f);
    }
  }
}

TEST_F(TransitionAgentTest, FakeStepsPauseBrieflyPastEightyPercent) {
  Orvel::FakeLoading early(0.8f);
  EXPECT_TRUE(early.isReady());
  EXPECT_TRUE(early.isReady()) << "no pause up to 80 percent";

  Orvel::FakeLoading late(0.81f);
  // The first query succeeds and itself starts the pause, so asking has a side effect.
  EXPECT_TRUE(late.isReady());
  EXPECT_FALSE(late.isReady()) << "a pause of 16 to 50 ms begins";
  // 15 ms is under the shortest pause of 16 ms; the further 36 ms make 51 ms, past the longest of
  // 50 ms. Both checks hold whatever length was chosen.
  engine.advance(0.015);
  EXPECT_FALSE(late.isReady());
  engine.advance(0.036);
  EXPECT_TRUE(late.isReady());
}

}  // namespace
}  // namespace scene_flow_test
