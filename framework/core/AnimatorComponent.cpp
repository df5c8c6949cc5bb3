/*
 * Forwards play, trigger and parameter calls to the attached animator, leaving out the forwarding
 * when none is set. Playing or blending stores the state's hash, which resetAnimation replays from
 * the start. Pausing and resuming only switch the controller, so the stored hash survives them.
 */
#include "framework/core/AnimatorComponent.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

using platform::Animator;

void AnimatorComponent::switchController(bool on) {
  if (_animator) _animator->setEnabled(on);
}

void AnimatorComponent::noteInactive() const {
  if (_animator && !_animator->sceneObject().activeInHierarchy()) {
    platform::Log::info("GameObject[{0}] activeInHierarchy == false", _animator->sceneObject().name());
  }
}

void AnimatorComponent::playAnimation(const std::string& name) { playAnimation(Animator::stringToHash(name)); }

void AnimatorComponent::playAnimation(std::int32_t hash) {
  // Without an animator the stored hash stays as it was, so currentAnimationHash does not report a
  // state that was never played.
  if (!_animator) return;
  // A pause or stop may have left the controller off, so it goes on before the state is played.
  switchController(true);
  _currentAnimationHash = hash;
  _animator->play(hash, kAllLayers, 0.0f);
}

void AnimatorComponent::playBlendingAnimation(const std::string& name, float normalizedTransitionDuration,
                                              std::int32_t layer, float normalizedTimeOffset,
                                              float normalizedTransitionTime) {
  if (!_animator) return;
  _currentAnimationHash = Animator::stringToHash(name);
  switchController(true);
  // The blend runs on the given layer, but a later resetAnimation plays the same hash on every
  // layer.
  _animator->crossFade(_currentAnimationHash, normalizedTransitionDuration, layer, normalizedTimeOffset,
                       normalizedTransitionTime);
}

void AnimatorComponent::setTrigger(const std::string& name) { setTrigger(Animator::stringToHash(name)); }

void AnimatorComponent::setTrigger(std::int32_t id) {
  if (!_animator) return;
  // -1 means no trigger has been set yet. The reset comes before the getBool test, so setting the
  // same trigger twice in a row clears it and sets it again.
  if (_previousTriggerHash != -1) _animator->resetTrigger(_previousTriggerHash);
  _previousTriggerHash = id;
  if (!_animator->getBool(id)) _animator->setTrigger(id);
}

void AnimatorComponent::setBool(const std::string& name, bool value) {
  if (_animator) _animator->setBool(Animator::stringToHash(name), value);
}

void AnimatorComponent::pauseAnimation() { switchController(false); }

void AnimatorComponent::resumeAnimation() { switchController(true); }

void AnimatorComponent::stopAnimation() {
  // The order matters: resetAnimation switches the controller on, so switching it off has to come
  // last.
  resetAnimation();
  switchController(false);
}

void AnimatorComponent::resetAnimation() {
  noteInactive();
  if (!_animator) return;
  switchController(true);
  _animator->play(_currentAnimationHash, kAllLayers, 0.0f);
}

void AnimatorComponent::changeSpeedMultiplier(float value) {
  noteInactive();
  _animationSpeed = value;
  if (_animator) _animator->setFloat(Animator::stringToHash(kSpeedMultiplier), value);
}

void AnimatorComponent::changeOffset(float value) {
  noteInactive();
  _cycleOffset = value;
  if (_animator) _animator->setFloat(Animator::stringToHash(kCycleOffset), value);
}

void AnimatorComponent::changeParameter(const std::string& name, float value) {
  changeParameter(Animator::stringToHash(name), value);
}

void AnimatorComponent::changeParameter(std::int32_t id, float value) {
  noteInactive();
  if (_animator) _animator->setFloat(id, value);
}

// The type of the value picks the setter: 2.0f goes to setFloat, 2 to setInteger and true to
// setBool.
void AnimatorComponent::changeParameter(const std::string& name, std::int32_t value) {
  noteInactive();
  if (_animator) _animator->setInteger(Animator::stringToHash(name), value);
}

void AnimatorComponent::changeParameter(const std::string& name, bool value) {
  noteInactive();
  if (_animator) _animator->setBool(Animator::stringToHash(name), value);
}

}  // namespace Orvel
