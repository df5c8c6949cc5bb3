/*
 * Checks how a Device gathers model, identifier, language and graphics, and how its platform,
 * bridges and graphics part can be replaced afterwards. Most tests build it from options that
 * point at a temporary file tree and a canned environment, then hand it to the engine, where
 * Device::current() finds it. Files must be written before the Device is built, so that it can
 * read them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "FakeFileTree.h"
#include "platform/device/Device.h"
#include "platform/device/FakeAndroidBridge.h"
#include "platform/device/FakeIosPlugin.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class DeviceTest : public EngineFixture {
 protected:
  // Answers only LANG and reports other variables as unset, so the locale of the machine running
  // the tests cannot change the language found. The tree must outlive the reads, since only its
  // path is passed on.
  DeviceOptions fakeSystem() const {
    DeviceOptions options;
    options.root = tree.root();
    options.environment = [](const std::string& name) -> std::optional<std::string> {
      if (name == "LANG") return "tr_TR.UTF-8";
      return std::nullopt;
    };
    return options;
  }

  device_test::FakeFileTree tree;
};

TEST_F(DeviceTest, ReadsTheSystemItIsPointedAt) {
  tree.write("sys/devices/virtual/dmi/id/product_name", "Galaxy Tab A\n");
  tree.write("etc/machine-id", "4f1c2a9be0d34c7a8b6e5d4c3b2a1908\n");
  Device& device = engine.addModule(std::make_unique<Device>(fakeSystem()));

  EXPECT_EQ(device.info().model, "Galaxy Tab A");
  // Not the text of machine-id: the identifier also depends on the application key, here the
  // default one. The next test gets a different identifier from the same file.
  EXPECT_EQ(device.info().uniqueIdentifier, "b4d3e60a08494604824d55c71054ba07");
  EXPECT_EQ(device.language().tag(), "tr-TR");
  EXPECT_EQ(&Device::current(), &device);
  EXPECT_EQ(device.platform(), Device::buildPlatform());
}

TEST_F(DeviceTest, TheApplicationKeyIsASettingThatChangesTheIdentifier) {
  tree.write("etc/machine-id", "4f1c2a9be0d34c7a8b6e5d4c3b2a1908\n");
  DeviceOptions options = fakeSystem();
  EXPECT_EQ(options.applicationKey, DeviceOptions::kDefaultApplicationKey);
  options.applicationKey = "4c3cf610d31f4697aa45e6c626efc0ab";
  EXPECT_EQ(Device(options).info().uniqueIdentifier, "b3f2016fd2bd44a1b18d80fe53794f81");

  // A malformed key fails in the constructor, before anything can ask for the identifier.
  options.applicationKey = "not a key";
  EXPECT_THROW(Device{options}, std::invalid_argument);
}

TEST_F(DeviceTest, WithoutSetUpTheBuildPlatformGivesDesktopAnswers) {
  // Nothing has added a Device yet; the call to current() below adds one and later calls return
  // that same object.
  EXPECT_EQ(engine.module<Device>(), nullptr);
  Device& device = Device::current();
  EXPECT_EQ(engine.module<Device>(), &device);
  EXPECT_EQ(&Device::current(), &device);
  EXPECT_FALSE(device.android().isAvailable());
  EXPECT_EQ(device.android().findClass("java.util.Locale").error(), "not Android");
  EXPECT_FALSE(device.ios().isAvailable());
  EXPECT_EQ(device.ios().deviceLanguageCode().error(), "not iOS");
#if !defined(__ANDROID__)
  EXPECT_FALSE(device.isAndroid());
#endif
}

TEST_F(DeviceTest, TestsPretendToBeAPhoneWithFakeBridges) {
  Device& device = engine.addModule(std::make_unique<Device>(fakeSystem()));
  device.setPlatform(DevicePlatform::Android);
  auto java = std::make_unique<FakeAndroidBridge>(28);
  // Taken before the move, because the device owns the bridge from then on; it is last used before
  // the bridge is replaced further down.
  FakeAndroidBridge& fake = *java;
  device.setAndroidBridge(std::move(java));
  device.setIosPlugin(std::make_unique<FakeIosPlugin>("ja", "JP"));

  EXPECT_TRUE(Device::current().isAndroid());
  EXPECT_FALSE(Device::current().isIPhone());
  AndroidBridge& bridge = Device::current().android();
  const JavaObject version = bridge.findClass("android.os.Build$VERSION").value();
  EXPECT_EQ(bridge.staticIntField(version, "SDK_INT").value(), 28);
  // One call for findClass and one for staticIntField.
  EXPECT_EQ(fake.calls().size(), 2u);
  EXPECT_EQ(Device::current().ios().deviceLanguageCountryCode().value(), "ja-JP");

  // Null does not leave the device without a bridge: it goes back to the desktop answers, which
  // report errors.
  device.setAndroidBridge(nullptr);
  device.setIosPlugin(nullptr);
  EXPECT_EQ(device.android().findClass("android.os.Build$VERSION").error(), "not Android");
  EXPECT_EQ(device.ios().deviceCountryCode().error(), "not iOS");
}

TEST_F(DeviceTest, TheRendererReplacesOnlyTheGraphicsPart) {
  tree.write("proc/meminfo", "MemTotal: 2097152 kB\n");
  Device& device = engine.addModule(std::make_unique<Device>(fakeSystem()));
  // A copy, so that it keeps the old values after setGraphicsInfo and can serve as the base of the
  // expected result.
  const DeviceInfo before = device.info();
  EXPECT_EQ(before.graphics.deviceName, "Headless");

  GraphicsInfo graphics;
  graphics.deviceName = "Mali-G52";
  graphics.deviceType = "OpenGLES3";
  graphics.memorySizeMegabytes = 512;
  graphics.shaderLevel = 35;
  graphics.maxTextureSize = 8192;
  device.setGraphicsInfo(graphics);

  EXPECT_EQ(device.info().graphics, graphics);
  DeviceInfo expected = before;
  expected.graphics = graphics;
  EXPECT_EQ(device.info(), expected);
  // The file gives 2097152 kB, and 2097152 / 1024 = 2048 megabytes.
  EXPECT_EQ(device.info().systemMemorySizeMegabytes, 2048);
}

}  // namespace
}  // namespace platform
