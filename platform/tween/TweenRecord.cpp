#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <utility>

namespace platform {

TweenRecord::TweenRecord(float duration, std::function<void(float)> apply, std::function<void()> begin,
                         std::function<void()> playEnd)
    : duration_(std::max(0.0f, duration)),  // NaN and negative durations play as instant
      apply_(std::move(apply)),
      begin_(std::move(begin)),
      playEnd_(std::move(playEnd)) {}

// Frame step ---------------------------------------------------------------------------------------

void TweenRecord::advance(float deltaTime, float unscaledDeltaTime) {
  if (ended_) return;
  if (!bindingsAlive()) {
    endSilently();
    return;
  }
  if (paused_) return;

  float remaining = std::max(0.0f, unscaled_ ? unscaledDeltaTime : deltaTime);
  if (!started_) {
    delayElapsed_ += remaining;
    if (delayElapsed_ < delay_) return;
    // The part of this frame after the delay already counts as play time.
    remaining = delayElapsed_ - delay_;
    begin();
    if (!mayContinue()) return;
  }
  if (duration_ <= 0.0f) {
    finishZeroDuration();
    return;
  }

  position_ += remaining;
  while (position_ >= duration_) {
    if (isLastPlay()) {
      completeNow(true);
      return;
    }
    position_ -= duration_;
    finishPlay();
    if (!mayContinue()) return;
  }
  applyAt(completedPlays_, position_ / duration_);
}

void TweenRecord::finishZeroDuration() {
  if (loops_ < 0) {
    // An endless instant tween plays once per update, so it cannot hang the frame.
    finishPlay();
    return;
  }
  while (!isLastPlay()) {
    finishPlay();
    if (!mayContinue()) return;
  }
  completeNow(true);
}

void TweenRecord::finishPlay() {
  const int play = completedPlays_;
  if (apply_) apply_(curve(isBackwards(play) ? 0.0f : 1.0f));
  ++completedPlays_;
  if (!mayContinue()) return;
  call(playEnd_);
  if (!mayContinue()) return;
  call(onStepComplete_);
}

void TweenRecord::completeNow(bool reachedEnd) {
  if (!started_) {
    begin();
    if (!mayContinue()) return;
  }
  // An endless tween has no last play: it completes on its end value.
  const int lastPlay = loops_ > 0 ? loops_ - 1 : 0;
  // Ended before any callback runs, so that a kill from inside one changes nothing.
  ended_ = true;
  if (apply_) apply_(curve(isBackwards(lastPlay) ? 0.0f : 1.0f));
  completedPlays_ = loops_ > 0 ? loops_ : completedPlays_ + 1;
  position_ = 0.0f;

  if (!bindingsAlive()) return;
  call(playEnd_);
  if (reachedEnd) {
    if (!bindingsAlive()) return;
    call(onStepComplete_);
  }
  if (!bindingsAlive()) return;
  call(onComplete_);
  if (!bindingsAlive()) return;
  call(onKill_);
}

// Control ------------------------------------------------------------------------------------------

void TweenRecord::kill(bool complete) {
  if (ended_) return;
  if (!bindingsAlive()) {
    endSilently();
    return;
  }
  if (complete) {
    completeNow(false);
    return;
  }
  ended_ = true;
  call(onKill_);
}

bool TweenRecord::isBoundTo(int instanceId) const {
  return instanceId > 0 && (ownerId_ == instanceId || targetId_ == instanceId);
}

// Helpers ------------------------------------------------------------------------------------------

bool TweenRecord::bindingsAlive() const {
  return (ownerId_ == 0 || owner_.get() != nullptr) && (targetId_ == 0 || target_.get() != nullptr);
}

bool TweenRecord::mayContinue() {
  if (ended_) return false;
  if (bindingsAlive()) return true;
  endSilently();
  return false;
}

void TweenRecord::begin() {
  started_ = true;
  if (begin_) begin_();
}

float TweenRecord::curve(float t) const { return customEase_ ? customEase_(t) : evaluateEase(ease_, t); }

void TweenRecord::applyAt(int play, float t) {
  if (apply_) apply_(curve(isBackwards(play) ? 1.0f - t : t));
}

void TweenRecord::call(const std::function<void()>& callback) {
  if (!callback) return;
  // A copy: the callback may replace itself through its handle while it runs.
  std::function<void()> running = callback;
  running();
}

}  // namespace platform
