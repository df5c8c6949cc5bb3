#include "platform/backend/sdl/AudioFeed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/SdlAudioDevice.h"

namespace platform {
namespace {

constexpr int kRate = SdlAudioDevice::kSampleRate;
constexpr int kChannels = SdlAudioDevice::kChannels;
constexpr int kDeviceFrames = SdlAudioDevice::kDeviceFrames;

/// The sound card's part, on a driven clock counted in sample frames: it asks for its next buffer
/// each time it has played the one before, as a card does, whatever the main thread is doing.
class DrivenDevice {
 public:
  explicit DrivenDevice(AudioFeed& feed) : feed_(feed), buffer_(static_cast<std::size_t>(kDeviceFrames) * kChannels) {}

  /// The card's clock moves on by `frames`; every callback that came due in that time runs.
  void play(long long frames) {
    clock_ += frames;
    while (nextCallback_ <= clock_) {
      feed_.fill(buffer_.data(), buffer_.size());
      nextCallback_ += kDeviceFrames;
    }
  }

 private:
  AudioFeed& feed_;
  std::vector<float> buffer_;
  long long clock_ = 0;
  long long nextCallback_ = 0;
};

TEST(AudioFeedTest, AnUpdateFillsTheRingToTheFramesKeptAhead) {
  AudioFeed feed(kRate, kChannels, SdlAudioDevice::kBufferedFrames);
  EXPECT_EQ(feed.bufferedSamples(), 0u);
  feed.update(nullptr);
  EXPECT_EQ(feed.bufferedSamples(), static_cast<std::size_t>(SdlAudioDevice::kBufferedFrames) * kChannels);
  feed.update(nullptr);
  EXPECT_EQ(feed.bufferedSamples(), static_cast<std::size_t>(SdlAudioDevice::kBufferedFrames) * kChannels)
      << "a full ring takes nothing more";
}

// Frames that keep feeding the card leave no under-run at 60 or 30 frames a second; a frame that
// stalls longer than the ring holds starves the card, which plays on and recovers with the next
// frames.
TEST(AudioFeedTest, MixerKeepsTheRingFilledAheadOfTheDevice) {
  const struct {
    const char* pace;
    long long frameLength;  // sample frames between two updates
    int frames;
    int stallAt;  // the frame that lasts `stallLength` instead; -1 for none
    long long stallLength;
    bool starvedByTheStall;
  } cases[] = {
      {"60 fps", kRate / 60, 600, -1, 0, false},
      {"30 fps", kRate / 30, 300, -1, 0, false},
      {"20 ms frames", kRate / 50, 500, -1, 0, false},
      {"60 fps, one frame of a fifth of a second", kRate / 60, 600, 100, kRate / 5, true},
  };
  for (const auto& c : cases) {
    AudioFeed feed(kRate, kChannels, SdlAudioDevice::kBufferedFrames);
    DrivenDevice device(feed);
    feed.update(nullptr);
    device.play(0);
    std::uint64_t afterStall = 0;
    for (int frame = 0; frame < c.frames; ++frame) {
      device.play(frame == c.stallAt ? c.stallLength : c.frameLength);
      if (frame == c.stallAt) afterStall = feed.underruns();
      feed.update(nullptr);
    }
    if (c.starvedByTheStall) {
      EXPECT_GT(afterStall, 0u) << c.pace;
      EXPECT_EQ(feed.underruns(), afterStall) << c.pace << ": no more under-runs once frames come again";
    } else {
      EXPECT_EQ(feed.underruns(), 0u) << c.pace;
    }
  }
}

TEST(AudioFeedTest, StarvedDeviceCountsUnderRunsAndPlaysOn) {
  AudioFeed feed(kRate, kChannels, SdlAudioDevice::kBufferedFrames);
  DrivenDevice device(feed);
  feed.update(nullptr);
  // No more frames: the ring runs dry within a few callbacks, each then plays silence.
  device.play(kRate);
  EXPECT_GE(feed.underruns(), static_cast<std::uint64_t>(kRate / kDeviceFrames - 4));
  EXPECT_EQ(feed.bufferedSamples(), 0u);
  feed.update(nullptr);
  EXPECT_GT(feed.bufferedSamples(), 0u) << "the next frame fills the ring again";
}

}  // namespace
}  // namespace platform
