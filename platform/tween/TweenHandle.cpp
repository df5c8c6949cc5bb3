/*
 * Forwards settings, callbacks, control and queries to a tween record that the handle refers to
 * weakly. Apart from ending and comparing, the methods go through activeRecord, which yields null
 * for a record that is gone or has ended, so late calls fall through without effect. Killing locks
 * the record directly and leaves the test for an ended tween to TweenRecord. Settings only write
 * fields, which the record reads when it is next advanced.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenRecord.h"

namespace platform {

namespace {
/// The tween while it may still be configured or controlled, else null.
std::shared_ptr<TweenRecord> activeRecord(const std::weak_ptr<TweenRecord>& handle) {
  // Locked once and returned as a strong reference, so the record cannot be destroyed between the
  // test and the caller's use of it.
  std::shared_ptr<TweenRecord> record = handle.lock();
  return record && record->isActive() ? record : nullptr;
}

// Callbacks are stored behind a shared pointer so that TweenRecord::call can hold on to the one it
// is running while that callback replaces itself. An empty function becomes null, which clears the
// slot.
std::shared_ptr<const std::function<void()>> shared(std::function<void()> callback) {
  if (!callback) return nullptr;
  return std::make_shared<const std::function<void()>>(std::move(callback));
}
}  // namespace

// Settings -----------------------------------------------------------------------------------------

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (auto record = activeRecord(record_)) {
    record->ease_ = ease;
    record->hasCustomEase_ = false;
    // Tested first so that choosing a plain ease does not allocate extras just to clear a curve in
    // them.
    if (record->extras_) record->extras_->customEase = nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::setEase(EaseCurve curve) {
  if (auto record = activeRecord(record_)) {
    // Read before the move on the next line, after which the curve's state can no longer be relied
    // on.
    record->hasCustomEase_ = static_cast<bool>(curve);
    record->extras().customEase = std::move(curve);
  }
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  // A delay changed while waiting is compared with the time already waited: after 0.3 s, a new
  // delay of 0.2 and a step of 0.1 start the tween with 0.2 s of play time.
  if (auto record = activeRecord(record_); record && !record->started_) {
    record->delay_ = std::max(0.0f, seconds);
  }
  return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
  if (auto record = activeRecord(record_)) {
    // So -5 is stored as -1, 0 as 1 and 3 as 3; the record takes a negative count as endless.
    record->loops_ = loops < 0 ? -1 : std::max(1, loops);
    record->loopType_ = type;
  }
  return *this;
}

TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
  if (auto record = activeRecord(record_)) record->unscaled_ = unscaled;
  return *this;
}

TweenHandle& TweenHandle::setOwner(const Ref<Object>& owner) {
  if (auto record = activeRecord(record_)) {
    // The id stored beside the reference is what isBoundTo compares. It accepts positive ids only,
    // so the -1 of a missing owner never matches a search.
    record->extras().owner = owner;
    // Bound even when the owner is already gone: such a tween must never call anything.
    record->ownerId_ = owner ? owner->instanceId() : -1;
    record->bound_ = true;
  }
  return *this;
}

TweenHandle& TweenHandle::setTarget(Object& target) {
  if (auto record = activeRecord(record_)) {
    record->extras().target = Ref<Object>(target);
    record->targetId_ = target.isAlive() ? target.instanceId() : -1;
    record->bound_ = true;
  }
  return *this;
}

// Callbacks ----------------------------------------------------------------------------------------

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (auto record = activeRecord(record_)) record->extras().onComplete = shared(std::move(callback));
  return *this;
}

TweenHandle& TweenHandle::onKill(std::function<void()> callback) {
  if (auto record = activeRecord(record_)) record->extras().onKill = shared(std::move(callback));
  return *this;
}

TweenHandle& TweenHandle::onStepComplete(std::function<void()> callback) {
  if (auto record = activeRecord(record_)) record->extras().onStepComplete = shared(std::move(callback));
  return *this;
}

// Control ------------------------------------------------------------------------------------------

void TweenHandle::kill(bool complete) {
  // Locked for the whole call: the callbacks may drop every other reference.
  if (std::shared_ptr<TweenRecord> record = record_.lock()) record->kill(complete);
}

void TweenHandle::complete() { kill(true); }

void TweenHandle::pause() {
  // The record tests for a pause before it adds time, so a pending delay stands still too.
  if (auto record = activeRecord(record_)) record->paused_ = true;
}

void TweenHandle::play() {
  if (auto record = activeRecord(record_)) record->paused_ = false;
}

// Queries ------------------------------------------------------------------------------------------

bool TweenHandle::isActive() const { return activeRecord(record_) != nullptr; }

bool TweenHandle::isPlaying() const {
  auto record = activeRecord(record_);
  return record && !record->paused_;
}

float TweenHandle::elapsed() const {
  // Only while active: an ended tween is dropped at the next update, and its answer with it.
  auto record = activeRecord(record_);
  // With a duration of 0.5, two finished plays and a position of 0.2 give 1.2, as the position
  // counts within the current play only.
  return record ? static_cast<float>(record->completedPlays_) * record->duration_ + record->position_ : 0.0f;
}

int TweenHandle::completedLoops() const {
  auto record = activeRecord(record_);
  return record ? record->completedPlays_ : 0;
}

// Compares the ownership of the two references, not locked pointers, so handles to different
// tweens stay unequal after both tweens are gone.
bool TweenHandle::operator==(const TweenHandle& other) const {
  return !record_.owner_before(other.record_) && !other.record_.owner_before(record_);
}

}  // namespace platform
