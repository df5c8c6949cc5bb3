#pragma once
// The display and quality settings a game asks of the device: the frame rate it aims for, how
// many display refreshes a frame waits for, and how far textures are scaled down. They are an
// engine module, so they belong to the run; the backend reads them and paces frames and uploads
// textures accordingly.
//
//   DeviceSettings::setVsyncCount(0);
//   DeviceSettings::setTargetFrameRate(60);
//
// The static accessors act on the running engine's settings, which are added to it with their
// defaults on first use. A value out of range is refused with a warning and the setting keeps its
// value.

#include "platform/engine/EngineModule.h"

namespace platform {

class Engine;

class DeviceSettings : public EngineModule {
 public:
  /// The frame rate to use when the game asks for none: the platform's own choice (the display's
  /// rate on the desktop, what the browser's animation callback gives on the web).
  static constexpr int kPlatformDefaultFrameRate = -1;
  static constexpr int kMaximumVsyncCount = 4;
  /// Textures are halved this many times at most (full, half, quarter, eighth).
  static constexpr int kMaximumTextureQuality = 3;

  /// The settings of the running engine, added with defaults when it has none yet. Throws
  /// std::logic_error when no engine runs.
  static DeviceSettings& current();
  /// The settings of `engine`, added with defaults when it has none yet.
  static DeviceSettings& of(Engine& engine);

  /// Frames per second to aim for, or kPlatformDefaultFrameRate. Only paces frames while the vsync
  /// count is 0.
  static int targetFrameRate();
  /// Positive, or kPlatformDefaultFrameRate.
  static void setTargetFrameRate(int framesPerSecond);

  /// Display refreshes per frame: 0 does not wait for the display, 1 shows every frame at the
  /// next refresh, 2 every other refresh, up to 4.
  static int vsyncCount();
  static void setVsyncCount(int refreshesPerFrame);

  /// How many times every texture is halved in size: 0 full size, 1 half, 2 quarter, 3 eighth.
  static int textureQuality();
  static void setTextureQuality(int halvings);

 private:
  int targetFrameRate_ = kPlatformDefaultFrameRate;
  int vsyncCount_ = 1;
  int textureQuality_ = 0;
};

}  // namespace platform
