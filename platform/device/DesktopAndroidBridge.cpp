/*
 * Answers each lookup, field read and method call with a failed BridgeResult carrying kNotAndroid,
 * without looking at the arguments. No state is kept, so calls may come in any order and with null
 * references.
 */
#include "platform/device/DesktopAndroidBridge.h"

namespace platform {

BridgeResult<JavaObject> DesktopAndroidBridge::findClass(std::string_view) {
  return BridgeResult<JavaObject>::failure(kNotAndroid);
}

// A caller using valueOr(0) gets 0 here, while value() throws BridgeError with the text "not
// Android".
BridgeResult<int> DesktopAndroidBridge::staticIntField(JavaObject, std::string_view) {
  return BridgeResult<int>::failure(kNotAndroid);
}

BridgeResult<std::string> DesktopAndroidBridge::staticStringField(JavaObject, std::string_view) {
  return BridgeResult<std::string>::failure(kNotAndroid);
}

BridgeResult<JavaObject> DesktopAndroidBridge::staticObjectField(JavaObject, std::string_view) {
  return BridgeResult<JavaObject>::failure(kNotAndroid);
}

// Failing differs from answering null, which is what a void Java method gives on success.
BridgeResult<JavaValue> DesktopAndroidBridge::callStatic(JavaObject, std::string_view,
                                                         const std::vector<JavaValue>&) {
  return BridgeResult<JavaValue>::failure(kNotAndroid);
}

BridgeResult<JavaValue> DesktopAndroidBridge::call(JavaObject, std::string_view,
                                                   const std::vector<JavaValue>&) {
  return BridgeResult<JavaValue>::failure(kNotAndroid);
}

// Nothing was ever handed out, so there is nothing to give back.
void DesktopAndroidBridge::release(JavaObject) {}

}  // namespace platform
