/*
 * Steps the engine by a fixed time per frame until the frame limit or a quit, after checking that
 * both share one clock.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <stdexcept>

#include "platform/engine/Engine.h"

namespace platform {

int HeadlessBackend::run(Engine& engine) {
  if (&engine.clock() != &clock_) throw std::logic_error("HeadlessBackend: the engine must run on the backend's clock");
  int frames = 0;
  while (frames < options_.frames && !engine.isQuitting()) {
    engine.advance(options_.secondsPerFrame);
    ++frames;
  }
  engine.quit();
  return frames;
}

}  // namespace platform
