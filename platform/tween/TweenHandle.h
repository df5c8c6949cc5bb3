#pragma once
// What creating a tween or a delayed call returns: a small value to configure and control it.
// It holds the tween weakly, so it may be kept as long as one likes: once the tween has ended
// (completed, killed, or its owner destroyed) every setting is ignored and every query answers
// "not running".
//
//   TweenHandle fade = Tween::to(getter, setter, 1.0f, 0.5f)
//                          .setEase(Ease::Linear)
//                          .setLoops(-1, LoopType::Yoyo)
//                          .onStepComplete([this] { playBeep(); });
//   ...
//   fade.kill();

#include <functional>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

class TweenRecord;

/// How a looping tween starts its next play.
enum class LoopType {
  /// Jumps back to the start value and plays forwards again.
  Restart,
  /// Plays backwards to the start value, then forwards again, and so on.
  Yoyo,
};

class TweenHandle {
 public:
  /// Refers to no tween: inert.
  TweenHandle() = default;

  // Settings: chainable; ignored once the tween has ended -----------------------------------------

  /// The default ease is OutQuad.
  TweenHandle& setEase(Ease ease);
  TweenHandle& setEase(EaseCurve curve);
  /// Seconds to wait before the tween starts and reads its start value. Negative counts as 0;
  /// no effect once it has started.
  TweenHandle& setDelay(float seconds);
  /// `loops` plays in all (1 plays once, -1 or any negative plays forever, 0 counts as 1). An
  /// endless tween never completes.
  TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
  /// Advances with unscaled time, so it runs on while the game's time scale is 0.
  TweenHandle& setUnscaled(bool unscaled = true);
  /// Binds the tween to `owner`: once it is destroyed the tween ends at the next update without
  /// calling anything. A handle that reads null already (none, or destroyed) counts as destroyed.
  TweenHandle& setOwner(const Ref<Object>& owner);
  /// What the tween animates: `TweenManager::killTarget` finds it by this, and the target binds
  /// the tween like an owner. The engine's helpers set it.
  TweenHandle& setTarget(Object& target);

  // Callbacks: each replaces the previous one of its kind -----------------------------------------

  /// Once, after the last play, or on `kill(true)`.
  TweenHandle& onComplete(std::function<void()> callback);
  /// Once, whenever the tween ends by completion or kill, after onComplete. Never when it ends
  /// because its owner or target was destroyed.
  TweenHandle& onKill(std::function<void()> callback);
  /// After every play, the last included (before onComplete).
  TweenHandle& onStepComplete(std::function<void()> callback);

  // Control --------------------------------------------------------------------------------------

  /// Ends the tween. Without `complete` it stays where it is and only onKill runs; with it the
  /// value jumps to the end of the last play (the end value for an endless tween), then
  /// onComplete and onKill run.
  void kill(bool complete = false);
  /// Same as kill(true).
  void complete();
  void pause();
  void play();

  // Queries --------------------------------------------------------------------------------------

  /// True until the tween ends.
  bool isActive() const;
  /// Active and not paused (waiting out its delay counts as playing).
  bool isPlaying() const;
  /// Seconds played, over all plays, without the delay; 0 once the tween has ended.
  float elapsed() const;
  /// Plays finished so far; 0 once the tween has ended.
  int completedLoops() const;

  /// Both refer to the same tween (two inert handles are equal).
  bool operator==(const TweenHandle& other) const;

 private:
  friend class TweenManager;

  explicit TweenHandle(std::weak_ptr<TweenRecord> record) : record_(std::move(record)) {}

  std::weak_ptr<TweenRecord> record_;
};

}  // namespace platform
