/*
 * Screen metrics are read from the engine's module or, without one, from a static default, so
 * queries work before any setup. Writes install the module through `state()`. Size and safe area
 * depend on each other: `setSize` resets the area to the full screen, and `setSafeArea` clips to
 * the size current at that moment, so the size has to be set first.
 */
#include "platform/render/Screen.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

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
  // The casts come before the division, since integer division would turn 1080 / 1920 into 0
  // instead of 0.5625.
  return static_cast<float>(screen.width) / static_cast<float>(screen.height);
}
float Screen::dpi() { return readState().dpi; }
Rect Screen::safeArea() { return readState().safeArea; }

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
  // An area kept from the old size could reach past the new edges.
  screen.safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void Screen::setDpi(float dpi) {
  // The negated test also refuses NaN.
  if (!(dpi > 0.0f)) {
    Log::error("[Screen::setDpi] The density must be positive, not {0}", dpi);
    return;
  }
  state().dpi = dpi;
}

void Screen::setSafeArea(Rect area) {
  ScreenState& screen = state();
  // Edges are clipped rather than x and width, so what remains stays in place: x = -20 with width
  // 500 becomes 0 to 480, not 0 to 500.
  const float xMin = Mathf::max(area.xMin(), 0.0f);
  const float yMin = Mathf::max(area.yMin(), 0.0f);
  const float xMax = Mathf::min(area.xMax(), static_cast<float>(screen.width));
  const float yMax = Mathf::min(area.yMax(), static_cast<float>(screen.height));
  // Strict comparisons also refuse an area that only touches an edge, and the previous one stays.
  if (!(xMax > xMin && yMax > yMin)) {
    Log::error("[Screen::setSafeArea] ({0}, {1}, {2} x {3}) leaves nothing of the {4} x {5} screen",
               area.x, area.y, area.width, area.height, screen.width, screen.height);
    return;
  }
  screen.safeArea = Rect::minMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace platform
