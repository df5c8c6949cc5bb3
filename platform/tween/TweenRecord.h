#pragma once
// One running tween or delayed call, as the TweenManager keeps it: its settings, callbacks and
// play state. Internal to the tweening facility; game code holds a TweenHandle instead.
//
// A tween is a function of eased progress (`apply`), so values, rotations and shakes share the
// timing below. Progress goes 0 -> 1 over `duration` per play; a Yoyo play of odd index goes
// 1 -> 0 through the mirrored curve. What a tween animates comes from a subclass (a value through
// a setter, or any function of progress); a plain record is a timer, a delayed call.
//
// Layout: what every step reads (play state, settings) comes first and the subclass's setter
// right after it; callbacks, a custom ease and the owner and target handles are rarely read
// and live apart, so a frame of many tweens touches little memory.

#include <functional>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class TweenRecord {
 public:
  /// `playEnd` runs at the end of every play (the body of a delayed call); it may be empty.
  explicit TweenRecord(float duration, std::function<void()> playEnd = {});
  virtual ~TweenRecord();
  TweenRecord(const TweenRecord&) = delete;
  TweenRecord& operator=(const TweenRecord&) = delete;

  /// The most plays that end in one update. Plays due beyond it are dropped (the tween keeps its
  /// phase within the play): a duration below the frame's float precision cannot hang the frame.
  static constexpr int kMaxPlaysPerUpdate = 1000;

  // Frame step -----------------------------------------------------------------------------------

  void advance(float deltaTime, float unscaledDeltaTime) {
    // Most steps of most tweens: under way, inside a play, nothing to call but the setter.
    if (started_ && !ended_ && !paused_ && bindingsAlive()) {
      const float step = unscaled_ ? unscaledDeltaTime : deltaTime;
      const float position = position_ + (step > 0.0f ? step : 0.0f);
      if (position < duration_) {
        position_ = position;
        applyAt(completedPlays_, position / duration_);
        return;
      }
    }
    advanceFully(deltaTime, unscaledDeltaTime);
  }

  // Control --------------------------------------------------------------------------------------

  void kill(bool complete);
  /// True until completion, a kill, or the end of its owner or target.
  bool isActive() const { return !ended_ && bindingsAlive(); }
  bool hasEnded() const { return ended_; }
  /// Whether `instanceId` is the tween's target or owner.
  bool isBoundTo(int instanceId) const;

 protected:
  /// Reads start values, once, when the tween starts (after its delay).
  virtual void readStart() {}
  /// Receives the eased progress.
  virtual void apply(float /*progress*/) {}

 private:
  friend class TweenHandle;

  /// Callbacks and rarely used settings. Each callback is shared so that a running one stays
  /// alive when it replaces itself through its handle, without copying it for every call.
  struct Extras {
    using Callback = std::shared_ptr<const std::function<void()>>;
    Callback playEnd;
    Callback onComplete;
    Callback onKill;
    Callback onStepComplete;
    EaseCurve customEase;
    Ref<Object> owner;
    Ref<Object> target;
  };

  void advanceFully(float deltaTime, float unscaledDeltaTime);
  Extras& extras();
  bool bindingsAlive() const {
    return !bound_ || ((ownerId_ == 0 || extras_->owner.get() != nullptr) &&
                       (targetId_ == 0 || extras_->target.get() != nullptr));
  }
  /// After any outside code ran: false when the tween must stop stepping. Ends it silently
  /// when its owner or target went away meanwhile.
  bool mayContinue();
  void endSilently() { ended_ = true; }
  void start();
  bool isLastPlay() const { return loops_ > 0 && completedPlays_ + 1 >= loops_; }
  bool isBackwards(int play) const { return loopType_ == LoopType::Yoyo && play % 2 == 1; }
  float curve(float t) const {
    return hasCustomEase_ ? extras_->customEase(t) : evaluateEase(ease_, t);
  }
  void applyAt(int play, float t) { apply(curve(isBackwards(play) ? 1.0f - t : t)); }
  /// Lands on the end of the current play and runs its end step and onStepComplete.
  void finishPlay();
  void finishZeroDuration();
  /// Lands on the end of the last play, then onComplete and onKill.
  void completeNow(bool reachedEnd);
  /// Runs the callback in `slot` of the extras, if any.
  void call(Extras::Callback Extras::*slot);

  // Play state
  float position_ = 0.0f;  // seconds into the current play
  float duration_;
  int completedPlays_ = 0;
  bool started_ = false;
  bool paused_ = false;
  bool ended_ = false;
  bool unscaled_ = false;
  bool bound_ = false;  // bound to an owner or a target
  bool hasCustomEase_ = false;

  // Settings
  Ease ease_ = Ease::OutQuad;
  LoopType loopType_ = LoopType::Restart;
  int loops_ = 1;
  float delay_ = 0.0f;
  float delayElapsed_ = 0.0f;
  int ownerId_ = 0;  // 0: not bound; instance ids start at 1
  int targetId_ = 0;
  std::unique_ptr<Extras> extras_;
};

}  // namespace platform
