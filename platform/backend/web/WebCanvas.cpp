#include "platform/backend/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <cmath>
#include <stdexcept>

#include "platform/backend/web/WebPage.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

/// CSS defines its pixel as a 96th of an inch; the pixel ratio gives the buffer's pixels per CSS pixel.
constexpr float kCssPixelsPerInch = 96.0f;

/// The engine's mouse buttons: 0 left (the primary pointer), 1 right, 2 middle; the page numbers
/// them 0 left, 1 middle, 2 right.
int buttonOf(unsigned short button) {
  switch (button) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return -1;
  }
}

WebCanvas& canvasOf(void* self) { return *static_cast<WebCanvas*>(self); }

EM_BOOL touchHandler(int eventType, const EmscriptenTouchEvent* event, void* self) {
  canvasOf(self).onTouch(eventType, *event);
  return EM_TRUE;  // no scrolling, zooming, nor the mouse events a browser makes up from a touch
}

EM_BOOL mouseHandler(int eventType, const EmscriptenMouseEvent* event, void* self) {
  canvasOf(self).onMouse(eventType, *event);
  return EM_TRUE;
}

EM_BOOL visibilityHandler(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  canvasOf(self).onVisibility(event->hidden != 0);
  return EM_FALSE;
}

EM_BOOL focusHandler(int eventType, const EmscriptenFocusEvent*, void* self) {
  canvasOf(self).onFocus(eventType == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

}  // namespace

WebCanvas::WebCanvas(Engine& engine, std::string selector) : engine_(engine), selector_(std::move(selector)) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;  // planar shadows darken each pixel once
  // At two buffer pixels per CSS pixel and more, edges are already fine; multisampling there
  // would only multiply the fill a phone pays for every frame.
  attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector_.c_str(), &attributes);
  if (context <= 0) throw std::runtime_error("this browser gives no WebGL 2 context to " + selector_);
  context_ = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);

  const char* target = selector_.c_str();
  emscripten_set_touchstart_callback(target, this, EM_TRUE, touchHandler);
  emscripten_set_touchmove_callback(target, this, EM_TRUE, touchHandler);
  emscripten_set_touchend_callback(target, this, EM_TRUE, touchHandler);
  emscripten_set_touchcancel_callback(target, this, EM_TRUE, touchHandler);
  // A press starts on the canvas; the drag and the release are followed over the whole window, so
  // a button let go beside the canvas is not left held.
  emscripten_set_mousedown_callback(target, this, EM_TRUE, mouseHandler);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouseHandler);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouseHandler);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, visibilityHandler);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, focusHandler);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, focusHandler);
  updateSize();
}

WebCanvas::~WebCanvas() {
  emscripten_html5_remove_all_event_listeners();
  emscripten_webgl_destroy_context(context_);
}

Vector2 WebCanvas::toPixels(double cssX, double cssY, double cssWidth, double cssHeight, int width, int height) {
  const double scaleX = cssWidth > 0.0 ? width / cssWidth : 1.0;
  const double scaleY = cssHeight > 0.0 ? height / cssHeight : 1.0;
  // The page counts from the top-left; the engine from the lower-left.
  return {static_cast<float>(cssX * scaleX), static_cast<float>(height - cssY * scaleY)};
}

void WebCanvas::updateSize() {
  double cssWidth = 0.0, cssHeight = 0.0;
  if (emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  if (cssWidth < 1.0 || cssHeight < 1.0) return;  // not laid out (a hidden page): keep the last size
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = static_cast<int>(std::lround(cssWidth * ratio));
  const int height = static_cast<int>(std::lround(cssHeight * ratio));
  cssWidth_ = cssWidth;
  cssHeight_ = cssHeight;
  if (width != width_ || height != height_) {
    emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    width_ = width;
    height_ = height;
  }
  // A CSS pixel is the page's point.
  if (Screen::pixelsPerPoint() != static_cast<float>(ratio)) Screen::setPixelsPerPoint(static_cast<float>(ratio));
  double css[4] = {};
  piperocket_web_safe_area(selector_.c_str(), css);
  const SafeAreaInsets insets{static_cast<float>(css[0]), static_cast<float>(css[1]), static_cast<float>(css[2]),
                              static_cast<float>(css[3])};
  if (Screen::width() != width || Screen::height() != height || insets != insets_) {
    Screen::setSize(width, height);
    Screen::setSafeAreaInsets(insets);
    insets_ = insets;
  }
  const float dpi = kCssPixelsPerInch * static_cast<float>(ratio);
  if (Screen::dpi() != dpi) Screen::setDpi(dpi);
}

void WebCanvas::onTouch(int eventType, const EmscriptenTouchEvent& event) {
  const TouchPhase phase = eventType == EMSCRIPTEN_EVENT_TOUCHSTART   ? TouchPhase::Began
                           : eventType == EMSCRIPTEN_EVENT_TOUCHEND    ? TouchPhase::Ended
                           : eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL ? TouchPhase::Canceled
                                                                       : TouchPhase::Moved;
  for (int i = 0; i < event.numTouches; ++i) {
    const EmscriptenTouchPoint& point = event.touches[i];
    if (!point.isChanged) continue;  // the event lists every finger down; only the changed ones moved
    // A finger the page saw begin elsewhere (or whose start was lost) is not made up halfway.
    if (phase != TouchPhase::Began && !fingers_.knows(point.identifier)) continue;
    const Vector2 position = toPixels(static_cast<double>(point.targetX), static_cast<double>(point.targetY),
                                      cssWidth_, cssHeight_, width_, height_);
    engine_.input().pushTouch(fingers_.idOf(point.identifier), phase, position);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) fingers_.release(point.identifier);
  }
}

void WebCanvas::onMouse(int eventType, const EmscriptenMouseEvent& event) {
  // Window events count from the viewport's corner, the canvas's own from the canvas's.
  double left = 0.0, top = 0.0;
  if (eventType != EMSCRIPTEN_EVENT_MOUSEDOWN) piperocket_web_element_origin(selector_.c_str(), &left, &top);
  const Vector2 position = toPixels(static_cast<double>(event.targetX) - left, static_cast<double>(event.targetY) - top,
                                    cssWidth_, cssHeight_, width_, height_);
  InputState& input = engine_.input();
  if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    input.pushMouseMove(position);
    return;
  }
  const int button = buttonOf(event.button);
  if (button >= 0) input.pushMouseButton(button, eventType == EMSCRIPTEN_EVENT_MOUSEDOWN, position);
}

void WebCanvas::onVisibility(bool hidden) {
  Log::info("[web] The page is {0}", hidden ? "hidden: pausing" : "visible again: resuming");
  engine_.setPaused(hidden);
  // What the pause saved reaches the disk before the browser may drop a hidden page.
  if (hidden) piperocket_web_sync_storage();
}

void WebCanvas::onFocus(bool focused) { engine_.setFocused(focused); }

}  // namespace platform
