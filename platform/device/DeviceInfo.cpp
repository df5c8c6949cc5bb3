/*
 * Gives network reachability values their fixed log names.
 */
#include "platform/device/DeviceInfo.h"

namespace platform {

std::string toLogText(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ViaCarrier:
      return "ViaCarrier";
    case NetworkReachability::ViaLocalArea:
      return "ViaLocalArea";
  }
  // A value outside the enumerators reads as no connection rather than as empty text.
  return "NotReachable";
}

}  // namespace platform
