#pragma once
// What the device is: model, name, processor, memory, graphics device and network, as one value.
// Read once by DeviceInfoReader; the graphics part comes from the renderer backend, which replaces
// the headless defaults once it has a device.

#include <string>

namespace platform {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

/// "NotReachable", "ViaCarrier", "ViaLocalArea".
std::string toLogText(NetworkReachability reachability);

struct GraphicsInfo {
  std::string deviceName = "Headless";
  /// The graphics interface in use ("OpenGLES3"); "Null" when nothing renders.
  std::string deviceType = "Null";
  int memorySizeMegabytes = 0;
  /// Shader model times ten (30 for ES 3.0-class shaders); 0 without a renderer.
  int shaderLevel = 0;
  /// Largest texture side in pixels; 0 without a renderer.
  int maxTextureSize = 0;

  bool operator==(const GraphicsInfo& other) const = default;
};

struct DeviceInfo {
  /// What was not found reads as this (numbers read as 0).
  static constexpr const char* kUnknown = "Unknown";
  /// The unique identifier of a device that has no machine id to derive one from. A derived
  /// identifier can never equal it (it always carries version bits), so it stays recognisable.
  static constexpr const char* kUnknownIdentifier = "00000000000000000000000000000000";

  std::string model = kUnknown;
  /// The name the user gave the device (the host name).
  std::string name = kUnknown;
  /// 32 lowercase hexadecimal digits, specific to this application: safe to log and to send, it
  /// tells nothing about the machine id it was derived from.
  std::string uniqueIdentifier = kUnknownIdentifier;
  GraphicsInfo graphics;
  int processorFrequencyMegahertz = 0;
  int processorCount = 0;
  std::string processorType = kUnknown;
  int systemMemorySizeMegabytes = 0;
  NetworkReachability reachability = NetworkReachability::NotReachable;

  bool operator==(const DeviceInfo& other) const = default;
};

}  // namespace platform
