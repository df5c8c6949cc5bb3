/*
 * Checks what AudioClip::create() accepts and how a clip measures itself, then what the static
 * load() does with no engine running. Bad sample data is reported by an exception whose text is
 * compared in full, whereas a load that cannot work gives null and a log entry.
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
  // Eight interleaved samples in 2 channels are 4 frames, and 4 frames at 16 per second last 0.25
  // s. Frame 2 of channel 1 is therefore sample 2 * 2 + 1 = 5, which is -0.3.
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
      // Reached when create() does not throw. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), std::string("AudioClip 'bad': ") + c.message);
    }
  }
}

TEST(AudioClipTest, LoadingByPathNeedsARunningAudioSystem) {
  LogCapture log;
  EXPECT_EQ(AudioClip::load("audio/engine_loop"), nullptr);
  EXPECT_TRUE(log.contains("No AudioSystem is running to load 'audio/engine_loop'"));
}

}  // namespace
}  // namespace platform
