/*
 * Hands voices to an AudioRenderer and compares the rendered samples with values worked out by
 * hand. adopt() takes a snapshot of the voices that should sound, and render() mixes them and
 * moves each one on, so the renderer's own position outlives the snapshot it came from. The ramp
 * clip makes this visible, because each sample value tells which frame was read. The tests cover
 * resampling, the merging of snapshots, and gains and channel layouts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioRenderer.h"

namespace platform {
namespace {

using audio_test::rampClip;

/// A voice of an 8-frame ramp (0.01 ... 0.08) at 8 frames per second.
AudioVoice rampVoice(float pitch, bool loop, int sourceId = 1) {
  AudioVoice voice;
  // adopt() recognises a voice from the previous snapshot by this id, so two voices in one
  // snapshot need different ones.
  voice.sourceId = sourceId;
  voice.clip = rampClip(8, 8);
  voice.pitch = pitch;
  voice.loop = loop;
  return voice;
}

/// `frames` mono frames at 8 frames per second.
std::vector<float> renderMono(AudioRenderer& renderer, int frames, int sampleRate = 8) {
  // The ramp holds no -99, so a frame that render() left unwritten fails the comparison.
  std::vector<float> out(static_cast<std::size_t>(frames), -99.0f);
  renderer.render(out.data(), frames, 1, sampleRate);
  return out;
}

void expectSamples(const std::vector<float>& actual, const std::vector<float>& expected) {
  // Returns from this helper on a mismatch, which keeps the loop from reading past the end of
  // expected.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "sample " << i;
}

// Resampling --------------------------------------------------------------------------------------

TEST(AudioRendererTest, PitchTwoOnALoopTakesEveryOtherFrameAndWraps) {
  AudioRenderer renderer;
  // Each output frame moves 2 clip frames on: 0, 2, 4, 6, and then 8 wraps to 0.
  renderer.adopt({rampVoice(2.0f, true)});
  expectSamples(renderMono(renderer, 10), {0.01f, 0.03f, 0.05f, 0.07f, 0.01f, 0.03f, 0.05f, 0.07f, 0.01f, 0.03f});
}

TEST(AudioRendererTest, FractionalPitchInterpolatesAcrossTheLoopPoint) {
  AudioRenderer renderer;
  // At position 7.5 the result is half of the last frame and half of the first: (0.08 + 0.01) / 2
  // = 0.045.
  renderer.adopt({rampVoice(1.5f, true)});
  // Positions 0, 1.5, 3, 4.5, 6, 7.5 (between the last frame and the first), 9 = 1, 10.5 = 2.5.
  expectSamples(renderMono(renderer, 8), {0.01f, 0.025f, 0.04f, 0.055f, 0.07f, 0.045f, 0.02f, 0.035f});
}

TEST(AudioRendererTest, ClipRateIsConvertedToTheOutputRate) {
  AudioRenderer renderer;
  // At 16 output frames per second the 8 per second clip advances by 0.5, so every second sample
  // is a midpoint, such as 0.015 between 0.01 and 0.02.
  renderer.adopt({rampVoice(1.0f, false)});
  expectSamples(renderMono(renderer, 5, 16), {0.01f, 0.015f, 0.02f, 0.025f, 0.03f});
}

TEST(AudioRendererTest, VoiceThatDoesNotLoopEndsInSilenceAndStaysEnded) {
  AudioRenderer renderer;
  // Kept so that exactly the same generation and start position can be sent twice. With no loop,
  // position 7.5 blends 0.08 with silence and gives 0.04.
  const std::vector<AudioVoice> snapshot = {rampVoice(1.5f, false)};
  renderer.adopt(snapshot);
  // Position 7.5 lies between the last frame and the silence after it; 9 is past the end.
  expectSamples(renderMono(renderer, 8), {0.01f, 0.025f, 0.04f, 0.055f, 0.07f, 0.04f, 0.0f, 0.0f});
  EXPECT_TRUE(renderer.voices().front().finished);

  // The main thread has not noticed the end yet and sends the same voice again: no replay.
  renderer.adopt(snapshot);
  expectSamples(renderMono(renderer, 2), {0.0f, 0.0f});
}

// Snapshots ---------------------------------------------------------------------------------------

TEST(AudioRendererTest, AdoptKeepsThePlaceReachedUntilTheSourceRestartsOrSeeks) {
  AudioRenderer renderer;
  AudioVoice voice = rampVoice(1.0f, true);
  renderer.adopt({voice});
  // Moves the renderer on to frame 3 while the local voice still holds its starting position.
  renderMono(renderer, 3);

  renderer.adopt({voice});  // same generation: the renderer's place wins over the older snapshot
  expectSamples(renderMono(renderer, 1), {0.04f});

  // A new generation tells the renderer to take the position from the snapshot: frame 6 of the
  // ramp is 0.07.
  voice.generation = 1;
  voice.position = 6.0;
  renderer.adopt({voice});
  expectSamples(renderMono(renderer, 1), {0.07f});
}

TEST(AudioRendererTest, AdoptDropsVoicesWhoseSourcesStopped) {
  const AudioVoice first = rampVoice(1.0f, true, 1);
  const AudioVoice second = rampVoice(1.0f, true, 2);
  AudioRenderer renderer;
  renderer.adopt({first, second});
  // Both voices are at frame 0, so the sum is 0.01 + 0.01.
  expectSamples(renderMono(renderer, 1), {0.02f});
  renderer.adopt({second});
  ASSERT_EQ(renderer.voices().size(), 1u);
  EXPECT_EQ(renderer.voices().front().sourceId, 2);
  // The remaining voice is now at frame 1, which alone is 0.02. Had it restarted the result would
  // be 0.01, and with both voices still sounding 0.04.
  expectSamples(renderMono(renderer, 1), {0.02f});
}

// Gains and channels --------------------------------------------------------------------------------

TEST(AudioRendererTest, AppliesGainsPerSideAndClipsTheSum) {
  AudioVoice loud = rampVoice(1.0f, true);
  loud.clip = AudioClip::create("loud", {0.8f, -0.8f}, 1, 8);
  loud.leftGain = 0.5f;
  loud.rightGain = 1.0f;
  AudioVoice second = loud;
  second.sourceId = 2;

  AudioRenderer renderer;
  // Left is 2 * 0.8 * 0.5 = 0.8. Right is 2 * 0.8 = 1.6 and is cut to 1, although neither voice
  // exceeds 1 by itself.
  renderer.adopt({loud, second});
  std::vector<float> out(4);
  renderer.render(out.data(), 2, 2, 8);
  expectSamples(out, {0.8f, 1.0f, -0.8f, -1.0f});
}

TEST(AudioRendererTest, MapsClipChannelsToTheOutputChannels) {
  AudioVoice stereo = rampVoice(1.0f, true);
  stereo.clip = rampClip(2, 8, 2);  // left 0.01, 0.02; right 1.01, 1.02
  stereo.rightGain = 0.5f;
  AudioRenderer renderer;
  renderer.adopt({stereo});

  // The first two outputs carry left and right, 0.01 and 1.01 * 0.5 = 0.505. The others must be
  // written as silence, not left at -99.
  std::vector<float> four(4, -99.0f);
  renderer.render(four.data(), 1, 4, 8);
  expectSamples(four, {0.01f, 0.505f, 0.0f, 0.0f});
  // Mono is the average of both sides after their gains. The render above used up frame 0, so this
  // reads frame 1: 0.02 and 1.02 * 0.5 = 0.51.
  expectSamples(renderMono(renderer, 1), {(0.02f + 0.51f) / 2.0f});
}

TEST(AudioRendererTest, RefusesBuffersItCannotFill) {
  AudioRenderer renderer;
  std::vector<float> out(4);
  EXPECT_THROW(renderer.render(out.data(), -1, 2, 8000), std::invalid_argument);
  EXPECT_THROW(renderer.render(out.data(), 2, 0, 8000), std::invalid_argument);
  EXPECT_THROW(renderer.render(out.data(), 2, 2, 0), std::invalid_argument);
  EXPECT_THROW(renderer.render(nullptr, 2, 2, 8000), std::invalid_argument);
  // With zero frames there is nothing to write, so a null buffer is accepted.
  EXPECT_NO_THROW(renderer.render(nullptr, 0, 2, 8000));
}

}  // namespace
}  // namespace platform
