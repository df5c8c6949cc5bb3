#pragma once
// The page's canvas with its WebGL 2 context (OpenGL ES 3.0 to the renderer), and the page's
// events turned into the engine's input: every finger on the canvas is a touch (the first one
// also drives the primary pointer, as the engine's input does for touches), the mouse of a
// desktop browser is the primary pointer. The page's visibility is the engine's pause, its
// focus the engine's focus.
//
// Sizes: the canvas is laid out in CSS pixels; its drawing buffer (and the engine's Screen) is
// that size times the device pixel ratio, checked every frame so that rotations and resizes
// follow. The events' handlers run between frames on the one thread and only queue input.

#include <string>

#include "platform/input/FingerIds.h"
#include "platform/math/Vector2.h"
#include "platform/render/Screen.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace platform {

class Engine;

class WebCanvas {
 public:
  /// `selector` names the canvas element ("#canvas"). Throws std::runtime_error when the browser
  /// gives no WebGL 2 context.
  WebCanvas(Engine& engine, std::string selector);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  /// Sizes the drawing buffer to the canvas's CSS size times the pixel ratio and keeps the
  /// engine's Screen at it.
  void updateSize();
  int drawableWidth() const { return width_; }
  int drawableHeight() const { return height_; }

  /// From CSS pixels relative to the canvas's top-left to the engine's pixels from the lower-left.
  static Vector2 toPixels(double cssX, double cssY, double cssWidth, double cssHeight, int width, int height);

  // The page's event handlers; the engine is the one given to the constructor.
  void onTouch(int eventType, const EmscriptenTouchEvent& event);
  void onMouse(int eventType, const EmscriptenMouseEvent& event);
  void onVisibility(bool hidden);
  void onFocus(bool focused);

 private:

  Engine& engine_;
  std::string selector_;
  int context_ = 0;
  int width_ = 0;
  int height_ = 0;
  double cssWidth_ = 0.0;
  double cssHeight_ = 0.0;
  /// As last given to the screen, in CSS pixels.
  SafeAreaInsets insets_;
  FingerIds fingers_;
};

}  // namespace platform
