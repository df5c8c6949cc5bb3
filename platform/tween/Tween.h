#pragma once
// The static front door of the tweening facility, on the running engine's TweenManager. Helpers
// that animate an object bind the tween to it (its target), so destroying the object ends the
// tween silently and `Tween::kill(object)` finds it.
//
//   Values        to, fromTo, alpha (getter and setter)
//   Transforms    move, moveLocal, moveLocalX/Y/Z, scale, rotate, rotateLocal
//   Any object    color, alpha (of anything with color()/setColor, or alpha()/setAlpha)
//   Shakes        shakePosition, shakeRotation
//   Timers        delayedCall
//   Control       kill, killAll, isTweening
//
// Example: a panel that slides in and tells its owner when it is there.
//
//   Tween::moveLocalX(panel.transform(), 0.0f, 0.4f)
//       .setEase(Ease::OutExpo)
//       .onComplete([this] { panelDidAppear(); })
//       .setOwner(this);

#include <functional>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class Transform;
class TweenManager;

class Tween {
 public:
  Tween() = delete;

  // Values ---------------------------------------------------------------------------------------

  static TweenHandle to(std::function<float()> getter, std::function<void(float)> setter, float end,
                        float duration);
  static TweenHandle to(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                        float duration);
  static TweenHandle to(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                        float duration);
  static TweenHandle to(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                        float duration);
  /// From a given start value instead of the getter's; the getter may be empty.
  static TweenHandle fromTo(std::function<float()> getter, std::function<void(float)> setter, float start,
                            float end, float duration);
  static TweenHandle fromTo(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                            Vector2 start, Vector2 end, float duration);
  static TweenHandle fromTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                            Vector3 start, Vector3 end, float duration);
  static TweenHandle fromTo(std::function<Color()> getter, std::function<void(Color)> setter, Color start,
                            Color end, float duration);
  /// The alpha of a colour only.
  static TweenHandle alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                           float duration);

  // Transforms -----------------------------------------------------------------------------------

  /// World position.
  static TweenHandle move(Transform& transform, Vector3 end, float duration);
  static TweenHandle moveLocal(Transform& transform, Vector3 end, float duration);
  /// One axis of the local position; the other two stay free for others to change.
  static TweenHandle moveLocalX(Transform& transform, float end, float duration);
  static TweenHandle moveLocalY(Transform& transform, float end, float duration);
  static TweenHandle moveLocalZ(Transform& transform, float end, float duration);
  static TweenHandle scale(Transform& transform, Vector3 end, float duration);
  /// The same scale on every axis.
  static TweenHandle scale(Transform& transform, float end, float duration);
  /// World rotation to the Euler angles in degrees, the shortest way round.
  static TweenHandle rotate(Transform& transform, Vector3 endEulerDegrees, float duration);
  static TweenHandle rotateLocal(Transform& transform, Vector3 endEulerDegrees, float duration);

  // Colour and alpha of any engine object with a getter and a setter ---------------------------

  /// `target` has `Color color() const` and `setColor(Color)`.
  template <typename Target>
  static TweenHandle color(Target& target, Color end, float duration) {
    static_assert(std::is_base_of_v<Object, Target>, "Tween::color animates engine objects");
    Target* object = &target;  // the target binding ends the tween before the object is freed
    return to([object] { return object->color(); }, [object](Color value) { object->setColor(value); }, end,
              duration)
        .setTarget(target);
  }

  /// `target` has `float alpha() const` and `setAlpha(float)` (a canvas group), or else a colour
  /// as for `color`, of which only the alpha changes.
  template <typename Target>
  static TweenHandle alpha(Target& target, float endAlpha, float duration) {
    static_assert(std::is_base_of_v<Object, Target>, "Tween::alpha animates engine objects");
    Target* object = &target;  // the target binding ends the tween before the object is freed
    if constexpr (requires(Target& t, float a) { t.setAlpha(a); }) {
      return to([object] { return object->alpha(); }, [object](float value) { object->setAlpha(value); },
                endAlpha, duration)
          .setTarget(target);
    } else {
      return alpha([object] { return object->color(); }, [object](Color value) { object->setColor(value); },
                   endAlpha, duration)
          .setTarget(target);
    }
  }

  // Shakes ---------------------------------------------------------------------------------------
  // Around the local pose the transform has when the shake starts, to which it returns exactly at
  // the end (or on kill(true)); a kill without completing leaves it where it is. `vibrato` is
  // turns per second, `randomness` how far (degrees, 0 to 180) each turn strays from straight back.
  // Linear ease unless set otherwise. The turns come from the engine's random generator.

  static TweenHandle shakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true);
  static TweenHandle shakePosition(Transform& transform, float duration, float strength = 1.0f,
                                   int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
  /// `strength` in degrees per axis.
  static TweenHandle shakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true);
  static TweenHandle shakeRotation(Transform& transform, float duration, float strength = 90.0f,
                                   int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

  // Timers ---------------------------------------------------------------------------------------

  /// See TweenManager::delayedCall: a delay of 0 calls at the facility's next update.
  static TweenHandle delayedCall(float delay, std::function<void()> call, bool ignoreTimeScale = false);

  // Control --------------------------------------------------------------------------------------

  /// Kills every tween whose target or owner is `target`; returns how many.
  static int kill(const Object& target, bool complete = false);
  static int killAll(bool complete = false);
  static bool isTweening(const Object& target);

 private:
  static TweenManager& manager();
};

}  // namespace platform
