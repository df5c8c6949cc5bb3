#pragma once
// The browser's vibration call as the device's motor; where the browser has none (desktop
// browsers, iOS) it reports no motor and vibrates nothing.

#include <vector>

#include "platform/device/Vibrator.h"

namespace platform {

class WebVibrator : public Vibrator {
 public:
  WebVibrator();
  bool hasVibrator() const override { return present_; }
  void vibrate(const std::vector<int>& pattern) override;

 private:
  bool present_;
};

}  // namespace platform
