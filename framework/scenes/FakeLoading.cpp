/*
 * Adds random steps to a progress value and times the pauses between them; isReady only tells that
 * a step is due, and the caller takes it with getFakePercentage.
 */
#include "framework/scenes/FakeLoading.h"

#include "platform/engine/Engine.h"
#include "platform/time/Time.h"

namespace Orvel {

float FakeLoading::getFakePercentage() {
  _currentRatio += _getRandomRatio();
  return _currentRatio;
}

bool FakeLoading::isReady() {
  const float now = platform::Time::realtimeSinceStartup();
  if (now < _lastTime + _waitForSec) return false;
  _lastTime = now;
  _waitForSec = _getRandomTime();
  return true;
}

float FakeLoading::_getRandomRatio() const {
  platform::Random& random = platform::Engine::current().random();
  // At exactly 0.5 the big step still applies, so one step can reach 0.65.
  return _currentRatio <= 0.5f ? random.range(0.1f, 0.15f) : random.range(0.01f, 0.03f);
}

float FakeLoading::_getRandomTime() const {
  if (_currentRatio <= 0.8f) return 0.0f;
  return platform::Engine::current().random().range(0.016f, 0.05f);
}

}  // namespace Orvel
