/*
 * Exercises the frame-rate, vsync and texture-quality settings, whose static setters and getters
 * act on a module held by the running engine. Accepted values are read back through the getters;
 * refused ones must log one warning and leave the earlier value in place. The fixture supplies the
 * running engine as `engine`, while the last test leaves the fixture out so that no engine is
 * there.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/device/DeviceSettings.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using DeviceSettingsTest = EngineFixture;

TEST_F(DeviceSettingsTest, StartsWithThePlatformDefaultsAndIsAddedOnce) {
  // This has to come before any getter: reading a setting is what adds the module, so the same
  // lookup gives a module after the three reads below.
  EXPECT_EQ(engine.module<DeviceSettings>(), nullptr);
  EXPECT_EQ(DeviceSettings::targetFrameRate(), DeviceSettings::kPlatformDefaultFrameRate);
  EXPECT_EQ(DeviceSettings::vsyncCount(), 1);
  EXPECT_EQ(DeviceSettings::textureQuality(), 0);
  DeviceSettings* added = engine.module<DeviceSettings>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(&DeviceSettings::current(), added);
  EXPECT_EQ(&DeviceSettings::of(engine), added);
}

TEST_F(DeviceSettingsTest, AcceptedValuesAreKept) {
  DeviceSettings::setVsyncCount(0);
  DeviceSettings::setTargetFrameRate(60);
  DeviceSettings::setTextureQuality(2);
  EXPECT_EQ(DeviceSettings::vsyncCount(), 0);
  EXPECT_EQ(DeviceSettings::targetFrameRate(), 60);
  EXPECT_EQ(DeviceSettings::textureQuality(), 2);

  DeviceSettings::setTargetFrameRate(30);
  DeviceSettings::setVsyncCount(4);
  DeviceSettings::setTextureQuality(3);
  EXPECT_EQ(DeviceSettings::targetFrameRate(), 30);
  EXPECT_EQ(DeviceSettings::vsyncCount(), 4);
  EXPECT_EQ(DeviceSettings::textureQuality(), 3);

  DeviceSettings::setTargetFrameRate(DeviceSettings::kPlatformDefaultFrameRate);
  // The literal pins the constant to -1, the one negative rate the setter takes; -30 is refused in
  // the next test.
  EXPECT_EQ(DeviceSettings::targetFrameRate(), -1);
}

TEST_F(DeviceSettingsTest, ValuesOutOfRangeAreRefusedWithAWarningAndLoseNothing) {
  // None of these equals its default (-1, 1 and 0), so a refusal that reset the setting would
  // show, and the warnings can be checked for quoting the kept value.
  DeviceSettings::setTargetFrameRate(60);
  DeviceSettings::setVsyncCount(2);
  DeviceSettings::setTextureQuality(1);

  const struct {
    void (*set)(int);
    int value;
    const char* warning;
  } cases[] = {
      {DeviceSettings::setTargetFrameRate, 0,
       "[DeviceSettings::setTargetFrameRate] 0 frames per second refused: give a positive rate, or "
       "-1 for the platform's default; the rate stays 60"},
      {DeviceSettings::setTargetFrameRate, -30,
       "[DeviceSettings::setTargetFrameRate] -30 frames per second refused: give a positive rate, "
       "or -1 for the platform's default; the rate stays 60"},
      {DeviceSettings::setVsyncCount, 5,
       "[DeviceSettings::setVsyncCount] 5 refused: the vsync count is 0 to 4; it stays 2"},
      {DeviceSettings::setVsyncCount, -1,
       "[DeviceSettings::setVsyncCount] -1 refused: the vsync count is 0 to 4; it stays 2"},
      {DeviceSettings::setTextureQuality, 4,
       "[DeviceSettings::setTextureQuality] 4 refused: the texture quality is 0 (full size) to 3; "
       "it stays 1"},
      {DeviceSettings::setTextureQuality, -1,
       "[DeviceSettings::setTextureQuality] -1 refused: the texture quality is 0 (full size) to 3; "
       "it stays 1"},
  };
  for (const auto& test : cases) {
    // A capture per case makes the count of one cover this call alone. The count is asserted, not
    // just expected, because last() is read right after it.
    LogCapture log;
    test.set(test.value);
    ASSERT_EQ(log.entries().size(), 1u) << test.warning;
    EXPECT_EQ(log.last().level, LogLevel::Warning);
    EXPECT_EQ(log.last().text, test.warning);
  }
  // Read once after all six refusals, so a bad value stored by any of them would still be here.
  EXPECT_EQ(DeviceSettings::targetFrameRate(), 60);
  EXPECT_EQ(DeviceSettings::vsyncCount(), 2);
  EXPECT_EQ(DeviceSettings::textureQuality(), 1);
}

TEST(DeviceSettingsWithoutEngineTest, NeedsARunningEngine) {
  EXPECT_THROW(DeviceSettings::setTargetFrameRate(60), std::logic_error);
}

}  // namespace
}  // namespace platform
