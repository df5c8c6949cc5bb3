#pragma once
// Runs the camera managers' timed switches after every component's late step, so a flight reads
// the poses that the follow cameras took this frame, whatever step they follow in and wherever
// they sit in the scene. An engine module, installed by the first manager that is enabled.

#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/engine/EngineModule.h"
#include "platform/scene/Component.h"

namespace Orvel {

class CameraFlightDriver final : public platform::EngineModule {
 public:
  using Step = std::function<void()>;

  /// The running engine's driver, installed on first use. Throws std::logic_error when no engine
  /// runs.
  static CameraFlightDriver& installed();

  /// Runs `step` once per frame, after the late step, while `owner` lives and until `remove`. An
  /// owner has one step; adding again replaces it. Added during a frame's pass, it runs from the
  /// next frame on.
  void add(platform::Component& owner, Step step);
  void remove(const platform::Component& owner);

  void afterLateUpdate() override;

 private:
  struct Entry {
    platform::Ref<platform::Component> owner;
    int ownerId = 0;
    Step step;
  };

  /// The live entry of the owner with this instance id, or null.
  Entry* find(int ownerId);

  std::vector<Entry> entries_;
};

}  // namespace Orvel
