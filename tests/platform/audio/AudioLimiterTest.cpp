/*
 * Checks a peak limiter that leaves quiet samples alone, turns loud frames down at once, lets its
 * gain recover over later samples and remembers its deepest cut. The first cases run process() in
 * place on plain buffers, with the gain carried from one call to the next. The last two hand a
 * limiter to AudioRenderer, adopt a voice and then render, which also covers what the renderer
 * does when it is given a limiter again.
 */
#include "platform/audio/AudioLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioRenderer.h"

namespace platform {
namespace {

TEST(AudioLimiterTest, QuietSignalPassesUnchanged) {
  AudioLimiter limiter;
  std::vector<float> samples{0.1f, -0.5f, 0.9f, -0.2f};
  const std::vector<float> before = samples;
  limiter.process(samples.data(), 2, 2, 1000);
  EXPECT_EQ(samples, before);
  EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(AudioLimiterTest, PeakIsHeldAtTheCeilingAtOnceAndGainRecoversAfterwards) {
  AudioLimiter limiter(0.9f, 0.01f);
  std::vector<float> loud(100, 2.0f);
  limiter.process(loud.data(), 100, 1, 1000);
  for (float sample : loud) EXPECT_NEAR(sample, 0.9f, 1e-6f);
  std::vector<float> quiet(100, 0.1f);
  limiter.process(quiet.data(), 100, 1, 1000);
  EXPECT_LT(quiet.front(), 0.1f);  // still turned down right after the peak
  EXPECT_NEAR(quiet.back(), 0.1f, 1e-3f);
}

TEST(AudioLimiterTest, LowestGainKeepsTheDeepestReductionSinceItWasMade) {
  AudioLimiter limiter(0.5f, 0.01f);
  EXPECT_EQ(limiter.lowestGain(), 1.0f);
  std::vector<float> samples{0.25f, 2.0f, 1.0f, 0.1f};
  limiter.process(samples.data(), 4, 1, 1000);
  // The 2.0 sample needs a gain of 0.5 / 2.0 = 0.25; the 1.0 after it needs only 0.5, so it cannot
  // deepen the minimum.
  EXPECT_FLOAT_EQ(limiter.lowestGain(), 0.25f);
  std::vector<float> quiet(200, 0.1f);
  limiter.process(quiet.data(), 200, 1, 1000);
  EXPECT_NEAR(limiter.gain(), 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(limiter.lowestGain(), 0.25f);
}

TEST(AudioLimiterTest, BothChannelsOfAFrameGetTheSameGain) {
  AudioLimiter limiter(0.5f);
  std::vector<float> frame{1.0f, 0.25f};
  limiter.process(frame.data(), 1, 2, 1000);
  EXPECT_FLOAT_EQ(frame[0], 0.5f);
  // 0.25 is under the ceiling by itself but shares the 0.5 its loud neighbour needs, which keeps
  // the balance between the channels.
  EXPECT_FLOAT_EQ(frame[1], 0.125f);
}

TEST(AudioLimiterTest, RendererAppliesItsLimiterBeforeClipping) {
  auto clip = AudioClip::create("loud", std::vector<float>(50, 0.8f), 1, 1000);
  AudioVoice voice;
  voice.sourceId = 1;
  voice.clip = clip;
  // Makes 0.8 x 3 = 2.4 before limiting, well over the ceiling of 0.7.
  voice.leftGain = voice.rightGain = 3.0f;
  AudioRenderer renderer;
  renderer.setLimiter(AudioLimiter(0.7f));
  renderer.adopt({voice});
  std::vector<float> out(20, 0.0f);
  renderer.render(out.data(), 20, 1, 1000);
  for (float sample : out) EXPECT_NEAR(sample, 0.7f, 1e-6f);
}

TEST(AudioLimiterTest, ARendererHandedTheSameLimiterEveryBufferKeepsItsRunningGain) {
  // As a device does: the system's limiter is handed over before every buffer.
  auto clip = AudioClip::create("burst", std::vector<float>(10, 2.0f), 1, 1000);
  AudioVoice voice;
  voice.sourceId = 1;
  voice.clip = clip;
  AudioRenderer renderer;
  renderer.setLimiter(AudioLimiter(0.5f, 0.05f));
  renderer.adopt({voice});
  std::vector<float> out(10, 0.0f);
  renderer.render(out.data(), 10, 1, 1000);
  EXPECT_FLOAT_EQ(renderer.limiter()->gain(), 0.25f);

  renderer.setLimiter(AudioLimiter(0.5f, 0.05f));
  EXPECT_FLOAT_EQ(renderer.limiter()->gain(), 0.25f) << "the release goes on where it was";
  EXPECT_FLOAT_EQ(renderer.limiter()->lowestGain(), 0.25f);
  // Only the ceiling differs, 0.8 against 0.5, and that is enough to start again from a gain of 1.
  renderer.setLimiter(AudioLimiter(0.8f, 0.05f));
  EXPECT_EQ(renderer.limiter()->gain(), 1.0f) << "other settings: a limiter of its own";
}

}  // namespace
}  // namespace platform
