/*
 * Measures the sprite and the rect once per enable, then cuts the rect's longer axis so that both
 * have the same width to height ratio. The rect never grows.
 */
#include "framework/ui/UIAspectRatioFitter.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Orvel::UI {

void UIAspectRatioFitter::onEnable() {
  _rectTransform = getComponent<platform::RectTransform>();
  platform::Image* image = nullptr;
  // A button's target graphic comes first, as the image may sit on another object; the component's
  // own image is the fallback.
  if (auto* button = getComponent<platform::Button>()) image = dynamic_cast<platform::Image*>(button->targetGraphic());
  if (!image) image = getComponent<platform::Image>();
  if (!image || !image->sprite() || !_rectTransform) {
    platform::Log::warning("[UIAspectRatioFitter::Start] image is not active: " + name());
    return;
  }
  _textureRect = image->sprite()->rect();
  fit();
}

void UIAspectRatioFitter::fit() {
  const platform::Rect rect = _rectTransform->rect();
  // A flat rect or sprite has no aspect ratio to fit to.
  if (_textureRect.height <= 0.0f || rect.height <= 0.0f || rect.width <= 0.0f || _textureRect.width <= 0.0f) {
    platform::Log::warning("[UIAspectRatioFitter::fit] {0} or its sprite has no size; the rect is left as it is.",
                           name());
    return;
  }
  textureAspectRatio = _textureRect.width / _textureRect.height;
  rectAspectRatio = rect.width / rect.height;
  // Ratios this close count as equal, so a rect that already fits is not changed.
  if (std::fabs(textureAspectRatio - rectAspectRatio) < 0.01f) return;

  platform::Vector2 size = _rectTransform->sizeDelta();
  // The rect is too wide here. A 100 by 200 sprite (0.5) in a 300 by 200 rect (1.5) needs a width
  // of 200 * 0.5 = 100, so the rate is 100 / 300 and 200 comes off size.x.
  if (textureAspectRatio < rectAspectRatio) {
    _exchangeRate.x = rect.height * textureAspectRatio / rect.width;
    size.x -= rect.width - rect.height * textureAspectRatio;
  } else {
    _exchangeRate.y = (rect.width / textureAspectRatio) / rect.height;
    size.y -= rect.height - rect.width / textureAspectRatio;
  }
  _rectTransform->setSizeDelta(size);
}

}  // namespace Orvel::UI
