/*
 * Runs the Android vibration engine against a fake Java bridge and compares the exact calls that
 * reach the vibrator. phone() prepares the bridge for a given API level, and vibrationCalls()
 * filters the recorded calls down to those that matter. The cases cover the fallback from
 * predefined effects to one-shot effects, waveforms and plain durations on older levels, and the
 * pure helpers that convert waveforms and amplitudes. They also cover refused input and the state
 * after Dispose().
 */
#include "framework/haptics/AndroidVibrationEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/FakeAndroidBridge.h"
#include "platform/log/Log.h"

namespace {

using Orvel::AndroidVibrationEngine;
using Orvel::HapticFeedbackType;
using platform::FakeAndroidBridge;
using platform::JavaCallKind;

/// A phone of `apiLevel` with a vibrator whose effects come back labelled "effect".
FakeAndroidBridge phone(int apiLevel) {
  FakeAndroidBridge java(apiLevel);
  // The answers form a chain: the activity class gives "activity", whose system service is
  // "vibrator". A missing link would leave the engine without a vibrator to call.
  java.answerObject(platform::AndroidBridge::kActivityClass, "currentActivity", "activity");
  java.answerObject("activity", "getSystemService", "vibrator");
  java.answer("vibrator", "hasVibrator", platform::JavaValue::ofBool(true));
  for (const char* method : {"createPredefined", "createOneShot", "createWaveform"}) {
    java.answerObject(FakeAndroidBridge::kVibrationEffectClass, method, "effect");
  }
  return java;
}

/// The vibration calls only: effects made and the vibrator's methods.
std::vector<std::string> vibrationCalls(const FakeAndroidBridge& java) {
  std::vector<std::string> texts;
  for (const auto& call : java.calls()) {
    // Static calls count whatever their class, so an unexpected one also breaks the exact
    // comparison. Lookups on the activity are left out.
    const bool effect = call.kind == JavaCallKind::CallStatic;
    const bool vibrator = call.kind == JavaCallKind::Call && call.target == "vibrator";
    if (effect || vibrator) texts.push_back(call.text);
  }
  return texts;
}

TEST(AndroidVibrationEngineTest, FeedbackFollowsTheApiLevel) {
  struct Case {
    int apiLevel;
    HapticFeedbackType type;
    std::vector<std::string> calls;
    std::vector<std::string> messages;
  };
  const std::string effects = "callStatic android.os.VibrationEffect.";
  // Each row follows one fallback. At level 27 the predefined effect is refused, so Heavy becomes
  // a one-shot of 20 ms at amplitude 250, the value amplitudeMapper gives for effect 5. At 23 the
  // one-shot is refused as well, which leaves two messages and a plain 20 ms vibration. At 22 a
  // waveform turns into a wait/on pattern, and at 19 even that gives way to 20 ms. Soft, Rigid and
  // an unknown value make no call.
  const Case cases[] = {
      {30, HapticFeedbackType::FeedbackLight, {effects + "createPredefined(1)", "call vibrator.vibrate(effect)"}, {}},
      {27,
       HapticFeedbackType::FeedbackHeavy,
       {effects + "createOneShot(20L, 250)", "call vibrator.vibrate(effect)"},
       {"[AndroidVibrationEngine::createPredefined] API 29 Not Supported! Current API Level: 27"}},
      {22,
       HapticFeedbackType::FeedbackWarning,
       {"call vibrator.vibrate([0L, 25L, 200L, 25L], -1)"},
       {"[AndroidVibrationEngine::createWaveform] API 26 Not Supported! Current API Level: 22"}},
      {23,
       HapticFeedbackType::FeedbackSelection,
       {"call vibrator.vibrate(20L)"},
       {"API 29 Not Supported! Current API Level: 23", "[AndroidVibrationEngine::createOneShot] API 26 Not Supported!"}},
      {19,
       HapticFeedbackType::FeedbackError,
       {"call vibrator.vibrate(20L)"},
       {"[AndroidVibrationEngine::createWaveform] API 21 Not Supported! Current API Level: 19"}},
      {30, HapticFeedbackType::FeedbackSoft, {}, {}},
      {30, HapticFeedbackType::FeedbackRigid, {}, {}},
      {30, static_cast<HapticFeedbackType>(42), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.apiLevel) + " " + std::to_string(static_cast<int>(c.type)));
    FakeAndroidBridge java = phone(c.apiLevel);
    platform::LogCapture log;
    {
      // Lives in an inner block so that its destructor has run before the live references are
      // counted.
      AndroidVibrationEngine vibration(java);
      vibration.feedback(c.type);
      EXPECT_EQ(vibrationCalls(java), c.calls);
      // Looks for parts of messages, so a row may give just a fragment, and extra log lines do not
      // fail it.
      for (const std::string& message : c.messages) EXPECT_TRUE(log.contains(message)) << message;
    }
    EXPECT_TRUE(java.liveReferences().empty());  // every reference given back
  }
}

TEST(AndroidVibrationEngineTest, WaveformsBecomeWaitOnPatterns) {
  struct Case {
    std::vector<std::int64_t> timings;
    std::vector<int> amplitudes;
    std::vector<std::int64_t> pattern;
  };
  // A pattern starts with a wait and then alternates on and off, so a waveform that begins with
  // vibration gets a leading 0. In the third row the silent 10 and 20 add up to a wait of 30, and
  // the sounding 30 and 40 to 70. A waveform of silence alone gives an empty pattern.
  const Case cases[] = {
      {{25, 125, 25}, {50, 0, 50}, {0, 25, 125, 25}},
      {{25, 75, 25, 75, 25, 75, 25}, {50, 0, 50, 0, 50, 0, 250}, {0, 25, 75, 25, 75, 25, 75, 25}},
      {{10, 20, 30, 40}, {0, 0, 9, 9}, {30, 70}},  // like segments merge
      {{10, 20}, {5, 0}, {0, 10}},                 // trailing silence is dropped
      {{10, 20}, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AndroidVibrationEngine::remapWaveFormToPattern(c.timings, c.amplitudes), c.pattern);
  }
}

TEST(AndroidVibrationEngineTest, AmplitudeMapOfThePredefinedEffects) {
  // Only 0, 1, 2 and 5 have amplitudes of their own; the negative value and the gaps 3 and 4 share
  // the default of 30.
  const std::pair<int, int> cases[] = {{0, 15}, {1, 50}, {2, 150}, {5, 250}, {-1, 30}, {3, 30}, {4, 30}};
  for (const auto& [effect, amplitude] : cases) EXPECT_EQ(AndroidVibrationEngine::amplitudeMapper(effect), amplitude);
}

TEST(AndroidVibrationEngineTest, TimingsShorterThanAmplitudesAreRefused) {
  // One level that has waveform effects and one that needs the pattern fallback: both must refuse
  // the input before anything reaches the vibrator.
  for (int apiLevel : {30, 22}) {
    FakeAndroidBridge java = phone(apiLevel);
    AndroidVibrationEngine vibration(java);
    platform::LogCapture log;
    vibration.createWaveform({25, 50}, {50, 0, 50}, -1);
    EXPECT_TRUE(vibrationCalls(java).empty());
    EXPECT_TRUE(log.contains("2 timings for 3 amplitudes"));
  }
  platform::LogCapture log;
  EXPECT_TRUE(AndroidVibrationEngine::remapWaveFormToPattern({25}, {50, 50}).empty());
  EXPECT_EQ(log.count(platform::LogLevel::Error), 1u);
}

TEST(AndroidVibrationEngineTest, CallsAfterDisposeDoNothing) {
  FakeAndroidBridge java = phone(30);
  AndroidVibrationEngine vibration(java);
  EXPECT_TRUE(vibration.hasVibrator());
  vibration.Dispose();
  // Forgets the calls made so far, so the empty list at the end speaks for the calls after
  // Dispose() alone.
  java.clearCalls();
  vibration.feedback(HapticFeedbackType::FeedbackHeavy);
  vibration.vibrate(40);
  vibration.vibrate({0, 10}, -1);
  vibration.Cancel();
  EXPECT_FALSE(vibration.hasVibrator());
  EXPECT_TRUE(java.calls().empty());
  vibration.Dispose();  // twice is harmless
}

TEST(AndroidVibrationEngineTest, VibratorQueryNeedsApiLevelEleven) {
  // This phone would answer true, so the false result has to come from the API level.
  FakeAndroidBridge old = phone(10);
  EXPECT_FALSE(AndroidVibrationEngine(old).hasVibrator());
  FakeAndroidBridge current = phone(30);
  current.answer("vibrator", "hasVibrator", platform::JavaValue::ofBool(false));
  EXPECT_FALSE(AndroidVibrationEngine(current).hasVibrator());
}

}  // namespace
