/*
 * Tests the haptic manager from its static calls down to the device: single feedbacks, repeats,
 * endless routines and custom sequences. The main fixture gives it a fake Android phone, and run()
 * advances the engine in small frames and turns the recorded bridge calls into a list of effects
 * and a list of times. The tests then compare counts and gaps in those lists. Two further tests
 * build their own engine, for iOS and desktop and for the case without a manager.
 */
#include "framework/haptics/HapticManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/haptics/VibrationSettings.h"
#include "platform/device/Device.h"
#include "platform/device/FakeAndroidBridge.h"
#include "platform/device/FakeIosPlugin.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "support/EngineFixture.h"

namespace {

using Orvel::HapticFeedbackType;
using Orvel::HapticManager;
using platform::FakeAndroidBridge;

// Frame length in seconds. Routines advance by frames, so the timing checks allow an error of one
// frame.
constexpr double kFrame = 0.01;

/// An Android phone at API level 30 whose vibrator records what it is asked; a haptic manager.
class HapticManagerTest : public EngineFixture {
 protected:
  HapticManagerTest() {
    auto bridge = std::make_unique<FakeAndroidBridge>(30);
    // Kept because ownership moves to the device below; the pointer stays usable as long as the
    // device keeps this bridge.
    java = bridge.get();
    java->answerObject(platform::AndroidBridge::kActivityClass, "currentActivity", "activity");
    java->answerObject("activity", "getSystemService", "vibrator");
    java->answer("vibrator", "hasVibrator", platform::JavaValue::ofBool(true));
    java->answerObject(FakeAndroidBridge::kVibrationEffectClass, "createPredefined", "effect");
    java->answerObject(FakeAndroidBridge::kVibrationEffectClass, "createWaveform", "effect");
    device.setPlatform(platform::DevicePlatform::Android);
    device.setAndroidBridge(std::move(bridge));
    manager = &platform::SceneObject::create("Haptics").addComponent<HapticManager>();
  }

  /// Runs frames for `seconds` and notes the time of every vibration in them.
  void run(double seconds) {
    // The added half rounds to the nearest frame count; a quotient just below 60 would otherwise
    // be cut to 59.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      step(kFrame);
      elapsed += kFrame;
      // Reads on from where the last frame stopped, so each call is noted once. A vibration made
      // directly between two runs gets the time of the first frame that follows.
      for (std::size_t c = seen; c < java->calls().size(); ++c) {
        const auto& call = java->calls()[c];
        if (call.kind == platform::JavaCallKind::CallStatic) effects.push_back(call.text);
        if (call.target == "vibrator" && call.member == "vibrate") times.push_back(elapsed);
      }
      seen = java->calls().size();
    }
  }

  // Initialised before the constructor body, which already configures it; the engine belongs to
  // the base class and exists earlier still.
  platform::Device& device = engine.addModule(std::make_unique<platform::Device>());
  FakeAndroidBridge* java = nullptr;
  HapticManager* manager = nullptr;
  double elapsed = 0.0;
  std::size_t seen = 0;
  // One entry per vibrate call, on the clock of `elapsed`. The effects list holds the static calls
  // that created them.
  std::vector<double> times;
  std::vector<std::string> effects;
};

TEST_F(HapticManagerTest, FeedbackReachesTheAndroidVibrator) {
  HapticManager::Feedback(HapticFeedbackType::FeedbackLight);
  run(kFrame);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects.front(), "callStatic android.os.VibrationEffect.createPredefined(1)");
  EXPECT_TRUE(manager->isSupport());
}

TEST_F(HapticManagerTest, RepeatCountsAsTheNextWholeNumberAtItsInterval) {
  struct Case {
    float count;
    std::size_t feedbacks;
  };
  // A fraction rounds up, so 2.5 gives three feedbacks, and zero gives none.
  for (const Case& c : {Case{3.0f, 3}, Case{2.5f, 3}, Case{0.0f, 0}}) {
    SCOPED_TRACE(c.count);
    times.clear();
    HapticManager::Repeat(HapticFeedbackType::FeedbackMedium, c.count, 0.2f);
    // Three feedbacks at 0.2 s are over well before 1.5 s, so a surplus one would show.
    run(1.5);
    ASSERT_EQ(times.size(), c.feedbacks);
    // The extra 1e-9 absorbs the rounding error of summing frame times.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.2, kFrame + 1e-9);
  }
}

TEST_F(HapticManagerTest, ANewRepeatReplacesTheRunningOneButAnEndlessRoutineDoesNot) {
  // The first feedback comes after one interval, at 0.2 s, and the replacement at 0.1 s beats it.
  // Heavy is then due at about 0.3 s and the endless routine at about 1.1 s. The checks at 0.6 s
  // and 1.2 s therefore see one effect and then two.
  HapticManager::Repeat(HapticFeedbackType::FeedbackLight, 5, 0.2f);
  run(0.1);
  HapticManager::Repeat(HapticFeedbackType::FeedbackHeavy, 1, 0.2f);
  HapticManager::StartHaptic(HapticFeedbackType::FeedbackLight, 1.0f);
  run(0.5);
  // The second repeat's one Heavy feedback; the first repeat's Light ones never come.
  EXPECT_EQ(effects, (std::vector<std::string>{"callStatic android.os.VibrationEffect.createPredefined(5)"}));
  run(0.6);
  EXPECT_EQ(effects.size(), 2u);  // the endless routine's first feedback at one second
  HapticManager::StopHaptic();
  HapticManager::StopHaptic();  // twice is harmless
  // Two seconds would hold further feedbacks of the one-second routine if it were still running.
  run(2.0);
  EXPECT_EQ(effects.size(), 2u);
}

TEST_F(HapticManagerTest, CustomSequenceWaitsBeforeEachOfItsFeedbacks) {
  HapticManager::CreateCustom({HapticFeedbackType::FeedbackLight, HapticFeedbackType::FeedbackHeavy}, {0.0f, 0.5f});
  run(1.0);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_LE(times[0], 2 * kFrame);
  EXPECT_NEAR(times[1] - times[0], 0.5, kFrame + 1e-9);
  EXPECT_EQ(effects[1], "callStatic android.os.VibrationEffect.createPredefined(5)");
}

TEST_F(HapticManagerTest, UnequalCustomListsAreAConfigurationError) {
  HapticManager::CreateCustom({HapticFeedbackType::FeedbackLight}, {0.3f});
  try {
    // The lengths are compared before the running sequence is replaced, so the one started above
    // still gives its feedback at 0.3 s.
    manager->createCustom({HapticFeedbackType::FeedbackLight}, {0.1f, 0.2f});
    FAIL() << "no error";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_STREQ(error.what(), "[HapticManageR::createCustom] type and interval list length is not equal!");
  }
  run(0.5);
  EXPECT_EQ(times.size(), 1u);  // the running sequence goes on
}

TEST_F(HapticManagerTest, ZeroIntervalRoutinesKeepTheMinimumInterval) {
  platform::LogCapture log;
  HapticManager::StartHaptic(HapticFeedbackType::FeedbackLight, 0.0f);
  HapticManager::Repeat(HapticFeedbackType::FeedbackLight, 100, 0.0f);
  // One warning for each of the two calls with a zero interval.
  EXPECT_EQ(log.count(platform::LogLevel::Warning), 2u);
  run(1.0);
  // Two routines, each at most one feedback per minimum interval, not one per frame.
  EXPECT_LE(times.size(), static_cast<std::size_t>(2 * (1.0 / HapticManager::kMinimumInterval) + 2));
  // Guards against routines that stall. The upper bound guards against one feedback per frame,
  // which would give up to 200 for two routines in 100 frames; its +2 leaves each routine one
  // extra.
  EXPECT_GE(times.size(), 20u);
}

TEST_F(HapticManagerTest, InactiveManagerKeepsTimingButNeverVibrates) {
  manager->setIsActive(false);
  HapticManager::Repeat(HapticFeedbackType::FeedbackLight, 4, 0.1f);
  // Feedbacks one and two fall due at 0.1 s and 0.2 s while the manager is inactive and are lost,
  // not delayed. Three and four, at 0.3 s and 0.4 s, come after it is switched on again.
  run(0.25);
  EXPECT_TRUE(times.empty());
  manager->setIsActive(true);
  run(0.3);
  EXPECT_EQ(times.size(), 2u);  // the routine went on meanwhile: feedbacks three and four
}

TEST_F(HapticManagerTest, VibrationSettingIsStoredAndSwitchesTheManager) {
  const std::string path = testing::TempDir() + "vibration_settings_preferences.json";
  // A file left by an earlier run could hold a stored value, and the first check expects the
  // default, which is on.
  std::remove(path.c_str());
  auto& preferences = engine.addModule(std::make_unique<platform::Preferences>(path));
  EXPECT_TRUE(Orvel::VibrationSettings::isVibrationOn());
  Orvel::VibrationSettings::setVibrationOn(false);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(preferences.getInt(Orvel::VibrationSettings::kVibrationKey, -1), 0);
  EXPECT_FALSE(manager->isActive());
  HapticManager::Feedback(HapticFeedbackType::FeedbackHeavy);
  run(kFrame);
  EXPECT_TRUE(times.empty());
  Orvel::VibrationSettings::setVibrationOn(true);
  EXPECT_TRUE(manager->isActive());
  std::remove(path.c_str());
}

TEST(HapticManagerPlatformTest, IosUsesThePluginAndTheDesktopFeelsNothing) {
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  engine.createScene("Main");
  auto& device = engine.addModule(std::make_unique<platform::Device>());
  auto plugin = std::make_unique<platform::FakeIosPlugin>();
  platform::FakeIosPlugin* ios = plugin.get();
  device.setIosPlugin(std::move(plugin));
  auto& manager = platform::SceneObject::create("Haptics").addComponent<HapticManager>();

  // Set after the manager was created, as is the change to iPhone below, so the manager has to
  // follow the device's current platform. The plugin is installed already, yet the desktop must
  // not call it.
  device.setPlatform(platform::DevicePlatform::Desktop);
  manager.feedback(HapticFeedbackType::FeedbackHeavy);
  EXPECT_FALSE(manager.isSupport());
  EXPECT_TRUE(ios->calls().empty());

  device.setPlatform(platform::DevicePlatform::IPhone);
  manager.enable();
  manager.feedback(HapticFeedbackType::FeedbackSuccess);
  EXPECT_TRUE(manager.isSupport());
  manager.disable();
  // The exact list also proves that the desktop part left no call behind and that each manager
  // call reached the plugin once, in order.
  EXPECT_EQ(ios->calls(), (std::vector<std::string>{"hapticEnable", "hapticFeedback(5)", "hapticIsSupport", "hapticDisable"}));
}

TEST(HapticManagerPlatformTest, StaticFormsDoNothingWithoutAManager) {
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  engine.createScene("Main");
  // With no manager in the scene the static forms have nothing to act on and must return quietly.
  HapticManager::Feedback(HapticFeedbackType::FeedbackHeavy);
  HapticManager::StopHaptic();
  EXPECT_EQ(HapticManager::instance(), nullptr);
}

}  // namespace
