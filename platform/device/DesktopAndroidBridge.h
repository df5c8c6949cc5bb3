#pragma once
// The Java bridge where there is no Java: every call fails with "not Android", so code written for
// Android runs everywhere and says why it did nothing.

#include "platform/device/AndroidBridge.h"

namespace platform {

class DesktopAndroidBridge : public AndroidBridge {
 public:
  bool isAvailable() const override { return false; }
  BridgeResult<JavaObject> findClass(std::string_view className) override;
  BridgeResult<int> staticIntField(JavaObject javaClass, std::string_view field) override;
  BridgeResult<std::string> staticStringField(JavaObject javaClass,
                                              std::string_view field) override;
  BridgeResult<JavaObject> staticObjectField(JavaObject javaClass, std::string_view field) override;
  BridgeResult<JavaValue> callStatic(JavaObject javaClass, std::string_view method,
                                     const std::vector<JavaValue>& arguments) override;
  BridgeResult<JavaValue> call(JavaObject object, std::string_view method,
                               const std::vector<JavaValue>& arguments) override;
  void release(JavaObject reference) override;
};

}  // namespace platform
