#pragma once
// Writes the device's information to the log and drops the frame rate to 30 on devices named in
// authored lists of weak devices. Call `initialize` once at start, after the application has set
// its own frame rate, so that the lower rate wins on a weak device.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace Orvel {

class DeviceManager : public platform::Component {
 public:
  /// Frames per second on a weak device.
  static constexpr int kWeakDeviceFrameRate = 30;

  // Name fragments of weak devices, matched ignoring case against model and name. All three
  // groups lower the frame rate alike; no texture setting changes.
  std::vector<std::string> _halfTextureQualityDeviceList;
  std::vector<std::string> _quarterTextureQualityDeviceList;
  std::vector<std::string> _eighthTextureQualityDeviceList;

  /// Logs the device information, then adapts to the device's model and name.
  void initialize();
  /// 30 frames per second when a list entry is part of the model or the name; true then.
  bool setPerformanceAdaptation(std::string_view deviceModel, std::string_view deviceName);

  /// The information block as one log text. The device's name and unique identifier are
  /// personal, so they read "n/a".
  static std::string debugDeviceInfo();
};

}  // namespace Orvel
