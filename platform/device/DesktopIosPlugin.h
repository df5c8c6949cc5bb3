#pragma once
// The iOS plugin where there is none: haptics do nothing and are not supported, the code queries
// fail with "not iOS".

#include "platform/device/IosPlugin.h"

namespace platform {

class DesktopIosPlugin : public IosPlugin {
 public:
  bool isAvailable() const override { return false; }
  void hapticFeedback(int) override {}
  bool hapticIsSupport() override { return false; }
  void hapticEnable() override {}
  void hapticDisable() override {}
  BridgeResult<std::string> deviceLanguageCode() override;
  BridgeResult<std::string> deviceCountryCode() override;
  BridgeResult<std::string> deviceLanguageCountryCode() override;
};

}  // namespace platform
