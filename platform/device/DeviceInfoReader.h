#pragma once
// Reads DeviceInfo from a Linux-like system: /proc/cpuinfo, /proc/meminfo, DMI and device-tree
// model names, the host name, network interface states and the machine id. Every path is read
// under a root directory, so tests give it a fake tree of canned files.
//
// What cannot be read falls back, field by field: "Unknown" for texts, 0 for numbers,
// NotReachable for the network, DeviceInfo::kUnknownIdentifier for the identifier (a browser, a
// bare container, a system without /proc). Things only the running kernel can tell (uname,
// sysconf) are asked only when reading the live system, root "/", and never under emscripten,
// whose answers there are made up; a fake tree answers from its files alone.
//
// The unique identifier is never the machine id itself, which is a secret of the machine: it is
// the application-specific id of the freedesktop scheme, HMAC-SHA256 keyed with the machine id's
// 16 bytes over the application key's 16 bytes, cut to 128 bits and marked as a random (version
// 4) UUID. The same machine and key always give the same id; another application key gives an
// unrelated one, and neither reveals the machine id.

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/DeviceInfo.h"

namespace platform {

class DeviceInfoReader {
 public:
  /// `applicationKey` is a 128-bit id written as 32 hexadecimal digits; anything else throws
  /// std::invalid_argument.
  DeviceInfoReader(std::string root, std::string_view applicationKey);

  /// Everything but the graphics part, which keeps its headless defaults.
  DeviceInfo read() const;

  /// The application-specific identifier (32 lowercase hexadecimal digits) of a machine id under
  /// an application key; nullopt unless both are 128-bit ids in hexadecimal and the machine id
  /// is not all zeros.
  static std::optional<std::string> deriveIdentifier(std::string_view machineId,
                                                     std::string_view applicationKey);

 private:
  /// The text of a file under the root, or nullopt when it cannot be read.
  std::optional<std::string> readFile(std::string_view path) const;
  std::string pathOf(std::string_view path) const;
  bool readsLiveSystem() const;

  std::string readModel() const;
  std::string readName() const;
  std::string readUniqueIdentifier() const;
  void readProcessor(DeviceInfo& info) const;
  int readSystemMemoryMegabytes() const;
  NetworkReachability readReachability() const;

  std::string root_;
  std::string applicationKey_;
};

}  // namespace platform
