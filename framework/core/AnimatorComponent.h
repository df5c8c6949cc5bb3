#pragma once
// Wraps the engine's animation controller of a scene object: plays states by name or hash,
// cross-fades, pauses and resumes by switching the controller off and on, resets to the start of
// the current state, and sets parameters. It remembers the current state and the last trigger,
// so a new trigger clears the previous one.
#include <cstdint>
#include <string>

#include "framework/core/IAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Orvel {

class AnimatorComponent : public platform::Component, public IAnimator {
 public:
  static constexpr std::int32_t kAllLayers = -1;
  static constexpr const char* kSpeedMultiplier = "speedMultiplier";
  static constexpr const char* kCycleOffset = "cycleOffset";

  platform::Animator* animator() const { return _animator.get(); }
  void setAnimator(platform::Animator* controller) { _animator = controller; }

  void playAnimation(const std::string& name) override;
  void playAnimation(std::int32_t hash) override;
  void playBlendingAnimation(const std::string& name, float normalizedTransitionDuration, std::int32_t layer,
                             float normalizedTimeOffset, float normalizedTransitionTime) override;
  /// Resets the trigger set before, then sets this one unless the controller has it set already.
  void setTrigger(const std::string& name);
  void setTrigger(std::int32_t id);
  void setBool(const std::string& name, bool value);
  void pauseAnimation() override;
  void resumeAnimation() override;
  /// Resets, then switches the controller off.
  void stopAnimation() override;
  /// Plays the current state from its start on every layer.
  void resetAnimation() override;
  void changeSpeedMultiplier(float value) override;
  void changeOffset(float value) override;
  void changeParameter(const std::string& name, float value) override;
  void changeParameter(std::int32_t id, float value);
  void changeParameter(const std::string& name, std::int32_t value) override;
  void changeParameter(const std::string& name, bool value) override;

  std::int32_t currentAnimationHash() const { return _currentAnimationHash; }
  std::int32_t previousTriggerHash() const { return _previousTriggerHash; }

 protected:
  void onEnable() override { switchController(true); }
  void onDisable() override { switchController(false); }

 private:
  void switchController(bool on);
  /// Logs when the controller's object is not active in the scene; the caller goes on.
  void noteInactive() const;

  platform::Ref<platform::Animator> _animator;
  float _animationSpeed = 0.0f;
  float _cycleOffset = 0.0f;
  std::int32_t _currentAnimationHash = 0;
  std::int32_t _previousTriggerHash = -1;
};

}  // namespace Orvel
