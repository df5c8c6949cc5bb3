#include "platform/backend/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace platform
