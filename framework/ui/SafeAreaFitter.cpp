/*
 * Turns the safe area into anchors given as fractions of the screen. Each fit remembers the area
 * and screen size it used, and update refits when one of them differs.
 */
#include "framework/ui/SafeAreaFitter.h"

#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace Orvel::UI {

void SafeAreaFitter::fit() {
  auto* rect = dynamic_cast<platform::RectTransform*>(&transform());
  if (!rect) {
    platform::Log::warning("[SafeAreaFitter::fit] '{0}' has no rect transform to fit", name());
    return;
  }
  using platform::Screen;
  const platform::Rect area = Screen::safeArea();
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // Dividing by the screen size gives fractions: an area from x 100 to 900 on a screen 1000 wide
  // gives anchors 0.1 and 0.9.
  rect->setAnchors({area.xMin() / width, area.yMin() / height}, {area.xMax() / width, area.yMax() / height});
  rect->setSizeDelta({0.0f, 0.0f});
  rect->setAnchoredPosition({0.0f, 0.0f});
  _fittedArea = area;
  _fittedWidth = Screen::width();
  _fittedHeight = Screen::height();
}

void SafeAreaFitter::update() {
  using platform::Screen;
  if (Screen::safeArea() != _fittedArea || Screen::width() != _fittedWidth || Screen::height() != _fittedHeight) fit();
}

}  // namespace Orvel::UI
