#pragma once
// Runs the engine without a window, audio device or display: frames follow one another as fast as
// they can on a manual clock, each advancing it by a fixed length, so a headless run is the same
// game on every machine.

#include "platform/time/Clock.h"

namespace platform {

class Engine;

class HeadlessBackend {
 public:
  struct Options {
    /// Frames to run; the run also ends when the engine quits.
    int frames = 600;
    double secondsPerFrame = 1.0 / 60.0;
  };

  HeadlessBackend(ManualClock& clock, Options options) : clock_(clock), options_(options) {}

  /// Runs the frames, then tells the engine that the application quits. Returns the frames run.
  int run(Engine& engine);

 private:
  ManualClock& clock_;
  Options options_;
};

}  // namespace platform
