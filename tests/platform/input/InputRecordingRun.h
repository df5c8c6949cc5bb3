#pragma once
// A small run for the recorder's and player's tests: a probe component that writes down, every
// frame, what game code would read (time, real time, the pointer, touches, keys, the screen,
// pause and focus), and a digest over all it has written.

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Hash64.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace input_recording_run {

class Probe : public platform::Component {
 public:
  std::vector<std::string> frames;

  std::uint64_t digest() const {
    platform::Hash64 hash;
    for (const std::string& frame : frames) hash.add(frame);
    return hash.value();
  }

 protected:
  void update() override {
    const platform::Vector3 pointer = platform::Input::mousePosition();
    frames.push_back(fmt::format("dt={0} real={1} at=({2},{3}) held={4} touches={5} space={6} screen={7}x{8} {9}{10}",
                                 platform::Time::deltaTime(), platform::Time::realtimeSinceStartupAsDouble(), pointer.x,
                                 pointer.y, platform::Input::getMouseButton(0), platform::Input::touchCount(),
                                 platform::Input::getKey(platform::KeyCode::Space), platform::Screen::width(),
                                 platform::Screen::height(), paused_ ? "paused" : "", focused_ ? "" : "unfocused"));
  }
  void onApplicationPause(bool paused) override { paused_ = paused; }
  void onApplicationFocus(bool focused) override { focused_ = focused; }

 private:
  bool paused_ = false;
  bool focused_ = true;
};

/// A fresh engine on a manual clock with one scene and the probe in it.
struct ProbeRun {
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  platform::Scene& scene = engine.createScene("Main");
  Probe& probe = platform::SceneObject::create("Probe").addComponent<Probe>();
};

}  // namespace input_recording_run
