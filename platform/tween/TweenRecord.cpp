#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

TweenRecord::TweenRecord(float duration, std::function<void()> playEnd)
    : duration_(std::max(0.0f, duration)) {  // NaN and negative durations play as instant
  if (playEnd) extras().playEnd = std::make_shared<const std::function<void()>>(std::move(playEnd));
}

TweenRecord::~TweenRecord() = default;

TweenRecord::Extras& TweenRecord::extras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

// Frame step ---------------------------------------------------------------------------------------

void TweenRecord::advanceFully(float deltaTime, float unscaledDeltaTime) {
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
    start();
    if (!mayContinue()) return;
  }
  if (duration_ <= 0.0f) {
    finishZeroDuration();
    return;
  }

  position_ += remaining;
  int plays = 0;
  while (position_ >= duration_) {
    if (isLastPlay()) {
      completeNow(true);
      return;
    }
    if (plays == kMaxPlaysPerUpdate) {
      // Dropped, not owed: a later frame would be as far behind as this one.
      position_ = std::fmod(position_, duration_);
      break;
    }
    ++plays;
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
  apply(curve(isBackwards(play) ? 0.0f : 1.0f));
  ++completedPlays_;
  if (!mayContinue()) return;
  call(&Extras::playEnd);
  if (!mayContinue()) return;
  call(&Extras::onStepComplete);
}

void TweenRecord::completeNow(bool reachedEnd) {
  if (!started_) {
    start();
    if (!mayContinue()) return;
  }
  // An endless tween has no last play: it completes on its end value.
  const int lastPlay = loops_ > 0 ? loops_ - 1 : 0;
  // Ended before any callback runs, so that a kill from inside one changes nothing.
  ended_ = true;
  apply(curve(isBackwards(lastPlay) ? 0.0f : 1.0f));
  completedPlays_ = loops_ > 0 ? loops_ : completedPlays_ + 1;
  position_ = 0.0f;

  if (!bindingsAlive()) return;
  call(&Extras::playEnd);
  if (reachedEnd) {
    if (!bindingsAlive()) return;
    call(&Extras::onStepComplete);
  }
  if (!bindingsAlive()) return;
  call(&Extras::onComplete);
  if (!bindingsAlive()) return;
  call(&Extras::onKill);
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
  call(&Extras::onKill);
}

bool TweenRecord::isBoundTo(int instanceId) const {
  return instanceId > 0 && (ownerId_ == instanceId || targetId_ == instanceId);
}

// Helpers ------------------------------------------------------------------------------------------

bool TweenRecord::mayContinue() {
  if (ended_) return false;
  if (bindingsAlive()) return true;
  endSilently();
  return false;
}

void TweenRecord::start() {
  started_ = true;
  readStart();
}

void TweenRecord::call(Extras::Callback Extras::*slot) {
  if (!extras_) return;
  // Held for the call: the callback may replace itself through its handle while it runs.
  const Extras::Callback running = (*extras_).*slot;
  if (running && *running) (*running)();
}

}  // namespace platform
