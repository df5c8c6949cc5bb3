#pragma once
// Drives Android's vibrator service through the engine's Java bridge, choosing among the
// predefined effects, one-shots, amplitude waveforms and the older on/off patterns by the
// device's API level. It reads the vibrator and the level on first use and keeps them until
// `Dispose`; after that every call does nothing.
//
//   AndroidVibrationEngine vibration(Device::current().android());
//   vibration.feedback(HapticFeedbackType::FeedbackHeavy);
//
//   Feedback      feedback
//   Effects       createPredefined, createOneShot, createWaveform
//   Vibrator      vibrate, Cancel, Dispose, isAndroid, hasVibrator
//   Conversion    amplitudeMapper, remapWaveFormToPattern

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/haptics/HapticFeedbackType.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/JavaValue.h"

namespace Orvel {

class AndroidVibrationEngine {
 public:
  static constexpr std::int64_t DEFAULT_MILLISECONDS = 20;
  static constexpr const char* kVersionClass = "android.os.Build$VERSION";
  static constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";

  /// Android's predefined effect numbers.
  enum class VibrationEffectID { DefaultAmplitude = -1, EffectClick = 0, EffectDoubleClick = 1, EffectTick = 2, EffectHeavyClick = 5 };
  /// Vibration strengths, 1 to 255.
  enum class AmplitudeValues { Default = 30, Selection = 15, Light = 50, Medium = 150, Heavy = 250 };
  /// States of the waveform conversion.
  enum class ConvertingOperation { None = 0, Delay = 1, Duration = 2 };

  explicit AndroidVibrationEngine(platform::AndroidBridge& bridge) : _bridge(bridge) {}
  /// Gives the bridge's references back.
  ~AndroidVibrationEngine();
  AndroidVibrationEngine(const AndroidVibrationEngine&) = delete;
  AndroidVibrationEngine& operator=(const AndroidVibrationEngine&) = delete;

  // Feedback ---------------------------------------------------------------------------------------

  /// One feedback of `type`; Soft, Rigid and unknown values do nothing.
  void feedback(HapticFeedbackType type);

  // Effects ----------------------------------------------------------------------------------------

  void createPredefined(int effectId);
  void createOneShot(std::int64_t milliseconds, int amplitude);
  /// Refused (logged) when `timings` is shorter than `amplitudes`.
  void createWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes, int repeat);
  void createWaveform(const std::vector<std::int64_t>& timings, int repeat);

  // Vibrator ---------------------------------------------------------------------------------------

  void vibrate(std::int64_t milliseconds);
  void vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  void Cancel();
  /// Releases the vibrator; later calls do nothing.
  void Dispose();
  bool isAndroid() const { return _bridge.isAvailable(); }
  /// False below API level 11, without a vibrator or after Dispose.
  bool hasVibrator();
  int androidAPILevel();

  // Conversion -------------------------------------------------------------------------------------

  static int amplitudeMapper(int effectId);
  /// Amplitude segments as the older wait, on, wait, on ... pattern; empty, with an error, when
  /// `timings` is shorter than `amplitudes`.
  static std::vector<std::int64_t> remapWaveFormToPattern(const std::vector<std::int64_t>& timings,
                                                          const std::vector<int>& amplitudes);

 private:
  /// Reads the vibrator and the API level once; false after Dispose or when there is no vibrator.
  bool ready();
  bool checkAPICondition(int neededAPILevel) const { return _androidAPILevel >= neededAPILevel; }
  /// Builds an effect with a static method of VibrationEffect and vibrates with it.
  void vibrateWithEffect(std::string_view functionName, const std::vector<platform::JavaValue>& arguments);
  void logUnsupported(const char* method, int neededLevel) const;

  platform::AndroidBridge& _bridge;
  platform::JavaObject _vibrator;
  platform::JavaObject _vibrationEffectClass;
  int _androidAPILevel = 0;
  bool _initialized = false;
  bool _disposed = false;
};

}  // namespace Orvel
