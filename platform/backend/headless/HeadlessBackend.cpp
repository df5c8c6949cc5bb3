#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/engine/Engine.h"

namespace platform {

int HeadlessBackend::run(Engine& engine) {
  int frames = 0;
  while (frames < options_.frames && !engine.isQuitting()) {
    clock_.advance(options_.secondsPerFrame);
    engine.frame();
    ++frames;
  }
  engine.quit();
  return frames;
}

}  // namespace platform
