#include "platform/backend/sdl/SdlBackend.h"

#include <fmt/format.h>

#include <chrono>
#include <new>
#include <stdexcept>

#include <sys/mman.h>
#include <memory>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/gles/Screenshot.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

using PaceClock = std::chrono::steady_clock;

/// The pace when neither the display nor the game chooses one; a manual clock's frame length.
constexpr int kDefaultFrameRate = 60;

bool writeScreenshot(const SdlWindow& window, const std::string& path) {
  const int width = window.drawableWidth();
  const int height = window.drawableHeight();
  try {
    const Screenshot shot = Screenshot::capture(width, height);
    if (Result<void> written = shot.writePng(path); !written) {
      Log::error("[screenshot] {0}", written.error());
      return false;
    }
  } catch (const std::bad_alloc&) {
    Log::error("[screenshot] Not enough memory for a {0} x {1} picture; nothing written to {2}", width, height, path);
    return false;
  }
  Log::info("[screenshot] Wrote {0} ({1} x {2})", path, width, height);
  return true;
}

/// The graphics driver meets a failed allocation by crashing, not with an error to report: the
/// memory a frame of this size takes must be there before the driver asks for it. A frame takes
/// its colour and depth buffers, front and back, and the screenshot's pixels and rows; the rest
/// is the driver's own.
void checkFrameMemory(int width, int height) {
  constexpr std::size_t kBytesPerPixel = 24;
  constexpr std::size_t kDriverBytes = 64u << 20;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel + kDriverBytes;
  void* probe = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (probe == MAP_FAILED) {
    throw std::runtime_error(fmt::format("not enough memory to draw a {0} x {1} frame (about {2} MB)", width, height, bytes >> 20));
  }
  ::munmap(probe, bytes);
}

/// Refuses a frame the driver cannot draw before anything is drawn into it.
void checkFrameSize(const SdlWindow& window) {
  const int largest = GlesRenderer::largestFrameSide();
  if (window.drawableWidth() <= largest && window.drawableHeight() <= largest) return;
  throw SdlBackend::UnsupportedSize(fmt::format("a {0} x {1} frame is larger than the graphics driver draws ({2} x {2} at most)",
                                                window.drawableWidth(), window.drawableHeight(), largest));
}

}  // namespace

int SdlBackend::run(Engine& engine) {
  checkFrameMemory(options_.window.width, options_.window.height);
  SdlWindow window(options_.window);
  checkFrameSize(window);
  window.updateScreen();
  GlesRenderer renderer;
  // The sound device opens once the first frame is on the screen: finding one takes the sound
  // system a while, and what the first frame plays starts with the second.
  std::unique_ptr<SdlAudioDevice> audio;
  DeviceSettings& settings = DeviceSettings::of(engine);

  int interval = -1;          // the swap interval asked of the driver
  bool displayPaces = false;  // whether the driver took it
  PaceClock::time_point nextFrame = PaceClock::now();
  int frames = 0;
  while (!engine.isQuitting() && (!options_.frames || frames < *options_.frames)) {
    if (options_.audio && !audio && frames > 0) audio = std::make_unique<SdlAudioDevice>();
    const SdlWindow::Requests requests = window.pumpEvents(engine);
    if (requests.quit) break;
    if (settings.vsyncCount() != interval) {
      interval = settings.vsyncCount();
      displayPaces = window.setSwapInterval(interval) && interval > 0;
    }

    if (options_.manualClock != nullptr) {
      engine.advance(1.0 / kDefaultFrameRate);
    } else {
      engine.frame();
    }
    ++frames;
    if (engine.isQuitting()) break;
    renderer.render(window.drawableWidth(), window.drawableHeight());
    if (audio) audio->update(AudioSystem::current());

    // The back buffer is read before the swap, while it still holds this frame.
    if (requests.screenshot) {
      const std::string path = options_.screenshotPath.value_or("piperocket-" + std::to_string(frames) + ".png");
      screenshotsWritten_ = writeScreenshot(window, path) && screenshotsWritten_;
    }
    window.swap();

    if (!displayPaces && options_.manualClock == nullptr) {
      // Vsync off, or a driver without it (the offscreen one): the target rate sets the pace.
      const int rate = settings.targetFrameRate() > 0 ? settings.targetFrameRate() : kDefaultFrameRate;
      nextFrame += std::chrono::nanoseconds(1'000'000'000LL / rate);
      const PaceClock::time_point now = PaceClock::now();
      if (nextFrame > now) {
        std::this_thread::sleep_until(nextFrame);
      } else {
        nextFrame = now;  // late: start again from here rather than rushing to catch up
      }
    }
  }
  if (options_.screenshotPath) {
    // The state the run ended in, drawn once more: the presented buffer is gone after a swap.
    renderer.render(window.drawableWidth(), window.drawableHeight());
    screenshotsWritten_ = writeScreenshot(window, *options_.screenshotPath) && screenshotsWritten_;
  }
  if (audio && audio->underruns() > 0) Log::info("[audio] {0} buffer under-runs", audio->underruns());
  engine.quit();
  return frames;
}

}  // namespace platform
