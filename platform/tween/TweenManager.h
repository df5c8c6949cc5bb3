#pragma once
// Placeholder until the tweening facility lands: the engine advances it once per frame.

namespace platform {

class TweenManager {
 public:
  void update(float deltaTime, float unscaledDeltaTime) {
    (void)deltaTime;
    (void)unscaledDeltaTime;
  }
};

}  // namespace platform
