/*
 * Checks audio clips made in two ways: from samples given at once, and from a function that
 * supplies them later. Both obey the same rules, but they differ in when a fault appears. Bad
 * samples given at once throw on creation, while a deferred clip throws at once only for its
 * channels or rate and otherwise reports the fault when its samples are made.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

TEST(AudioClipTest, MeasuresItsLengthInFramesAndSeconds) {
  // Eight samples in 2 channels make 4 frames, and 4 frames at 16 per second last 0.25 s. Frame 2
  // of channel 1 is the value at index 2 * 2 + 1 = 5, which is -0.3.
  std::shared_ptr<const AudioClip> clip =
      AudioClip::create("chord", {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f, 0.4f, -0.4f}, 2, 16);
  EXPECT_EQ(clip->name(), "chord");
  EXPECT_EQ(clip->frameCount(), 4);
  EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 0.25);
  EXPECT_EQ(clip->sample(2, 1), -0.3f);
}

TEST(AudioClipTest, RefusesSamplesThatCannotBePlayed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    std::vector<float> samples;
    int channels;
    int sampleRate;
    const char* message;
  };
  // Each row breaks one rule. Three samples in 3 channels, for example, would be a whole frame, so
  // only the channel count is at fault.
  const Case cases[] = {
      {{0.0f}, 0, 8000, "a clip has 1 or 2 channels, not 0"},
      {{0.0f, 0.0f, 0.0f}, 3, 8000, "a clip has 1 or 2 channels, not 3"},
      {{0.0f}, 1, 0, "the sample rate 0 is outside 1 to 384000"},
      {{0.0f}, 1, 384001, "the sample rate 384001 is outside 1 to 384000"},
      {{}, 1, 8000, "a clip needs at least one frame"},
      {{0.0f, 0.0f, 0.0f}, 2, 8000, "3 samples do not make whole frames of 2 channels"},
      {{0.0f, nan}, 1, 8000, "sample 1 is not a finite number"},
      {{-infinity}, 1, 8000, "sample 0 is not a finite number"},
  };
  for (const Case& c : cases) {
    try {
      AudioClip::create("bad", c.samples, c.channels, c.sampleRate);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), std::string("AudioClip 'bad': ") + c.message);
    }
  }
}

TEST(AudioClipTest, ADeferredClipMakesItsSamplesOnceWhenFirstRead) {
  int made = 0;
  std::shared_ptr<const AudioClip> clip = AudioClip::deferred("later", 2, 16, [&] {
    ++made;
    return std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f};
  });
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(clip->isPrepared());
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 16);
  EXPECT_EQ(clip->frameCount(), 2);
  EXPECT_EQ(clip->sample(1, 1), -0.2f);
  EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 0.125);
  clip->prepare();
  // The samples were read before prepare was called, so it must not run the function again.
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(clip->isPrepared());

  std::shared_ptr<const AudioClip> early = AudioClip::deferred("early", 1, 16, [&] {
    ++made;
    return std::vector<float>{0.5f};
  });
  early->prepare();
  // The counter is shared by both clips, so 2 means one run for each.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(early->samples(), std::vector<float>{0.5f});
  EXPECT_TRUE(AudioClip::create("made", {0.5f}, 1, 16)->isPrepared());
}

TEST(AudioClipTest, ADeferredClipIsCheckedLikeAnyOther) {
  // The functions return one whole frame, so only the channel count and the rate can cause the
  // throw.
  EXPECT_THROW(AudioClip::deferred("bad", 3, 8000, [] { return std::vector<float>(3, 0.0f); }), std::invalid_argument);
  EXPECT_THROW(AudioClip::deferred("bad", 1, 0, [] { return std::vector<float>(1, 0.0f); }), std::invalid_argument);

  // Samples that turn out unplayable when made: reported, and the clip is a moment of silence.
  LogCapture log;
  std::shared_ptr<const AudioClip> clip =
      AudioClip::deferred("broken", 2, 8000, [] { return std::vector<float>{0.1f, std::numeric_limits<float>::quiet_NaN()}; });
  // The silence is one frame of 2 channels, hence two zeros.
  EXPECT_EQ(clip->samples(), (std::vector<float>{0.0f, 0.0f}));
  EXPECT_TRUE(log.contains("AudioClip 'broken': sample 1 is not a finite number; it plays silence"));
}

TEST(AudioClipTest, LoadingByPathNeedsARunningAudioSystem) {
  // This test starts no engine, so no audio system is there; loading then gives null and a log
  // entry, not an exception.
  LogCapture log;
  EXPECT_EQ(AudioClip::load("audio/engine_loop"), nullptr);
  EXPECT_TRUE(log.contains("No AudioSystem is running to load 'audio/engine_loop'"));
}

}  // namespace
}  // namespace platform
