/*
 * Pins down how reduced motion is decided and what follows from it. A stored choice of the player
 * comes first, then the device's preference, and shake, flight ease and blink floor are read from
 * that one answer.
 */
#include "framework/cameras/MotionSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TemporaryDirectory.h"
#include "support/EngineFixture.h"

namespace {

using Orvel::MotionSettings;

// The directory is declared before the preferences because their file path is taken from it.
class MotionSettingsTest : public EngineFixture {
 protected:
  platform::Device& device = platform::Device::of(engine);
  TemporaryDirectory directory;
  platform::Preferences& preferences =
      engine.addModule(std::make_unique<platform::Preferences>(directory.file("preferences.json")));
};

TEST_F(MotionSettingsTest, ThePlayersChoiceWinsOverTheDevicesPreference) {
  struct Case {
    // Empty means that the player has not chosen, which differs from having chosen full motion.
    std::optional<bool> chosen;
    bool devicePrefers;
    bool reduced;
  };
  const Case cases[] = {
      {std::nullopt, false, false},
      {std::nullopt, true, true},  // a browser that asks for less motion, before any choice
      {false, true, false},
      {true, false, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(testing::Message() << "chosen " << (each.chosen ? int(*each.chosen) : -1) << ", device "
                                    << each.devicePrefers);
    // The store keeps its value from one case to the next, so a case without a choice has to
    // delete the key.
    if (each.chosen) MotionSettings::setReducedMotion(*each.chosen);
    else preferences.deleteKey(MotionSettings::kReducedMotionKey);
    device.setPrefersReducedMotion(each.devicePrefers);

    EXPECT_EQ(MotionSettings::isReducedMotion(), each.reduced);
    EXPECT_FLOAT_EQ(MotionSettings::shakeStrength(2.0f), each.reduced ? 0.5f : 2.0f);
    EXPECT_EQ(MotionSettings::flightEase(platform::Ease::OutExpo),
              each.reduced ? platform::Ease::InOutSine : platform::Ease::OutExpo);
    EXPECT_FLOAT_EQ(MotionSettings::blinkFloor(), each.reduced ? MotionSettings::kReducedBlink : 0.0f);
  }
  MotionSettings::setReducedMotion(true);
  // The fallback of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(preferences.getInt(MotionSettings::kReducedMotionKey, -1), 1) << "kept in the preferences store";
}

// Uses no fixture, so no engine provides a device or preferences, and the answer must fall back to
// full motion.
TEST(MotionSettingsWithoutAWorldTest, MovesAsAuthored) {
  EXPECT_FALSE(MotionSettings::isReducedMotion());
  EXPECT_FLOAT_EQ(MotionSettings::shakeStrength(2.0f), 2.0f);
}

}  // namespace
