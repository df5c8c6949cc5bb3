/*
 * Keeps the screen's pixel size, density and safe area in one state object of the running engine
 * and converts between pixels and points. The safe area is stored in pixels only; point values are
 * computed from it on request with the current scale. Setters therefore depend on order: size
 * first, then pixels per point, then the safe area or its insets.
 */
#include "platform/render/Screen.h"

#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Without an engine or an installed module, the shared constant defaults answer; a read installs
// nothing.
const ScreenState& readState() {
  static const ScreenState defaults;
  Engine* engine = Engine::currentOrNull();
  const ScreenState* installed = engine ? engine->module<ScreenState>() : nullptr;
  return installed ? *installed : defaults;
}

}  // namespace

int Screen::width() { return readState().width; }
int Screen::height() { return readState().height; }
float Screen::aspect() {
  const ScreenState& screen = readState();
  // The casts avoid integer division, which would turn 1080 / 1920 into 0 instead of 0.5625.
  return static_cast<float>(screen.width) / static_cast<float>(screen.height);
}
float Screen::dpi() { return readState().dpi; }
Rect Screen::safeArea() { return readState().safeArea; }
float Screen::pixelsPerPoint() { return readState().pixelsPerPoint; }

Vector2 Screen::sizeInPoints() {
  const ScreenState& screen = readState();
  return {static_cast<float>(screen.width) / screen.pixelsPerPoint, static_cast<float>(screen.height) / screen.pixelsPerPoint};
}

SafeAreaInsets Screen::safeAreaInsets() {
  const ScreenState& screen = readState();
  const float scale = screen.pixelsPerPoint;
  SafeAreaInsets insets;
  // The y axis points up, so the top inset is measured from the screen's height down: height 1920,
  // yMax 1788 and scale 3 give 132 / 3 = 44 points.
  insets.top = (static_cast<float>(screen.height) - screen.safeArea.yMax()) / scale;
  insets.right = (static_cast<float>(screen.width) - screen.safeArea.xMax()) / scale;
  insets.bottom = screen.safeArea.yMin() / scale;
  insets.left = screen.safeArea.xMin() / scale;
  return insets;
}

ScreenState& Screen::state() {
  Engine& engine = Engine::current();
  if (ScreenState* installed = engine.module<ScreenState>()) return *installed;
  return engine.addModule(std::make_unique<ScreenState>());
}

void Screen::setSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::error("[Screen::setSize] The screen must be at least 1 x 1 pixels, not {0} x {1}", width,
               height);
    return;
  }
  ScreenState& screen = state();
  screen.width = width;
  screen.height = height;
  // A safe area from the old size might not fit the new one, so earlier insets are dropped here.
  screen.safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void Screen::setDpi(float dpi) {
  if (!(dpi > 0.0f)) {
    Log::error("[Screen::setDpi] The density must be positive, not {0}", dpi);
    return;
  }
  // Leaves `pixelsPerPoint` as it is; only that field's default is derived from a density.
  state().dpi = dpi;
}

void Screen::setPixelsPerPoint(float pixels) {
  if (!(pixels > 0.0f) || !std::isfinite(pixels)) {
    Log::error("[Screen::setPixelsPerPoint] There must be a positive number of pixels per point, not {0}", pixels);
    return;
  }
  state().pixelsPerPoint = pixels;
}

void Screen::setSafeAreaInsets(SafeAreaInsets insets) {
  // Checks the four insets before any change, so one bad value leaves the whole safe area
  // untouched.
  for (const float inset : {insets.top, insets.right, insets.bottom, insets.left}) {
    if (!(inset >= 0.0f) || !std::isfinite(inset)) {
      Log::error("[Screen::setSafeAreaInsets] Insets are points from an edge, zero or more, not {0}", inset);
      return;
    }
  }
  const ScreenState& screen = state();
  const float scale = screen.pixelsPerPoint;
  // Reverses `safeAreaInsets`: a top inset of 44 points at scale 3 puts yMax at 1920 - 132 = 1788.
  // Clipping and the test for an empty result are left to `setSafeArea`.
  setSafeArea(Rect::minMaxRect(insets.left * scale, insets.bottom * scale,
                               static_cast<float>(screen.width) - insets.right * scale,
                               static_cast<float>(screen.height) - insets.top * scale));
}

void Screen::setSafeArea(Rect area) {
  ScreenState& screen = state();
  const float xMin = Mathf::max(area.xMin(), 0.0f);
  const float yMin = Mathf::max(area.yMin(), 0.0f);
  const float xMax = Mathf::min(area.xMax(), static_cast<float>(screen.width));
  const float yMax = Mathf::min(area.yMax(), static_cast<float>(screen.height));
  // An area beyond the right edge, say from x 1200 on a 1080 wide screen, ends up with xMax below
  // xMin and is refused; the previous area stays.
  if (!(xMax > xMin && yMax > yMin)) {
    Log::error("[Screen::setSafeArea] ({0}, {1}, {2} x {3}) leaves nothing of the {4} x {5} screen",
               area.x, area.y, area.width, area.height, screen.width, screen.height);
    return;
  }
  screen.safeArea = Rect::minMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace platform
