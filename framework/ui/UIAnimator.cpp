/*
 * Shows sprites either from a timed routine or on request, depending on _controlManually. Enabling
 * resets the manual frame and starts the routine or shows sprite 0; disabling stops the routine.
 */
#include "framework/ui/UIAnimator.h"

#include "framework/core/ConfigurationError.h"
#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"

namespace Orvel::UI {

void UIAnimator::onEnable() {
  _frameIndex = 0;
  if (!_controlManually) {
    if (_image && !_sprites.empty()) _routine = startRoutine(animate());
  } else if (!_sprites.empty()) {
    show(0);
  }
}

void UIAnimator::onDisable() {
  if (_routine) stopRoutine(_routine);
  _routine = {};
}

platform::Routine UIAnimator::animate() {
  const int count = static_cast<int>(_sprites.size());
  if (count == 0) co_return;
  int index = 0;
  while (_animate) {
    show(index % count);
    // The pass time is shared equally: 1 second over 4 sprites holds each for 0.25 seconds.
    co_await platform::waitForSeconds(_animationCompleteTime / static_cast<float>(count));
    ++index;
    // Tested after the wait, so the last sprite also gets its full time.
    if (!_loop && index == count) _animate = false;
  }
}

void UIAnimator::nextFrame() {
  const int count = static_cast<int>(_sprites.size());
  if (count == 0) return;
  _frameIndex = (_frameIndex + 1) % count;
  show(_frameIndex);
}

void UIAnimator::setFrame(int index) {
  // With no sprites each index is out of range, so this throws where nextFrame just returns.
  if (index < 0 || index >= static_cast<int>(_sprites.size())) {
    throw ConfigurationError("[UIAnimator::setFrame(int _)] index:" + platform::NumberFormat::format(index) +
                             " is out of bounds.");
  }
  show(index);
}

void UIAnimator::show(int index) {
  if (_image) _image->setSprite(_sprites[static_cast<std::size_t>(index)]);
}

}  // namespace Orvel::UI
