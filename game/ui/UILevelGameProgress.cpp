/*
 * Animates a bar's fill: the update that takes a ratio only stores the target and toggles the
 * picture, while the per-frame update moves the shown fill and turns it into the bar's right
 * offset.
 */
#include "game/ui/UILevelGameProgress.h"

#include <algorithm>
#include <limits>

#include "platform/time/Time.h"

void UILevelGameProgress::setImages(platform::Image& background, platform::Image& progressBar) {
  _background = background;
  _progressBar = progressBar;
  _progressBarRectTransform = progressBar.rectTransform();
}

void UILevelGameProgress::update(float fillRatio) {
  _ratio = fillRatio;
  // This min is the smallest positive normal float, not a negative number, so a ratio of 0 hides
  // the picture.
  if (_progressBar) _progressBar->setEnabled(fillRatio > std::numeric_limits<float>::min());
}

void UILevelGameProgress::start() {
  if (_progressBarRectTransform) _size = _progressBarRectTransform->rect().size();
  _animatedRatioValue = 0.0f;
}

void UILevelGameProgress::update() {
  // The minimum both caps the climb and makes a fall immediate: at 0.8 with a new target of 0.3,
  // the next frame shows 0.3.
  _animatedRatioValue = std::min(_animatedRatioValue + platform::Time::deltaTime() * _progressAnimateSpeed, _ratio);
  platform::RectTransform* bar = _progressBarRectTransform.get();
  if (!bar) return;
  _size = bar->rect().size();
  const float fullWidth = bar->rect().width - bar->sizeDelta().x;  // the parent's width when stretched
  const platform::Vector2 offset = bar->offsetMax();
  // The offset is negative, inwards from the parent's right edge: a width of 200 at fill 0.25
  // gives -150, leaving 50 visible.
  bar->setOffsetMax({-fullWidth * (1.0f - _animatedRatioValue), offset.y});
}
