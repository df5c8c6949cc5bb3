#pragma once
// The engine's tweening facility: tweens of values through a getter and a setter, and delayed
// calls. The engine advances it once per frame, after routines and before lateUpdate; `Tween`
// is the static front door that game code uses.
//
//   Creation      to, fromTo, alpha, animate, delayedCall
//   Control       killTarget, killAll, isTweening, activeCount
//   Frame step    update
//
// Timing: a tween made during a frame first advances at the next `update` (never inside the call
// that made it), reads its start value when its delay is over, and a duration of 0 completes at
// that update. Tweens advance in creation order over a snapshot: tweens made by callbacks wait for
// the next update, tweens killed by callbacks are not advanced again.
//
// Tweens keep running while their target's object is inactive; they end, silently, only when
// an object they are bound to (owner or target) is destroyed.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class Object;
class TweenRecord;

class TweenManager {
 public:
  TweenManager();
  /// Drops every tween without calling anything: at engine shutdown the objects the callbacks
  /// would reach are already gone.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Creation -------------------------------------------------------------------------------------
  // The start value is read from the getter when the tween starts. A missing getter or setter is
  // logged as an error and gives an inert handle. Negative durations count as 0.

  TweenHandle to(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  TweenHandle to(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration);
  TweenHandle to(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration);
  TweenHandle to(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

  /// From a given start value instead of the getter's; the getter may be empty.
  TweenHandle fromTo(std::function<float()> getter, std::function<void(float)> setter, float start, float end,
                     float duration);
  TweenHandle fromTo(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 start,
                     Vector2 end, float duration);
  TweenHandle fromTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 start,
                     Vector3 end, float duration);
  TweenHandle fromTo(std::function<Color()> getter, std::function<void(Color)> setter, Color start, Color end,
                     float duration);

  /// Only the alpha of a colour; the other channels are read anew at every step, so another
  /// tween may change them meanwhile.
  TweenHandle alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                    float duration);

  /// A tween of anything: `begin` (may be empty) runs when the tween starts, then `apply`
  /// receives the eased progress, 0 at the start and 1 at the end (overshooting eases leave that
  /// range). Rotations and shakes are built on this.
  TweenHandle animate(float duration, std::function<void(float)> apply, std::function<void()> begin = {});

  /// Calls `call` once `delay` seconds have passed (negative counts as 0); a delay of 0 calls at
  /// the next update. With loops it calls again every `delay` seconds.
  TweenHandle delayedCall(float delay, std::function<void()> call, bool ignoreTimeScale = false);

  // Control --------------------------------------------------------------------------------------

  /// Kills every active tween whose target or owner is `target` (see TweenHandle::kill); returns
  /// how many.
  int killTarget(const Object& target, bool complete = false);
  /// Kills every active tween and delayed call; returns how many.
  int killAll(bool complete = false);
  bool isTweening(const Object& target) const;
  /// Tweens and delayed calls that have not ended.
  int activeCount() const;

  // Frame step -----------------------------------------------------------------------------------

  void update(float deltaTime, float unscaledDeltaTime);

  /// Takes a record made by the creation functions (internal to the tweening facility).
  TweenHandle add(std::shared_ptr<TweenRecord> record);

 private:
  /// The active tweens (all, or those bound to `instanceId`), held while their callbacks run.
  std::vector<std::shared_ptr<TweenRecord>> activeRecords(int instanceId) const;
  int killRecords(const std::vector<std::shared_ptr<TweenRecord>>& records, bool complete);

  // Creation order; ended records are dropped at the end of an update.
  std::vector<std::shared_ptr<TweenRecord>> records_;
  bool updating_ = false;  // an update is walking `records_` (a callback may update again)
};

}  // namespace platform
