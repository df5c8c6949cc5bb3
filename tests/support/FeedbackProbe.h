#pragma once
// What the player hears and feels, for game tests: the engine's sound system, whose mix is
// rendered into real samples, and an Android phone whose vibrator records every call. Add it as
// a member of an engine fixture, before the game is built.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/device/FakeAndroidBridge.h"
#include "platform/engine/Engine.h"

class FeedbackProbe {
 public:
  explicit FeedbackProbe(platform::Engine& engine)
      : audio(engine.addModule(std::make_unique<platform::AudioSystem>())),
        device(engine.addModule(std::make_unique<platform::Device>())) {
    auto bridge = std::make_unique<platform::FakeAndroidBridge>(30);
    java = bridge.get();
    java->answerObject(platform::AndroidBridge::kActivityClass, "currentActivity", "activity");
    java->answerObject("activity", "getSystemService", "vibrator");
    java->answer("vibrator", "hasVibrator", platform::JavaValue::ofBool(true));
    java->answerObject(platform::FakeAndroidBridge::kVibrationEffectClass, "createPredefined", "effect");
    java->answerObject(platform::FakeAndroidBridge::kVibrationEffectClass, "createWaveform", "effect");
    device.setPlatform(platform::DevicePlatform::Android);
    device.setAndroidBridge(std::move(bridge));
  }

  /// The loudest sample of the next tenth of a second of the mix (mono, 8 kHz).
  float loudness() const {
    std::vector<float> out(800, 0.0f);
    audio.render(out.data(), static_cast<int>(out.size()), 1, 8000);
    float peak = 0.0f;
    for (float sample : out) peak = std::max(peak, std::fabs(sample));
    return peak;
  }

  /// The vibrator's vibrate calls so far.
  int vibrations() const {
    return static_cast<int>(std::count_if(java->calls().begin(), java->calls().end(), [](const platform::JavaCall& call) {
      return call.target == "vibrator" && call.member == "vibrate";
    }));
  }

  platform::AudioSystem& audio;
  platform::Device& device;
  platform::FakeAndroidBridge* java = nullptr;
};
