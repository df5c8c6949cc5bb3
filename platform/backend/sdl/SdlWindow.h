#pragma once
// The game's window with its OpenGL ES 3.0 context, and the events it receives turned into the
// engine's input: the mouse is the primary pointer, fingers on a touch screen are touches, keys
// are the engine's key codes. Sizes: the window is in screen points, the drawable (and the
// engine's Screen) in pixels, which differ on high-density displays.
//
// With `offscreen` SDL draws without any display (its "offscreen" video driver over EGL), for
// screenshots and tests; otherwise SDL uses the display it finds (X11, Wayland).

#include <cstdint>
#include <string>

#include <SDL2/SDL.h>

#include "platform/input/FingerIds.h"
#include "platform/math/Vector2.h"
#include "platform/render/Screen.h"

namespace platform {

class Engine;

class SdlWindow {
 public:
  struct Options {
    std::string title = "Pipe Rocket";
    /// In screen points; portrait, a phone's shape.
    int width = 540;
    int height = 960;
    bool offscreen = false;
    /// Created without showing it (tests under a display).
    bool hidden = false;
    /// What a phone's notch and home bar would take, in points: the desktop has none of its own.
    SafeAreaInsets safeArea;
  };

  /// What the events of one `pumpEvents` asked for beyond input.
  struct Requests {
    bool quit = false;
    bool screenshot = false;
  };

  /// The key that writes a screenshot while playing.
  static constexpr SDL_Keycode kScreenshotKey = SDLK_F12;

  /// Throws std::runtime_error with SDL's reason when the window or the context cannot be made.
  explicit SdlWindow(const Options& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Queues the pending events as the engine's input, tells it about focus and minimising, and
  /// keeps its Screen at the drawable size.
  Requests pumpEvents(Engine& engine);
  /// Keeps the engine's Screen at the drawable size (also done by pumpEvents).
  void updateScreen();

  int drawableWidth() const;
  int drawableHeight() const;
  /// 0 presents at once, n waits for the n-th display refresh. False when the driver cannot.
  bool setSwapInterval(int interval);
  void swap();
  SDL_Window* handle() const { return window_; }

 private:
  Vector2 toPixels(int x, int y) const;
  Vector2 fingerToPixels(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  FingerIds fingers_;
  SafeAreaInsets safeArea_;
};

}  // namespace platform
