/*
 * Drives a real animator through its wrapper component and reads the outcome back from the
 * animator itself. The fixture puts both on one object with two states, a float parameter and two
 * triggers, and the tests then cover playing, resetting, triggers, enabling, speed and stopping. A
 * log capture shows whether a call complained about an inactive object.
 */
#include "framework/core/AnimatorComponent.h"

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

using platform::Animator;

class AnimatorComponentTest : public EngineFixture {
 protected:
  // The body runs after the members declared below are initialised, so the door and both
  // components already exist here. Their order matters too, since the components are added to the
  // door.
  AnimatorComponentTest() {
    animator.addState("Idle", 1.0f);
    animator.addState("Open", 1.0f);
    animator.addParameter(Orvel::AnimatorComponent::kSpeedMultiplier, platform::AnimatorParameterType::Float);
    animator.addParameter("open", platform::AnimatorParameterType::Trigger);
    animator.addParameter("close", platform::AnimatorParameterType::Trigger);
    wrapper.setAnimator(&animator);
  }
  platform::SceneObject& door = platform::SceneObject::create("Door");
  Animator& animator = door.addComponent<Animator>();
  Orvel::AnimatorComponent& wrapper = door.addComponent<Orvel::AnimatorComponent>();
  platform::LogCapture log;
};

TEST_F(AnimatorComponentTest, PlayRemembersTheStateAndResetRestartsIt) {
  wrapper.pauseAnimation();
  wrapper.playAnimation("Open");
  EXPECT_TRUE(animator.enabled());
  EXPECT_EQ(wrapper.currentAnimationHash(), Animator::stringToHash("Open"));
  // Lets the state advance, so that the zero time checked below comes from the reset and not from
  // a fresh start.
  engine.runFrames(30);
  wrapper.resetAnimation();
  EXPECT_FLOAT_EQ(animator.stateInfo().normalizedTime, 0.0f);
  EXPECT_EQ(animator.stateInfo().hash, Animator::stringToHash("Open"));
}

TEST_F(AnimatorComponentTest, NewTriggerClearsThePreviousOne) {
  const int open = Animator::stringToHash("open");
  const int close = Animator::stringToHash("close");
  wrapper.setTrigger("open");
  EXPECT_TRUE(animator.getBool(open));
  wrapper.setTrigger("close");
  // Setting "close" must drop "open", which no transition has consumed here.
  EXPECT_FALSE(animator.getBool(open));
  EXPECT_TRUE(animator.getBool(close));
  wrapper.setTrigger("close");  // resets the remembered trigger, then sets it again
  EXPECT_TRUE(animator.getBool(close));
  EXPECT_EQ(wrapper.previousTriggerHash(), close);
}

TEST_F(AnimatorComponentTest, EnablingFollowsTheWrapper) {
  wrapper.setEnabled(false);
  EXPECT_FALSE(animator.enabled());
  wrapper.setEnabled(true);
  EXPECT_TRUE(animator.enabled());
}

TEST_F(AnimatorComponentTest, SpeedGoesToItsParameter) {
  wrapper.changeSpeedMultiplier(1.5f);
  EXPECT_FLOAT_EQ(animator.getFloat(Animator::stringToHash("speedMultiplier")), 1.5f);
  // An active object must not cause the message that stopping an inactive one logs.
  EXPECT_FALSE(log.contains("activeInHierarchy"));
}

TEST_F(AnimatorComponentTest, StopOnAnInactiveObjectLogsOnceAndLeavesItOff) {
  door.setActive(false);
  wrapper.stopAnimation();
  EXPECT_EQ(log.countOf("GameObject[Door] activeInHierarchy == false"), 1u);
  EXPECT_FALSE(animator.enabled());
}

}  // namespace
