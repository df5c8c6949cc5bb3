/*
 * Checks haptic feedback in a browser, where a feedback becomes a list of durations handed to the
 * device's vibrator. A recording vibrator stores each list in the fixture, and the tests compare
 * what was played for every kind, for routines, and with the motor or the platform changed.
 * Feedback acts within the call; only routines need frames.
 */
#include "framework/haptics/HapticWebInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/haptics/HapticFeedbackType.h"
#include "framework/haptics/HapticManager.h"
#include "platform/device/Device.h"
#include "platform/device/Vibrator.h"
#include "support/EngineFixture.h"

namespace {

using Orvel::HapticFeedbackType;
using Orvel::HapticManager;

/// A browser's motor that records the patterns it is asked to play.
class RecordingVibrator : public platform::Vibrator {
 public:
  RecordingVibrator(std::vector<std::vector<int>>& played, bool present) : played_(played), present_(present) {}
  bool hasVibrator() const override { return present_; }
  void vibrate(const std::vector<int>& pattern) override { played_.push_back(pattern); }

 private:
  // Refers to the fixture's list, since the device owns the vibrator and a test may replace it;
  // records from each vibrator land in the same place.
  std::vector<std::vector<int>>& played_;
  bool present_;
};

/// A phone's browser with a vibration motor, and a haptic manager.
class HapticWebInterfaceTest : public EngineFixture {
 protected:
  HapticWebInterfaceTest() {
    device.setPlatform(platform::DevicePlatform::Web);
    device.setVibrator(std::make_unique<RecordingVibrator>(played, true));
    manager = &platform::SceneObject::create("Haptics").addComponent<HapticManager>();
  }

  platform::Device& device = engine.addModule(std::make_unique<platform::Device>());
  std::vector<std::vector<int>> played;
  HapticManager* manager = nullptr;
};

TEST_F(HapticWebInterfaceTest, EachKindPlaysItsPatternAndTheSilentOnesNothing) {
  struct Case {
    HapticFeedbackType type;
    std::vector<int> pattern;
  };
  // Durations are in milliseconds and alternate between vibration and pause, so {25, 125, 25} is
  // two pulses with a gap of 125. Values outside the enum, 9 and -1, are as silent as Soft and
  // Rigid.
  const Case cases[] = {
      {HapticFeedbackType::FeedbackLight, {15}},
      {HapticFeedbackType::FeedbackMedium, {25}},
      {HapticFeedbackType::FeedbackHeavy, {40}},
      {HapticFeedbackType::FeedbackSoft, {}},
      {HapticFeedbackType::FeedbackRigid, {}},
      {HapticFeedbackType::FeedbackSuccess, {25, 125, 25}},
      {HapticFeedbackType::FeedbackWarning, {25, 200, 25}},
      {HapticFeedbackType::FeedbackError, {25, 75, 25, 75, 25, 75, 25}},
      {HapticFeedbackType::FeedbackSelection, {10}},
      {static_cast<HapticFeedbackType>(9), {}},
      {static_cast<HapticFeedbackType>(-1), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    played.clear();
    HapticManager::Feedback(c.type);
    // Silence means no call at all; a call with an empty pattern would leave one entry in the list
    // and fail.
    if (c.pattern.empty()) {
      EXPECT_TRUE(played.empty());
    } else {
      EXPECT_EQ(played, (std::vector<std::vector<int>>{c.pattern}));
    }
  }
  EXPECT_TRUE(manager->isSupport());
}

TEST_F(HapticWebInterfaceTest, RoutinesVibrateAtTheirTimesAndTheSwitchMutesThem) {
  HapticManager::Repeat(HapticFeedbackType::FeedbackLight, 3, 0.2f);
  // One second of frames, longer than the 0.6 s that three feedbacks take, so a fourth would be
  // noticed.
  for (int i = 0; i < 100; ++i) step(0.01);
  EXPECT_EQ(played.size(), 3u);

  played.clear();
  manager->setIsActive(false);
  HapticManager::Feedback(HapticFeedbackType::FeedbackHeavy);
  EXPECT_TRUE(played.empty());
}

TEST_F(HapticWebInterfaceTest, NoMotorOrAnotherPlatformFeelsNothing) {
  device.setVibrator(std::make_unique<RecordingVibrator>(played, false));
  HapticManager::Feedback(HapticFeedbackType::FeedbackHeavy);
  EXPECT_FALSE(manager->isSupport());

  // The motor is back, so the platform alone now decides that nothing is felt.
  device.setVibrator(std::make_unique<RecordingVibrator>(played, true));
  device.setPlatform(platform::DevicePlatform::Desktop);
  HapticManager::Feedback(HapticFeedbackType::FeedbackHeavy);
  EXPECT_FALSE(manager->isSupport());
  EXPECT_TRUE(played.empty());

  // Null gives the device without a motor back.
  device.setPlatform(platform::DevicePlatform::Web);
  device.setVibrator(nullptr);
  EXPECT_FALSE(device.vibrator().hasVibrator());
  EXPECT_FALSE(manager->isSupport());
}

}  // namespace
