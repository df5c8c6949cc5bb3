#include "platform/backend/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/log/Log.h"

namespace platform {
namespace {

TEST(SdlAudioDeviceTest, WithoutASoundCardFallsBackToTheDummyDriverWithOneInfoLine) {
  // A driver that cannot exist stands for a machine without a sound card.
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  SdlAudioDevice device;
  ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(device.isOpen());
  EXPECT_EQ(device.driver(), "dummy");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Info);
  EXPECT_NE(log.entries()[0].text.find("No sound device"), std::string::npos) << log.entries()[0].text;
}

TEST(SdlAudioDeviceTest, MixerKeepsTheRingFilledAheadOfTheDevice) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice device;
  ::unsetenv("SDL_AUDIODRIVER");
  device.update(nullptr);
  EXPECT_GE(device.bufferedSamples(),
            static_cast<std::size_t>(SdlAudioDevice::kBufferedFrames) * SdlAudioDevice::kChannels - 1);
  // The device consumes at its pace; frames that keep feeding it leave no under-run.
  for (int i = 0; i < 10; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    device.update(nullptr);
  }
  EXPECT_EQ(device.underruns(), 0u);
}

TEST(SdlAudioDeviceTest, StarvedDeviceCountsUnderRunsAndPlaysOn) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice device;
  ::unsetenv("SDL_AUDIODRIVER");
  device.update(nullptr);
  // No more frames: the ring runs dry within a few callbacks, each then plays silence.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (device.underruns() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GT(device.underruns(), 0u);
  EXPECT_EQ(device.bufferedSamples(), 0u);
}

}  // namespace
}  // namespace platform
