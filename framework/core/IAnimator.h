/*
 * A purely abstract interface without state, so callers can drive an animation controller without
 * depending on the class that implements it.
 */
#pragma once
// What a component drives of an animation controller: play, cross-fade, pause, reset and
// parameters.
#include <cstdint>
#include <string>

namespace Orvel {

class IAnimator {
 public:
  // Lets an implementation be destroyed through an IAnimator pointer.
  virtual ~IAnimator() = default;
  virtual void playAnimation(const std::string& name) = 0;
  virtual void playAnimation(std::int32_t hash) = 0;
  virtual void playBlendingAnimation(const std::string& name, float normalizedTransitionDuration, std::int32_t layer,
                                     float normalizedTimeOffset, float normalizedTransitionTime) = 0;
  virtual void pauseAnimation() = 0;
  virtual void resumeAnimation() = 0;
  virtual void stopAnimation() = 0;
  virtual void resetAnimation() = 0;
  virtual void changeSpeedMultiplier(float value) = 0;
  virtual void changeOffset(float value) = 0;
  // The value's type picks the overload: 1.0f, 1 and true go to three different methods, and a
  // double such as 0.5 is ambiguous and does not compile.
  virtual void changeParameter(const std::string& name, float value) = 0;
  virtual void changeParameter(const std::string& name, std::int32_t value) = 0;
  virtual void changeParameter(const std::string& name, bool value) = 0;
};

}  // namespace Orvel
