/*
 * Pins down two implementations of the iOS plugin: the desktop one, which ignores haptics and
 * answers locale questions with an error, and the fake, which records calls and answers with the
 * codes it was built from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/DesktopIosPlugin.h"
#include "platform/device/FakeIosPlugin.h"

namespace platform {
namespace {

TEST(DesktopIosPluginTest, HapticsDoNothingAndCodesReportNotIos) {
  DesktopIosPlugin plugin;
  EXPECT_FALSE(plugin.isAvailable());
  // These must be harmless without a device, so shared code can call them without asking
  // isAvailable first.
  plugin.hapticEnable();
  plugin.hapticFeedback(3);
  plugin.hapticDisable();
  EXPECT_FALSE(plugin.hapticIsSupport());
  EXPECT_EQ(plugin.deviceLanguageCode().error(), "not iOS");
  EXPECT_EQ(plugin.deviceCountryCode().error(), "not iOS");
  EXPECT_EQ(plugin.deviceLanguageCountryCode().error(), "not iOS");
  // Taking the value of a failed result throws, so callers have to look at the error first.
  EXPECT_THROW((void)plugin.deviceLanguageCode().value(), BridgeError);
}

TEST(FakeIosPluginTest, RecordsEntryPointsInOrderAndAnswersAsTheDevice) {
  FakeIosPlugin plugin("fr", "CA");
  EXPECT_TRUE(plugin.isAvailable());
  EXPECT_FALSE(plugin.hapticEnabled());
  plugin.hapticEnable();
  EXPECT_TRUE(plugin.hapticEnabled());
  EXPECT_TRUE(plugin.hapticIsSupport());
  plugin.hapticFeedback(8);
  plugin.hapticDisable();
  EXPECT_FALSE(plugin.hapticEnabled());
  EXPECT_EQ(plugin.deviceLanguageCode().value(), "fr");
  EXPECT_EQ(plugin.deviceCountryCode().value(), "CA");
  EXPECT_EQ(plugin.deviceLanguageCountryCode().value(), "fr-CA");
  // isAvailable and hapticEnabled were called too but are not listed. The argument of
  // hapticFeedback is part of its entry.
  EXPECT_EQ(plugin.calls(),
            (std::vector<std::string>{"hapticEnable", "hapticIsSupport", "hapticFeedback(8)",
                                      "hapticDisable", "deviceLanguageCode", "deviceCountryCode",
                                      "deviceLanguageCountryCode"}));
}

TEST(FakeIosPluginTest, ADeviceWithoutHapticsOrLocaleSaysSo) {
  FakeIosPlugin plugin("en", "", false);
  // Without haptic support the request is accepted but the enabled state stays false.
  plugin.hapticEnable();
  EXPECT_FALSE(plugin.hapticEnabled());
  EXPECT_FALSE(plugin.hapticIsSupport());
  // A device that names no country: the joined code keeps its "-".
  EXPECT_EQ(plugin.deviceLanguageCountryCode().value(), "en-");

  plugin.failLocale("locale unavailable");
  EXPECT_EQ(plugin.deviceLanguageCode().error(), "locale unavailable");
  // This call ends the failure, and the plugin gives its original language again.
  plugin.failLocale("");
  EXPECT_EQ(plugin.deviceLanguageCode().value(), "en");
}

}  // namespace
}  // namespace platform
