/*
 * Checks how an animator plays states, fades between them and stores typed parameters. The fixture
 * puts two states on layer 0 and one on layer 1, and adds a float and a trigger. States and
 * parameters are addressed by the hash of their name. Wrong hashes or types are expected to leave
 * the animator as it was and to show up in the captured log.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class AnimatorTest : public EngineFixture {
 protected:
  AnimatorTest() {
    // Added first, so layer 0 starts in this state without a call to play().
    animator.addState("Idle", 2.0f);
    animator.addState("Run", 0.5f);
    animator.addState("Wave", 1.0f, 1);
    animator.addParameter("speed", AnimatorParameterType::Float);
    animator.addParameter("jump", AnimatorParameterType::Trigger);
  }
  Animator& animator = SceneObject::create("Body").addComponent<Animator>();
  LogCapture log;
};

TEST_F(AnimatorTest, FirstStatePlaysAndAdvancesWhileEnabled) {
  EXPECT_EQ(animator.stateInfo(0).hash, Animator::stringToHash("Idle"));
  engine.runFrames(60);
  // 60 frames are 1 s, half of Idle's 2 s. The same value after another 60 frames shows that a
  // disabled animator stands still.
  EXPECT_NEAR(animator.stateInfo(0).normalizedTime, 0.5f, 1e-3f);
  animator.setEnabled(false);
  engine.runFrames(60);
  EXPECT_NEAR(animator.stateInfo(0).normalizedTime, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, PlayAndCrossFadeOnTheLayersThatHaveTheState) {
  animator.play(Animator::stringToHash("Run"), Animator::kAllLayers, 0.25f);
  EXPECT_EQ(animator.stateInfo(0).hash, Animator::stringToHash("Run"));
  // Layer 1 has no Run, so a play on all layers leaves it in Wave.
  EXPECT_EQ(animator.stateInfo(1).hash, Animator::stringToHash("Wave"));
  EXPECT_FLOAT_EQ(animator.stateInfo(0).normalizedTime, 0.25f);

  animator.crossFade(Animator::stringToHash("Idle"), 0.5f, 0, 0.1f, 0.0f);
  EXPECT_FLOAT_EQ(animator.stateInfo(0).transitionSeconds, 0.25f);  // half of Run's 0.5 s
  // The info already describes Idle, the state being faded in, at the start offset of 0.1.
  EXPECT_FLOAT_EQ(animator.stateInfo(0).normalizedTime, 0.1f);

  animator.play(Animator::stringToHash("Fly"));
  EXPECT_TRUE(log.contains("no state with hash"));
  EXPECT_EQ(animator.stateInfo(0).hash, Animator::stringToHash("Idle"));
}

TEST_F(AnimatorTest, ParametersOfTheirOwnTypeOnly) {
  animator.setFloat(Animator::stringToHash("speed"), 2.5f);
  EXPECT_FLOAT_EQ(animator.getFloat(Animator::stringToHash("speed")), 2.5f);
  animator.setTrigger(Animator::stringToHash("jump"));
  EXPECT_TRUE(animator.getBool(Animator::stringToHash("jump")));
  animator.resetTrigger(Animator::stringToHash("jump"));
  EXPECT_FALSE(animator.getBool(Animator::stringToHash("jump")));

  animator.setInteger(Animator::stringToHash("speed"), 3);
  animator.setBool(Animator::stringToHash("missing"), true);
  // One warning for the integer written to a float parameter and one for the unknown name; neither
  // write changes a value.
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
  EXPECT_FLOAT_EQ(animator.getFloat(Animator::stringToHash("speed")), 2.5f);
}

TEST(AnimatorHashTest, IsFnv1a) {
  EXPECT_EQ(Animator::stringToHash(""), static_cast<int>(2166136261u));
  // The constant is above the largest int, so the cast wraps it to the negative number that the
  // signed hash returns.
  EXPECT_EQ(Animator::stringToHash("a"), static_cast<int>(0xE40C292Cu));
}

}  // namespace
}  // namespace platform
