/*
 * Builds a heap-allocated backend around the engine and lets the browser's main loop drive it.
 * start releases the pointer to that loop, and frameCallback runs one frame per call. When frame
 * returns false or throws, the callback cancels the loop and deletes the backend, so it is the
 * sole owner once the loop is set. A failure while building is shown on the page and rethrown to
 * the caller of start.
 */
#include "platform/backend/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include <stdexcept>

#include "platform/audio/AudioSystem.h"
#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/web/WebAudioDevice.h"
#include "platform/backend/web/WebCanvas.h"
#include "platform/backend/web/WebPage.h"
#include "platform/backend/web/WebVibrator.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

void logToConsole(LogLevel level, const std::string& message) {
  const int severity = level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0;
  const char* prefix = severity == 2 ? "Error: " : severity == 1 ? "Warning: " : "";
  // The joined string is a temporary that lives until the call returns, so the page must not keep
  // the pointer.
  piperocket_web_log(severity, (prefix + message).c_str());
}

}  // namespace

/// What lives only while the canvas does; made in this order, destroyed in the reverse one.
struct WebBackend::Parts {
  explicit Parts(Engine& engine, const Options& options) : canvas(engine, options.canvas) {
    if (options.audio) audio = std::make_unique<WebAudioDevice>();
  }
  // Has to stay first: its constructor makes the WebGL context current, and the renderer must be
  // made after that and destroyed before the context goes.
  WebCanvas canvas;
  GlesRenderer renderer;
  std::unique_ptr<WebAudioDevice> audio;
};

void WebBackend::start(std::unique_ptr<Engine> engine, Options options) {
  // Set before anything is built, so messages logged during construction reach the console too.
  Log::setSink(&logToConsole);
  std::unique_ptr<WebBackend> backend;
  try {
    // The constructor is private, so std::make_unique could not call it.
    backend.reset(new WebBackend(std::move(engine), options));
  } catch (const std::runtime_error& error) {
    piperocket_web_show_problem(error.what());
    throw;
  }
  // The browser calls the frames from now on; the backend lives until the engine quits.
  emscripten_set_main_loop_arg(&WebBackend::frameCallback, backend.release(), 0, 0);
}

WebBackend::WebBackend(std::unique_ptr<Engine> engine, const Options& options)
    : engine_(std::move(engine)), parts_(std::make_unique<Parts>(*engine_, options)) {
  Device::of(*engine_).setVibrator(std::make_unique<WebVibrator>());
  if (piperocket_web_prefers_reduced_motion() != 0) {
    Device::of(*engine_).setPrefersReducedMotion(true);
    Log::info("[web] The browser asks for reduced motion");
  }
}

WebBackend::~WebBackend() {
  // The canvas goes first, since it holds a reference to the engine and its listeners call into it
  // until they are removed.
  parts_.reset();
  engine_.reset();
}

void WebBackend::frameCallback(void* self) {
  auto* backend = static_cast<WebBackend*>(self);
  bool running = false;
  try {
    running = backend->frame();
  } catch (const std::exception& error) {
    Log::error("[web] The game stopped: {0}", error.what());
    piperocket_web_show_problem(error.what());
  }
  if (running) return;
  // Cancelled before the delete below, or the browser would call back with a dangling pointer.
  emscripten_cancel_main_loop();
  if (backend->engine_->isQuitting()) piperocket_web_sync_storage();
  delete backend;
}

bool WebBackend::frame() {
  WebCanvas& canvas = parts_->canvas;
  // Sized before the engine's frame, so game logic and renderer agree on the dimensions.
  canvas.updateSize();
  engine_->frame();
  ++frames_;
  if (engine_->isQuitting()) return false;
  parts_->renderer.render(canvas.drawableWidth(), canvas.drawableHeight());
  if (parts_->audio) parts_->audio->update(engine_->module<AudioSystem>());
  if (frames_ == 1) {
    // Since the page began to load: what a player waits for.
    Log::info("[web] First frame drawn {0} ms after the page began to load ({1} x {2})",
              static_cast<long>(emscripten_get_now()), canvas.drawableWidth(), canvas.drawableHeight());
  }
  return true;
}

}  // namespace platform
