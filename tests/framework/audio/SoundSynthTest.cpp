/*
 * Checks the synthesizer by measuring its samples instead of comparing them with stored audio. The
 * helpers reduce a buffer to a peak, a level and a mean step, and most tests weigh one such figure
 * against another from the same or a related sound. Seeds are passed wherever samples are
 * compared, so a run can be repeated exactly.
 */
#include "framework/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <string>

#include "platform/log/Log.h"

namespace {

using Orvel::SoundSynth;

float peakOf(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

// Root mean square over the half-open range [from, to). The range must not be empty, since the sum
// is divided by its length, and `to` may not exceed the sample count.
float rmsOf(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

float meanStep(const std::vector<float>& samples) {
  double sum = 0.0;
  for (std::size_t i = 1; i < samples.size(); ++i) sum += std::fabs(samples[i] - samples[i - 1]);
  return static_cast<float>(sum / static_cast<double>(samples.size() - 1));
}

TEST(SoundSynthTest, EverySoundHasItsLengthAPeakBelowTheLimitAndOneShotsEndSilent) {
  struct Case {
    const char* recipe;
    float seconds;
    bool loops;
  };
  const Case cases[] = {
      {"RocketStart", 1.6f, false}, {"RocketLoop", 2.0f, true},  {"Explode", 1.8f, false},
      {"Warning", 0.35f, false},    {"UIClick", 0.06f, false},   {"PipePick", 0.12f, false},
      {"PipePlug", 0.18f, false},   {"PipeUnplug", 0.16f, false}, {"Purchase", 0.5f, false},
      {"LevelComplete", 1.3f, false}, {"LevelFailed", 1.3f, false},
  };
  // Ties the table to the recipe list: a recipe added without a row here fails at once.
  ASSERT_EQ(SoundSynth::recipeNames().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    const auto clip = SoundSynth::synthesize(c.recipe, 3);
    ASSERT_NE(clip, nullptr);
    // One sample period of tolerance allows for rounding the length to whole samples.
    EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 1.0 / SoundSynth::kSampleRate);
    const float peak = peakOf(clip->samples());
    EXPECT_LE(peak, SoundSynth::kPeakLimit);
    EXPECT_GE(peak, 0.3f);  // loud enough to hear over the engine
    if (!c.loops) {
      // Faded out, not cut: the last few milliseconds are already near silence.
      const std::vector<float>& samples = clip->samples();
      // A 500th of the sample rate is 2 ms of sound.
      const std::vector<float> tail(samples.end() - SoundSynth::kSampleRate / 500, samples.end());
      EXPECT_LT(peakOf(tail), 0.02f);
      EXPECT_LT(std::fabs(samples.back()), 1e-3f);
    }
  }
}

TEST(SoundSynthTest, RocketLoopRunsOnFromItsLastSampleIntoItsFirst) {
  const std::vector<float> loop = SoundSynth::samples("RocketLoop", 7);
  const float seam = std::fabs(loop.front() - loop.back());
  // The step across the seam is no bigger than the loop's ordinary steps.
  EXPECT_LE(seam, 4.0f * meanStep(loop));
  // The level is even across the period: the crossfade at the head does not dip.
  const std::size_t tenth = loop.size() / 10;
  const float head = rmsOf(loop, 0, tenth);
  const float middle = rmsOf(loop, 4 * tenth, 5 * tenth);
  EXPECT_NEAR(head / middle, 1.0f, 0.25f);
}

TEST(SoundSynthTest, RocketStartReachesTheLoopsLevelBeforeItFadesOut) {
  const std::vector<float> start = SoundSynth::samples("RocketStart", 11);
  const std::vector<float> loop = SoundSynth::samples("RocketLoop", 7);
  // With a 1.6 s start sound, the 0.25 s fade is skipped and the level is taken from 1.15 s to
  // 1.35 s.
  const std::size_t tail = SoundSynth::kSampleRate / 5;
  const std::size_t fade = SoundSynth::kSampleRate / 4;
  const float end = rmsOf(start, start.size() - fade - tail, start.size() - fade);
  const float loopLevel = rmsOf(loop, 0, loop.size());
  EXPECT_NEAR(end / loopLevel, 1.0f, 0.25f);
  // And it opens with the ignition burst, louder than the roar that follows.
  EXPECT_GT(rmsOf(start, 0, SoundSynth::kSampleRate / 20), rmsOf(start, tail, 2 * tail));
}

TEST(SoundSynthTest, ASeedAlwaysGivesTheSameSamplesAndAnotherSeedOtherNoise) {
  EXPECT_EQ(SoundSynth::samples("Explode", 5), SoundSynth::samples("Explode", 5));
  EXPECT_NE(SoundSynth::samples("Explode", 5), SoundSynth::samples("Explode", 6));
}

TEST(SoundSynthTest, UnknownRecipeIsLoggedAndGivesNoClip) {
  // The capture must exist before the call whose message it is to hold.
  platform::LogCapture log;
  EXPECT_EQ(SoundSynth::synthesize("Kazoo"), nullptr);
  EXPECT_TRUE(log.contains("Unknown sound recipe 'Kazoo'"));
  EXPECT_TRUE(SoundSynth::samples("Kazoo").empty());
}

}  // namespace
