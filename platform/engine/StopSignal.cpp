#include "platform/engine/StopSignal.h"

#include <csignal>

#include "platform/engine/Engine.h"

namespace platform {
namespace {

// Written by the handler, read between frames: the one state a signal handler may touch.
volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void noteSignal(int signal) {
  if (receivedSignal == 0) receivedSignal = signal;
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void StopSignal::install() {
  // A signal the starting process ignores stays ignored: nohup's SIGHUP, a shell's background job's SIGINT.
  for (const int signal : kSignals) {
    if (std::signal(signal, noteSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

int StopSignal::received() { return receivedSignal; }

const char* StopSignal::name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

void StopSignal::reset() { receivedSignal = 0; }

void StopSignal::frameEnd() {
  if (receivedSignal != 0) Engine::current().quit();
}

}  // namespace platform
