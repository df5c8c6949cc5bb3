/*
 * Describes an invented phone to the platform, lets the device manager initialize, and checks the
 * logged report and the resulting frame rate. The fixture sets 60 frames per second beforehand, so
 * a drop to 30 can only come from the manager. The parameterized tests fill its three device lists
 * before initialize() and expect 30 when an entry is found in the phone's model or name.
 */
#include "framework/scenes/DeviceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/DeviceSettings.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

class DeviceManagerTest : public EngineFixture {
 protected:
  // The manager is a member and therefore exists before this body runs. The values still reach it,
  // because it reads them in initialize(), which each test calls itself.
  DeviceManagerTest() {
    platform::DeviceInfo info;
    info.model = "PHONE-A10";
    info.name = "Alice's phone";
    info.uniqueIdentifier = "0123456789abcdef0123456789abcdef";
    info.graphics = {"Mali-G52", "OpenGLES3", 2048, 30, 8192};
    info.processorFrequencyMegahertz = 2000;
    info.processorCount = 8;
    info.processorType = "ARM64";
    info.systemMemorySizeMegabytes = 3800;
    platform::Device::current().setInfo(info);
    platform::DeviceSettings::setTargetFrameRate(60);
  }
  Orvel::DeviceManager& manager = platform::SceneObject::create("Device").addComponent<Orvel::DeviceManager>();
  platform::LogCapture log;
};

// The fixture gives the phone both a name and an identifier, so the two "n/a" in the report show
// that they are withheld, not that they were empty. The comparison covers the whole text,
// including the order of its lines and the last line break.
TEST_F(DeviceManagerTest, LogsTheInformationWithoutNameOrIdentifier) {
  manager.initialize();
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text,
            "*******************\n*** Device Info ***\nDevice Model: PHONE-A10\nDevice Name: n/a\n"
            "Device Unique Identifier: n/a\n*** Graphics Info ***\nGraphics Device Name: Mali-G52\n"
            "Graphics Device Type: OpenGLES3\nGraphics Memory Size: 2048\nGraphics Shader Level: 30\n"
            "Max Texture Size Model: 8192\n*** Processor Info ***\nProcessor Frequency: 2000\n"
            "Processor Count: 8\nProcessor Type: ARM64\nSystem Memory Size Model: 3800\n*******************\n");
  EXPECT_EQ(platform::DeviceSettings::targetFrameRate(), 60);  // no lists: nothing changes
}

// One set of lists with its outcome; `weak` says whether 30 frames per second are expected.
struct AdaptationCase {
  const char* name;
  std::vector<std::string> half, quarter, eighth;
  bool weak;
};

class AdaptationTest : public DeviceManagerTest, public ::testing::WithParamInterface<AdaptationCase> {};

// The lists must be filled before initialize(), which reads them. The expected message has the
// model in lower case although the device reports "PHONE-A10", because case is ignored when
// comparing.
TEST_P(AdaptationTest, WeakDevicesGetThirtyFramesPerSecond) {
  manager._halfTextureQualityDeviceList = GetParam().half;
  manager._quarterTextureQualityDeviceList = GetParam().quarter;
  manager._eighthTextureQualityDeviceList = GetParam().eighth;
  manager.initialize();
  EXPECT_EQ(platform::DeviceSettings::targetFrameRate(), GetParam().weak ? 30 : 60);
  EXPECT_EQ(log.countOf("[DeviceManager::setPerformanceAdaptation] 30 FPS Set. Device Model: phone-a10"),
            GetParam().weak ? 1u : 0u);
}

// An entry matches as a part of the text, not as a whole: "Phone-A1" is found in "phone-a10",
// while "phone-b" and "a11" are not. In the last case both "phone" and "a10" match, in different
// lists, yet the message may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Lists, AdaptationTest,
    ::testing::Values(AdaptationCase{"ModelInThirdGroup", {}, {}, {"Phone-A1"}, true},
                      AdaptationCase{"NameMatches", {"ALICE"}, {}, {}, true},
                      AdaptationCase{"EmptyEntryMatchesAll", {}, {""}, {}, true},
                      AdaptationCase{"NoMatch", {"tablet"}, {"phone-b"}, {"a11"}, false},
                      AdaptationCase{"FirstMatchOnly", {"phone"}, {"a10"}, {}, true}),
    [](const ::testing::TestParamInfo<AdaptationCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
