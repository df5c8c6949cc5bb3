#pragma once
// The engine's bridge to the Java side of an Android device: find a class, read its static fields,
// call static and object methods with boxed arguments, give references back. It is as small as
// the game's Java calls need (the vibrator service, the build's API level, the default locale).
//
//   AndroidBridge& java = Device::current().android();
//   JavaObject version = java.findClass("android.os.Build$VERSION").value();
//   int apiLevel = java.staticIntField(version, "SDK_INT").value();
//   java.release(version);
//
// Every reference a call hands out (classes included) is the caller's until released. An
// implementation picks the Java overload from the kinds of the boxed arguments (an object
// argument matches a parameter its class can be assigned to) and boxes whatever the method
// returns; a void method answers null. A Java exception becomes a failed result carrying its
// message. Off Android every call fails with "not Android".

#include <string_view>
#include <vector>

#include "platform/device/BridgeResult.h"
#include "platform/device/JavaValue.h"

namespace platform {

class AndroidBridge {
 public:
  /// Our Android activity class; its static field "currentActivity" holds the running activity.
  static constexpr const char* kActivityClass = "com.piperocket.platform.GameActivity";
  static constexpr const char* kNotAndroid = "not Android";

  virtual ~AndroidBridge() = default;

  /// Whether calls reach a Java side at all.
  virtual bool isAvailable() const = 0;

  /// A reference to the class of that binary name ("android.os.Build$VERSION").
  virtual BridgeResult<JavaObject> findClass(std::string_view className) = 0;

  virtual BridgeResult<int> staticIntField(JavaObject javaClass, std::string_view field) = 0;
  virtual BridgeResult<std::string> staticStringField(JavaObject javaClass,
                                                      std::string_view field) = 0;
  /// A new reference to the object the field holds (null when the field is null).
  virtual BridgeResult<JavaObject> staticObjectField(JavaObject javaClass,
                                                     std::string_view field) = 0;

  virtual BridgeResult<JavaValue> callStatic(JavaObject javaClass, std::string_view method,
                                             const std::vector<JavaValue>& arguments) = 0;
  virtual BridgeResult<JavaValue> call(JavaObject object, std::string_view method,
                                       const std::vector<JavaValue>& arguments) = 0;

  /// Gives a reference back; releasing null does nothing.
  virtual void release(JavaObject reference) = 0;
};

}  // namespace platform
