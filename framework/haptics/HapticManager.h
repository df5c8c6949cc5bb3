#pragma once
// The framework's single entry for haptic feedback: callers name a kind and the manager passes it
// to the device's vibration bridge once, a number of times at an interval, as a custom sequence,
// or endlessly until stopped. A persistent singleton; every operation also has a static form that
// does nothing without an instance. `isActive` mutes everything, running routines included.
//
//   HapticManager::Feedback(HapticFeedbackType::FeedbackHeavy);
//   HapticManager::Repeat(HapticFeedbackType::FeedbackLight, 3, 0.2f);
//
// Android goes through the Java bridge (AndroidVibrationEngine), iOS through the plugin, a browser
// through its vibration motor (HapticWebInterface); other platforms feel nothing. Repeats and endless routines wait at least kMinimumInterval between
// feedbacks.
//
//   Static forms     Feedback, Repeat, CreateCustom, StartHaptic, StopHaptic
//   Instance forms   feedback, repeat, createCustom, startHaptic, stopHaptic, isSupport, enable,
//                    disable, isActive

#include <memory>
#include <vector>

#include "framework/core/SingletonDontDestroy.h"
#include "framework/haptics/HapticAndroidInterface.h"
#include "framework/haptics/HapticDebugger.h"
#include "framework/haptics/HapticFeedbackType.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Orvel {

class HapticManager : public SingletonDontDestroy<HapticManager> {
 public:
  /// Seconds; a shorter interval of a repeat or an endless routine would vibrate every frame.
  static constexpr float kMinimumInterval = 0.05f;

  explicit HapticManager(bool isActive = true) : _isActive(isActive) {}
  ~HapticManager() override;

  // Static forms -----------------------------------------------------------------------------------

  static void Feedback(HapticFeedbackType type);
  static void Repeat(HapticFeedbackType type, float count, float interval);
  static void CreateCustom(const std::vector<HapticFeedbackType>& types, const std::vector<float>& intervals);
  static void StartHaptic(HapticFeedbackType type, float interval);
  static void StopHaptic();

  // Instance forms ---------------------------------------------------------------------------------

  void feedback(HapticFeedbackType type);
  /// `count` feedbacks, `interval` seconds apart, after a first wait of `interval`; replaces a
  /// running repeat.
  void repeat(HapticFeedbackType type, float count, float interval);
  /// Each interval is the wait before its own feedback. Throws ConfigurationError when the lists
  /// differ in length; a running sequence then keeps running.
  void createCustom(const std::vector<HapticFeedbackType>& types, const std::vector<float>& intervals);
  void startHaptic(HapticFeedbackType type, float interval);
  void stopHaptic();
  bool isSupport();
  void enable();
  void disable();

  bool isActive() const { return _isActive; }
  void setIsActive(bool isActive) { _isActive = isActive; }
  platform::RoutineHandle hapticRoutine() const { return _hapticRoutine; }
  /// The debug overlay, an optional reference the manager keeps but never feeds.
  void setDebugger(HapticDebugger* debugger) { _debugger = platform::Ref<HapticDebugger>(debugger); }
  HapticDebugger* debugger() const { return _debugger.get(); }

 protected:
  void awake() override { awakeSingleton(); }
  /// Gives the bridge's references back while the device is still there.
  void onDestroy() override { _android.reset(); }

 private:
  platform::Routine repeatRoutine(HapticFeedbackType type, float count, float interval);
  platform::Routine customRoutine(std::vector<HapticFeedbackType> types, std::vector<float> intervals);
  platform::Routine endlessRoutine(HapticFeedbackType type, float interval);
  /// The Android entry, made on first use from the device's bridge of that moment.
  HapticAndroidInterface& android();
  static float checkedInterval(float interval, const char* method);

  bool _isActive;
  platform::Ref<HapticDebugger> _debugger;
  platform::RoutineHandle _repeatRoutine;
  platform::RoutineHandle _customRoutine;
  platform::RoutineHandle _hapticRoutine;
  std::unique_ptr<HapticAndroidInterface> _android;
};

}  // namespace Orvel
