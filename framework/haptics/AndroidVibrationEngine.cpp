/*
 * Turns haptic requests into Java calls on the vibrator service, stepping down to simpler calls as
 * the API level drops. Requests pass through ready, which does the lookups the first time and
 * afterwards only reports whether a vibrator is held. Newer devices get an effect object built,
 * played and released in vibrateWithEffect; older ones get a plain duration or an on/off pattern.
 * Failed bridge calls in the playing paths are logged and not thrown, so callers get no result
 * back.
 */
#include "framework/haptics/AndroidVibrationEngine.h"

#include <string>

#include "platform/log/Log.h"

namespace Orvel {
namespace {

using platform::JavaObject;
using platform::JavaValue;

// Lowest API levels for, in order, predefined effects, the effect class with its one-shots and
// waveforms, on/off patterns, and the hasVibrator query.
constexpr int kPredefinedLevel = 29;
constexpr int kEffectLevel = 26;
constexpr int kPatternLevel = 21;
constexpr int kVibratorQueryLevel = 11;

}  // namespace

// The effect class reference outlives Dispose and is given back only here. The bridge is held by
// reference, so it must still exist at this point.
AndroidVibrationEngine::~AndroidVibrationEngine() {
  Dispose();
  _bridge.release(_vibrationEffectClass);
  _vibrationEffectClass = {};
}

bool AndroidVibrationEngine::ready() {
  if (_disposed) return false;
  if (!_initialized) {
    // Set before the lookups, so a device where they fail is asked once and not on every request.
    _initialized = true;
    const auto activityClass = _bridge.findClass(platform::AndroidBridge::kActivityClass);
    if (activityClass) {
      const auto activity = _bridge.staticObjectField(activityClass.value(), "currentActivity");
      if (activity && !activity.value().isNull()) {
        const auto service = _bridge.call(activity.value(), "getSystemService", {JavaValue::ofString("vibrator")});
        if (service && service.value().type() == platform::JavaType::Object) {
          // This reference is kept until Dispose, while the activity and its class are released as
          // soon as the service has been fetched.
          _vibrator = service.value().objectValue();
        } else {
          platform::Log::error("[AndroidVibrationEngine] no vibrator service: {0}", service ? "null" : service.error());
        }
        _bridge.release(activity.value());
      }
      _bridge.release(activityClass.value());
    }
    if (const auto version = _bridge.findClass(kVersionClass)) {
      // A failed read leaves level 0, which fails every level check, so requests end in the plain
      // timed vibration.
      _androidAPILevel = _bridge.staticIntField(version.value(), "SDK_INT").valueOr(0);
      _bridge.release(version.value());
    }
    // Needs the level read just above. Android has had this class only since API 26, so older
    // devices are not asked for it.
    if (checkAPICondition(kEffectLevel)) {
      if (const auto effectClass = _bridge.findClass(kVibrationEffectClass)) _vibrationEffectClass = effectClass.value();
    }
  }
  return !_vibrator.isNull();
}

int AndroidVibrationEngine::androidAPILevel() {
  // Called for its lookups. The result is ignored because the level is known even where there is
  // no vibrator. Disposing before any other use leaves it at 0.
  ready();
  return _androidAPILevel;
}

// Feedback ------------------------------------------------------------------------------------------

void AndroidVibrationEngine::feedback(HapticFeedbackType type) {
  // Single pulses go out as predefined effect numbers, which createPredefined can also turn into a
  // strength on older devices. The longer kinds are waveforms, given as milliseconds and a
  // strength for each segment.
  switch (type) {
    case HapticFeedbackType::FeedbackLight:
      createPredefined(static_cast<int>(VibrationEffectID::EffectDoubleClick));
      break;
    case HapticFeedbackType::FeedbackMedium:
      createPredefined(static_cast<int>(VibrationEffectID::EffectTick));
      break;
    case HapticFeedbackType::FeedbackHeavy:
      createPredefined(static_cast<int>(VibrationEffectID::EffectHeavyClick));
      break;
    case HapticFeedbackType::FeedbackSuccess:
      // 25 ms at strength 50, 125 ms of silence, then 25 ms at 50 again. The -1 means no repeat.
      createWaveform({25, 125, 25}, {50, 0, 50}, -1);
      break;
    case HapticFeedbackType::FeedbackWarning:
      createWaveform({25, 200, 25}, {50, 0, 150}, -1);
      break;
    case HapticFeedbackType::FeedbackError:
      createWaveform({25, 75, 25, 75, 25, 75, 25}, {50, 0, 50, 0, 50, 0, 250}, -1);
      break;
    case HapticFeedbackType::FeedbackSelection:
      createPredefined(static_cast<int>(VibrationEffectID::EffectClick));
      break;
    default:  // Soft, Rigid and values without a kind: Android has no effect for them
      break;
  }
}

// Effects -------------------------------------------------------------------------------------------

void AndroidVibrationEngine::logUnsupported(const char* method, int neededLevel) const {
  platform::Log::info(std::string("[AndroidVibrationEngine::") + method + "] API " + std::to_string(neededLevel) +
                      " Not Supported! Current API Level: " + std::to_string(_androidAPILevel));
}

void AndroidVibrationEngine::createPredefined(int effectId) {
  if (!ready()) return;
  if (checkAPICondition(kPredefinedLevel)) {
    vibrateWithEffect("createPredefined", {JavaValue::ofInt(effectId)});
    return;
  }
  logUnsupported("createPredefined", kPredefinedLevel);
  // The effect number becomes a strength here. At API 28 a heavy click, number 5, plays as 20 ms
  // at 250; below 26 the one-shot drops the strength too and only the 20 ms remain.
  createOneShot(DEFAULT_MILLISECONDS, amplitudeMapper(effectId));
}

void AndroidVibrationEngine::createOneShot(std::int64_t milliseconds, int amplitude) {
  if (!ready()) return;
  if (checkAPICondition(kEffectLevel)) {
    vibrateWithEffect("createOneShot", {JavaValue::ofLong(milliseconds), JavaValue::ofInt(amplitude)});
    return;
  }
  logUnsupported("createOneShot", kEffectLevel);
  vibrate(milliseconds);
}

void AndroidVibrationEngine::createWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                                            int repeat) {
  // Checked before ready, so the mismatch is logged even on a device without a vibrator.
  if (timings.size() < amplitudes.size()) {
    platform::Log::error("[AndroidVibrationEngine::createWaveform] {0} timings for {1} amplitudes; nothing is played",
                         timings.size(), amplitudes.size());
    return;
  }
  if (!ready()) return;
  if (checkAPICondition(kEffectLevel)) {
    vibrateWithEffect("createWaveform",
                      {JavaValue::ofLongArray(timings), JavaValue::ofIntArray(amplitudes), JavaValue::ofInt(repeat)});
  } else if (checkAPICondition(kPatternLevel)) {
    // The conversion merges and regroups segments, so a repeat index into the waveform would no
    // longer point at the same place in the pattern. The pattern is therefore played once.
    logUnsupported("createWaveform", kEffectLevel);
    vibrate(remapWaveFormToPattern(timings, amplitudes), -1);  // amplitudes and repeat are lost
  } else {
    logUnsupported("createWaveform", kPatternLevel);
    vibrate(DEFAULT_MILLISECONDS);
  }
}

void AndroidVibrationEngine::createWaveform(const std::vector<std::int64_t>& timings, int repeat) {
  if (!ready()) return;
  if (checkAPICondition(kEffectLevel)) {
    vibrateWithEffect("createWaveform", {JavaValue::ofLongArray(timings), JavaValue::ofInt(repeat)});
  } else if (checkAPICondition(kPatternLevel)) {
    logUnsupported("createWaveform", kEffectLevel);
    // Without amplitudes the timings already alternate off and on, starting with off, as the older
    // pattern does, so they pass unconverted.
    vibrate(timings, -1);
  } else {
    logUnsupported("createWaveform", kPatternLevel);
    vibrate(DEFAULT_MILLISECONDS);
  }
}

void AndroidVibrationEngine::vibrateWithEffect(std::string_view functionName, const std::vector<JavaValue>& arguments) {
  const auto effect = _bridge.callStatic(_vibrationEffectClass, functionName, arguments);
  // Two failures end here: the call itself failed and carries an error text, or it succeeded
  // without returning an object, logged as "null".
  if (!effect || effect.value().type() != platform::JavaType::Object) {
    platform::Log::error("[AndroidVibrationEngine::{0}] no effect: {1}", functionName, effect ? "null" : effect.error());
    return;
  }
  const JavaObject object = effect.value().objectValue();
  const auto done = _bridge.call(_vibrator, "vibrate", {JavaValue::ofObject(object)});
  if (!done) platform::Log::error("[AndroidVibrationEngine::vibrate] {0}", done.error());
  // Released whether or not the vibrate call succeeded, so each request gives back the effect it
  // created.
  _bridge.release(object);
}

// Vibrator ------------------------------------------------------------------------------------------

void AndroidVibrationEngine::vibrate(std::int64_t milliseconds) {
  if (!ready()) return;
  const auto done = _bridge.call(_vibrator, "vibrate", {JavaValue::ofLong(milliseconds)});
  if (!done) platform::Log::error("[AndroidVibrationEngine::vibrate] {0}", done.error());
}

void AndroidVibrationEngine::vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  if (!ready()) return;
  const auto done = _bridge.call(_vibrator, "vibrate", {JavaValue::ofLongArray(pattern), JavaValue::ofInt(repeat)});
  if (!done) platform::Log::error("[AndroidVibrationEngine::vibrate] {0}", done.error());
}

void AndroidVibrationEngine::Cancel() {
  if (!ready()) return;
  // The outcome is dropped, so a failed cancel leaves no log line, unlike a failed vibrate.
  _bridge.call(_vibrator, "cancel", {});
}

void AndroidVibrationEngine::Dispose() {
  _bridge.release(_vibrator);
  _vibrator = {};
  // Makes ready return false from now on, even if the lookups never ran, so the vibrator is not
  // fetched again.
  _disposed = true;
}

bool AndroidVibrationEngine::hasVibrator() {
  if (!ready() || !checkAPICondition(kVibratorQueryLevel)) return false;
  const auto answer = _bridge.call(_vibrator, "hasVibrator", {});
  // A failed call or an answer that is not a boolean counts as no vibrator.
  return answer && answer.value().type() == platform::JavaType::Bool && answer.value().boolValue();
}

// Conversion ----------------------------------------------------------------------------------------

int AndroidVibrationEngine::amplitudeMapper(int effectId) {
  // The strengths follow the feedback kinds that use each number, not the numeric order: 0 gives
  // 15, 1 gives 50, 2 gives 150 and 5 gives 250. Any other number, -1 included, gives 30.
  switch (static_cast<VibrationEffectID>(effectId)) {
    case VibrationEffectID::EffectClick:
      return static_cast<int>(AmplitudeValues::Selection);
    case VibrationEffectID::EffectDoubleClick:
      return static_cast<int>(AmplitudeValues::Light);
    case VibrationEffectID::EffectTick:
      return static_cast<int>(AmplitudeValues::Medium);
    case VibrationEffectID::EffectHeavyClick:
      return static_cast<int>(AmplitudeValues::Heavy);
    default:
      return static_cast<int>(AmplitudeValues::Default);
  }
}

// Collects silence in wait and vibration in on, and writes the pair when silence follows
// vibration. Timings {25, 125, 25} with amplitudes {50, 0, 50} become {0, 25, 125, 25}: the
// leading 0 is there because a pattern starts with a wait. Timings beyond the last amplitude are
// ignored.
std::vector<std::int64_t> AndroidVibrationEngine::remapWaveFormToPattern(const std::vector<std::int64_t>& timings,
                                                                         const std::vector<int>& amplitudes) {
  std::vector<std::int64_t> pattern;
  if (timings.size() < amplitudes.size()) {
    platform::Log::error("[AndroidVibrationEngine::remapWaveFormToPattern] {0} timings for {1} amplitudes",
                         timings.size(), amplitudes.size());
    return pattern;
  }
  std::int64_t wait = 0;
  std::int64_t on = 0;
  ConvertingOperation state = ConvertingOperation::None;
  for (std::size_t i = 0; i < amplitudes.size(); ++i) {
    if (amplitudes[i] < 1) {
      // Silence after vibration closes the pair. Silence after silence only lengthens the wait.
      if (state == ConvertingOperation::Duration) {
        pattern.push_back(wait);
        pattern.push_back(on);
        wait = 0;
        on = 0;
        state = ConvertingOperation::None;
      }
      wait += timings[i];
      state = ConvertingOperation::Delay;
    } else {
      // Neighbouring segments of different strength merge, as a pattern knows only on and off: 10
      // ms at 100 and 20 ms at 200 become 30 ms on.
      on += timings[i];
      state = ConvertingOperation::Duration;
    }
  }
  // A final vibration has no silence after it to close its pair. Trailing silence is dropped, and
  // a waveform of nothing but silence gives an empty pattern.
  if (on > 0) {
    pattern.push_back(wait);
    pattern.push_back(on);
  }
  return pattern;
}

}  // namespace Orvel
