#pragma once
// The plug-in pop: when its pipe part becomes connected to the network, the part's tube swells
// and springs back to its size, so a player sees which part just took the flow. Looks only: the
// tube carries no collider, and the pop never touches the part's own transform.

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {
class Transform;
}

class Pipe;

class PlugPop : public platform::Component {
 public:
  /// How much larger the tube starts the pop, and how long it takes to settle.
  static constexpr float PEAK_SCALE = 1.3f;
  static constexpr float SECONDS = 0.32f;

  void setTargets(Pipe& pipe, platform::Transform& tube);

  void update() override;

 private:
  platform::Ref<Pipe> _pipe;
  platform::Ref<platform::Transform> _tube;
  platform::Vector3 _restScale = platform::Vector3::one();
  bool _wasConnected = false;
};
