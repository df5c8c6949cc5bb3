#pragma once
// A device's plain vibration motor: patterns of milliseconds that alternate on and off, starting
// with on. This base is the device without one (the desktop): it vibrates nothing and says so. A
// backend whose platform has a motor (the browser's vibration call) puts its own in the Device.

#include <vector>

namespace platform {

class Vibrator {
 public:
  virtual ~Vibrator() = default;

  /// Whether vibrating can be felt at all.
  virtual bool hasVibrator() const { return false; }
  /// Starts `pattern` at once, replacing one still playing. An empty pattern stops it.
  virtual void vibrate(const std::vector<int>& /*pattern*/) {}
};

}  // namespace platform
