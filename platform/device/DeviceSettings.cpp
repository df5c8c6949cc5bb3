/*
 * Keeps one set of frame pacing and texture settings per engine and checks each new value before
 * storing it. The static getters and setters all reach the object through current(), which calls
 * of(), so even a plain read can add the module to the engine. A setter does no more than change a
 * field.
 */
#include "platform/device/DeviceSettings.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {

DeviceSettings& DeviceSettings::current() { return of(Engine::current()); }

DeviceSettings& DeviceSettings::of(Engine& engine) {
  // The lookup comes first so that later calls get the same object, with the values already set,
  // instead of a new one with defaults.
  if (DeviceSettings* settings = engine.module<DeviceSettings>()) return *settings;
  return engine.addModule(std::make_unique<DeviceSettings>());
}

int DeviceSettings::targetFrameRate() { return current().targetFrameRate_; }

void DeviceSettings::setTargetFrameRate(int framesPerSecond) {
  DeviceSettings& settings = current();
  // The default, -1, is the one value below 1 that passes: 0 and -2 are refused, and there is no
  // upper limit.
  if (framesPerSecond <= 0 && framesPerSecond != kPlatformDefaultFrameRate) {
    Log::warning(
        "[DeviceSettings::setTargetFrameRate] {0} frames per second refused: give a positive rate, "
        "or {1} for the platform's default; the rate stays {2}",
        framesPerSecond, kPlatformDefaultFrameRate, settings.targetFrameRate_);
    return;
  }
  settings.targetFrameRate_ = framesPerSecond;
}

int DeviceSettings::vsyncCount() { return current().vsyncCount_; }

void DeviceSettings::setVsyncCount(int refreshesPerFrame) {
  DeviceSettings& settings = current();
  // Both ends are allowed: 0 and 4 are stored, -1 and 5 are refused.
  if (refreshesPerFrame < 0 || refreshesPerFrame > kMaximumVsyncCount) {
    Log::warning(
        "[DeviceSettings::setVsyncCount] {0} refused: the vsync count is 0 to {1}; it stays {2}",
        refreshesPerFrame, kMaximumVsyncCount, settings.vsyncCount_);
    return;
  }
  settings.vsyncCount_ = refreshesPerFrame;
}

int DeviceSettings::textureQuality() { return current().textureQuality_; }

void DeviceSettings::setTextureQuality(int halvings) {
  DeviceSettings& settings = current();
  if (halvings < 0 || halvings > kMaximumTextureQuality) {
    Log::warning(
        "[DeviceSettings::setTextureQuality] {0} refused: the texture quality is 0 (full size) to "
        "{1}; it stays {2}",
        halvings, kMaximumTextureQuality, settings.textureQuality_);
    return;
  }
  settings.textureQuality_ = halvings;
}

}  // namespace platform
