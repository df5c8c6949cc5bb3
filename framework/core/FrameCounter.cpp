/*
 * Adds one per update and serves the total through a static read.
 */
#include "framework/core/FrameCounter.h"

std::int32_t FrameCounter::frameCount() {
  // instance() is called only once the search has found a counter.
  FrameCounter* counter = platform::findObjectOfType<FrameCounter>() ? instance() : nullptr;
  return counter ? counter->_frames : 0;
}

void FrameCounter::update() { ++_frames; }
