#pragma once
// One running tween or delayed call, as the TweenManager keeps it: its settings, callbacks and
// play state. Internal to the tweening facility; game code holds a TweenHandle instead.
//
// A tween is a function of eased progress (`apply`), so values, rotations and shakes share the
// timing below. Progress goes 0 -> 1 over `duration` per play; a Yoyo play of odd index goes
// 1 -> 0 through the mirrored curve.

#include <functional>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class TweenRecord {
 public:
  /// `begin` runs once when the tween starts (after its delay), to read start values; `apply`
  /// receives the eased progress; `playEnd` runs at the end of every play (the body of a delayed
  /// call). Any of them may be empty.
  TweenRecord(float duration, std::function<void(float)> apply, std::function<void()> begin,
              std::function<void()> playEnd);

  // Frame step -----------------------------------------------------------------------------------

  void advance(float deltaTime, float unscaledDeltaTime);

  // Control --------------------------------------------------------------------------------------

  void kill(bool complete);
  /// True until completion, a kill, or the end of its owner or target.
  bool isActive() const { return !ended_ && bindingsAlive(); }
  bool hasEnded() const { return ended_; }
  /// Whether `instanceId` is the tween's target or owner.
  bool isBoundTo(int instanceId) const;

 private:
  friend class TweenHandle;

  bool bindingsAlive() const;
  /// After any outside code ran: false when the tween must stop stepping. Ends it silently
  /// when its owner or target went away meanwhile.
  bool mayContinue();
  void endSilently() { ended_ = true; }
  void begin();
  bool isLastPlay() const { return loops_ > 0 && completedPlays_ + 1 >= loops_; }
  bool isBackwards(int play) const { return loopType_ == LoopType::Yoyo && play % 2 == 1; }
  float curve(float t) const;
  void applyAt(int play, float t);
  /// Lands on the end of the current play and runs its end step and onStepComplete.
  void finishPlay();
  void finishZeroDuration();
  /// Lands on the end of the last play, then onComplete and onKill.
  void completeNow(bool reachedEnd);
  void call(const std::function<void()>& callback);

  // Settings
  float duration_;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  EaseCurve customEase_;
  bool unscaled_ = false;
  Ref<Object> owner_;
  Ref<Object> target_;
  int ownerId_ = 0;  // 0: not bound; instance ids start at 1
  int targetId_ = 0;

  // Behaviour
  std::function<void(float)> apply_;
  std::function<void()> begin_;
  std::function<void()> playEnd_;
  std::function<void()> onComplete_;
  std::function<void()> onKill_;
  std::function<void()> onStepComplete_;

  // Play state
  float delayElapsed_ = 0.0f;
  float position_ = 0.0f;  // seconds into the current play
  int completedPlays_ = 0;
  bool started_ = false;
  bool paused_ = false;
  bool ended_ = false;
};

}  // namespace platform
