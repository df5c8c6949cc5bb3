#pragma once
// SIGINT, SIGTERM and SIGHUP end a run the way it ends by itself instead of killing the process
// where it stands: the handler only notes the signal (an async-signal-safe flag, nothing more),
// and this module, at the end of every frame, tells the engine that the application quits. The
// loops that run frames stop on a quitting engine, and the run's own ending writes its saves and
// removes its temporary folders. A signal that arrives before the first frame is seen at it.
//
//   platform::StopSignal::install();                        // first thing in main
//   engine.addModule(std::make_unique<platform::StopSignal>());
//   ... run frames until engine.isQuitting() ...
//   if (int signal = platform::StopSignal::received()) return 128 + signal;

#include "platform/engine/EngineModule.h"

namespace platform {

class StopSignal final : public EngineModule {
 public:
  /// Catches the three signals from now on, for the rest of the process; one the process was
  /// started ignoring stays ignored.
  static void install();
  /// The signal that arrived (the first, if several did); 0 while none has.
  static int received();
  /// "SIGINT", "SIGTERM", "SIGHUP".
  static const char* name(int signal);
  /// Tests: forget a signal received.
  static void reset();

  void frameEnd() override;
};

}  // namespace platform
