/*
 * Turns the static tween calls into tweens on the current engine's TweenManager. The value calls
 * pass their arguments straight on, while the transform helpers build closures around a transform
 * pointer and bind the resulting handle to that transform. Moves and scales go through a getter
 * and a setter. Rotations and shakes use animate instead: a begin closure stores the starting pose
 * in shared memory, and an apply closure works out the pose from that and the progress. The
 * manager is looked up anew on each call, so a call reaches whichever engine is current at that
 * moment.
 */
#include "platform/tween/Tween.h"

#include <memory>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"
#include "platform/tween/ShakePath.h"
#include "platform/tween/TweenManager.h"

namespace platform {

namespace {

enum class Axis { X, Y, Z };

// Tweens a single float, so the shared code for X, Y and Z lies in the two closures, which pick
// the component by the captured axis.
TweenHandle moveLocalAxis(TweenManager& tweens, Transform& transform, Axis axis, float end, float duration) {
  Transform* moved = &transform;  // the target binding ends the tween before the transform is freed
  auto read = [moved, axis] {
    const Vector3 position = moved->localPosition();
    return axis == Axis::X ? position.x : axis == Axis::Y ? position.y : position.z;
  };
  // Reads the whole position again on each write and replaces one component. Tweens on X and Y can
  // therefore run together; a position remembered from the start would undo what the other one
  // wrote.
  auto write = [moved, axis](float value) {
    Vector3 position = moved->localPosition();
    (axis == Axis::X ? position.x : axis == Axis::Y ? position.y : position.z) = value;
    moved->setLocalPosition(position);
  };
  return tweens.to(read, write, end, duration).setTarget(transform);
}

// Interpolates between two quaternions by progress rather than tweening Euler angles. The end is
// converted once, here; the start is not known until begin runs.
TweenHandle rotateTo(TweenManager& tweens, Transform& transform, Vector3 endEulerDegrees, float duration,
                     bool local) {
  Transform* turned = &transform;
  const Quaternion end = Quaternion::euler(endEulerDegrees);
  // Shared because begin writes it and apply reads it: captured by value, each closure would hold
  // its own copy and apply would never see the stored start.
  auto start = std::make_shared<Quaternion>();
  // Reading the rotation here, not when the tween is created, lets changes made before begin runs
  // count towards the start.
  auto begin = [turned, start, local] { *start = local ? turned->localRotation() : turned->rotation(); };
  // At a progress of exactly 1 the end itself is used, so the tween lands on it without the
  // rounding of a slerp.
  auto apply = [turned, start, end, local](float progress) {
    // Unclamped, so that overshooting eases swing past the end and back.
    const Quaternion rotation = progress == 1.0f ? end : Quaternion::slerpUnclamped(*start, end, progress);
    // Must write in the same space that begin read from, or the rotation would jump under a
    // rotated parent.
    if (local) {
      turned->setLocalRotation(rotation);
    } else {
      turned->setRotation(rotation);
    }
  };
  return tweens.animate(duration, std::move(apply), std::move(begin)).setTarget(transform);
}

}  // namespace

TweenManager& Tween::manager() { return Engine::current().tweens(); }

// Values -------------------------------------------------------------------------------------------

TweenHandle Tween::to(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration) {
  return manager().to(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tween::to(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                      float duration) {
  return manager().to(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tween::to(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                      float duration) {
  return manager().to(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tween::to(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                      float duration) {
  return manager().to(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tween::fromTo(std::function<float()> getter, std::function<void(float)> setter, float start,
                          float end, float duration) {
  return manager().fromTo(std::move(getter), std::move(setter), start, end, duration);
}

TweenHandle Tween::fromTo(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 start,
                          Vector2 end, float duration) {
  return manager().fromTo(std::move(getter), std::move(setter), start, end, duration);
}

TweenHandle Tween::fromTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 start,
                          Vector3 end, float duration) {
  return manager().fromTo(std::move(getter), std::move(setter), start, end, duration);
}

TweenHandle Tween::fromTo(std::function<Color()> getter, std::function<void(Color)> setter, Color start,
                          Color end, float duration) {
  return manager().fromTo(std::move(getter), std::move(setter), start, end, duration);
}

TweenHandle Tween::alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration) {
  return manager().alpha(std::move(getter), std::move(setter), endAlpha, duration);
}

// Transforms ---------------------------------------------------------------------------------------
// Each captures the transform by pointer: its target binding ends the tween before it is freed.

TweenHandle Tween::move(Transform& transform, Vector3 end, float duration) {
  Transform* moved = &transform;
  // Getter and setter both work in world space, like the end value; a local position in either
  // would shift the path under a moved parent.
  return manager()
      .to([moved] { return moved->position(); }, [moved](Vector3 value) { moved->setPosition(value); }, end,
          duration)
      .setTarget(transform);
}

TweenHandle Tween::moveLocal(Transform& transform, Vector3 end, float duration) {
  Transform* moved = &transform;
  return manager()
      .to([moved] { return moved->localPosition(); },
          [moved](Vector3 value) { moved->setLocalPosition(value); }, end, duration)
      .setTarget(transform);
}

TweenHandle Tween::moveLocalX(Transform& transform, float end, float duration) {
  return moveLocalAxis(manager(), transform, Axis::X, end, duration);
}

TweenHandle Tween::moveLocalY(Transform& transform, float end, float duration) {
  return moveLocalAxis(manager(), transform, Axis::Y, end, duration);
}

TweenHandle Tween::moveLocalZ(Transform& transform, float end, float duration) {
  return moveLocalAxis(manager(), transform, Axis::Z, end, duration);
}

TweenHandle Tween::scale(Transform& transform, Vector3 end, float duration) {
  Transform* scaled = &transform;
  return manager()
      .to([scaled] { return scaled->localScale(); },
          [scaled](Vector3 value) { scaled->setLocalScale(value); }, end, duration)
      .setTarget(transform);
}

TweenHandle Tween::scale(Transform& transform, float end, float duration) {
  // The axes share the end but not the start: from (1, 2, 4) to 2, x grows, y stays and z shrinks.
  return scale(transform, Vector3(end, end, end), duration);
}

TweenHandle Tween::rotate(Transform& transform, Vector3 endEulerDegrees, float duration) {
  return rotateTo(manager(), transform, endEulerDegrees, duration, false);
}

TweenHandle Tween::rotateLocal(Transform& transform, Vector3 endEulerDegrees, float duration) {
  return rotateTo(manager(), transform, endEulerDegrees, duration, true);
}

// Shakes -------------------------------------------------------------------------------------------

TweenHandle Tween::shakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
  // The path is drawn when the shake is created, so the random numbers are used up here and not
  // when it begins. With 0.5 s, a vibrato of 10 and fade-out it has 5 turns, scaled by 1, 0.8,
  // 0.6, 0.4 and 0.2. Sharing it spares copying the turns along with the closure.
  auto path = std::make_shared<ShakePath>(
      ShakePath::generate(duration, strength, vibrato, randomness, fadeOut, Engine::current().random()));
  auto rest = std::make_shared<Vector3>();
  Transform* shaken = &transform;
  auto begin = [shaken, rest] { *rest = shaken->localPosition(); };
  // Offsets are added to the stored rest position, not to the current one, so they don't pile up.
  // In return, a local position set by other code during the shake is overwritten at the next
  // step. At progress 1 the offset is zero, which puts the transform back at rest.
  auto apply = [shaken, rest, path](float progress) {
    shaken->setLocalPosition(*rest + path->offsetAt(progress));
  };
  // The ease is set before the handle is returned, so a caller's own setEase comes later and
  // replaces it.
  return manager()
      .animate(duration, std::move(apply), std::move(begin))
      .setEase(Ease::Linear)
      .setTarget(transform);
}

TweenHandle Tween::shakePosition(Transform& transform, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
  return shakePosition(transform, duration, Vector3(strength, strength, strength), vibrato, randomness,
                       fadeOut);
}

TweenHandle Tween::shakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
  // The same path as for positions, with its offsets read as Euler angles in degrees.
  auto path = std::make_shared<ShakePath>(
      ShakePath::generate(duration, strength, vibrato, randomness, fadeOut, Engine::current().random()));
  auto rest = std::make_shared<Quaternion>();
  Transform* shaken = &transform;
  // Stores the local rotation to which the offsets are applied; apply must not run before it.
  auto begin = [shaken, rest] { *rest = shaken->localRotation(); };
  // The offset multiplies the rest rotation from the right, so the shake turns about the axes of
  // the resting pose rather than the parent's. Starting from rest each time keeps the turns from
  // adding up.
  auto apply = [shaken, rest, path](float progress) {
    const Vector3 offset = path->offsetAt(progress);
    // At rest (both ends) exactly the starting rotation, without a round trip through Euler angles.
    shaken->setLocalRotation(offset == Vector3::zero() ? *rest : *rest * Quaternion::euler(offset));
  };
  return manager()
      .animate(duration, std::move(apply), std::move(begin))
      .setEase(Ease::Linear)
      .setTarget(transform);
}

TweenHandle Tween::shakeRotation(Transform& transform, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
  return shakeRotation(transform, duration, Vector3(strength, strength, strength), vibrato, randomness,
                       fadeOut);
}

// Timers and control -------------------------------------------------------------------------------

TweenHandle Tween::delayedCall(float delay, std::function<void()> call, bool ignoreTimeScale) {
  return manager().delayedCall(delay, std::move(call), ignoreTimeScale);
}

// Passes on the manager's count of killed tweens, as killAll does.
int Tween::kill(const Object& target, bool complete) { return manager().killTarget(target, complete); }

int Tween::killAll(bool complete) { return manager().killAll(complete); }

bool Tween::isTweening(const Object& target) { return manager().isTweening(target); }

}  // namespace platform
