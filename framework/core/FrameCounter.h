#pragma once
// Counts the frames its scene has run, readable from anywhere as FrameCounter::frameCount().
#include <cstdint>

#include "framework/core/BaseSingleton.h"

class FrameCounter : public Orvel::BaseSingleton<FrameCounter> {
 public:
  /// Frames counted by the registered counter in this run; 0 before it exists.
  static std::int32_t frameCount();

 protected:
  void update() override;

 private:
  std::int32_t _frames = 0;
};
