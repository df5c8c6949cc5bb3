#include "platform/routine/Routines.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Lifecycle.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
constexpr std::size_t npos = static_cast<std::size_t>(-1);
}  // namespace

/// While one exists, indices into the list stay valid: removals only empty their slots, and the
/// last one to go drops the empty slots (also when a routine's failure unwinds it).
class Routines::IndexHold {
 public:
  explicit IndexHold(Routines& routines) : routines_(routines) { ++routines_.holds_; }
  ~IndexHold() {
    if (--routines_.holds_ == 0) routines_.compact();
  }
  IndexHold(const IndexHold&) = delete;
  IndexHold& operator=(const IndexHold&) = delete;

 private:
  Routines& routines_;
};

Routines::~Routines() = default;

RoutineHandle Routines::start(Component& host, Routine routine) {
  if (!routine.isValid()) return {};
  auto running = std::make_unique<Running>();
  running->id = nextId_++;
  running->host = Ref<Component>(host);
  running->hostKey = &host;
  running->chain = std::make_unique<detail::RoutineChain>();
  running->root = std::move(routine);
  running->root.handle_.promise().chain = running->chain.get();
  running->chain->leaf = running->root.handle_;
  const RoutineHandle handle{running->id};
  slots_.push_back({running->id, std::move(running)});
  step(slots_.size() - 1);
  return isRunning(handle) ? handle : RoutineHandle{};
}

void Routines::stop(RoutineHandle handle) {
  const std::size_t index = find(handle.id);
  if (index == npos) return;
  Running& running = *slots_[index].running;
  if (running.resuming) {
    running.stopped = true;
  } else {
    removeAt(index);
  }
}

void Routines::stop(RoutineHandle handle, const Component& host) {
  const std::size_t index = find(handle.id);
  if (index != npos && slots_[index].running->hostKey == &host) stop(handle);
}

void Routines::stopAll(const Component& host) {
  const IndexHold hold(*this);  // one compaction for all of them
  std::vector<std::uint64_t> ids;
  for (const Slot& slot : slots_) {
    if (slot.running && slot.running->hostKey == &host) ids.push_back(slot.id);
  }
  for (std::uint64_t id : ids) stop(RoutineHandle{id});
}

bool Routines::isRunning(RoutineHandle handle) const {
  const std::size_t index = find(handle.id);
  if (index == npos) return false;
  const Running& running = *slots_[index].running;
  return !running.stopped && !running.chain->finished;
}

bool Routines::ready(const Running& running, double gameTime, double realTime, long long frame) const {
  const RoutineWait& wait = running.chain->wait;
  if (wait.suspendedFrame >= frame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      return FrameTime::isDue(wait.until, gameTime);
    case RoutineWait::Kind::RealSeconds:
      return FrameTime::isDue(wait.until, realTime);
    case RoutineWait::Kind::Condition:
      return !wait.condition || wait.condition();
  }
  return true;
}

void Routines::resume(double gameTime, double realTime, long long frame) {
  const IndexHold hold(*this);
  // Routines started meanwhile are appended behind the snapshot's end and wait for the next frame.
  const std::size_t end = slots_.size();
  for (std::size_t index = 0; index < end; ++index) {
    Running* found = slots_[index].running.get();
    if (!found) continue;
    Running& running = *found;
    if (!running.host) {
      removeAt(index);
      continue;
    }
    // Like update, a routine is not resumed once its host waits for destruction at the frame end.
    if (Lifecycle::isDoomed(*running.host)) continue;
    // A condition may stop this routine, deactivate its host or destroy it: marked as resuming,
    // the routine is only flagged meanwhile and ends here, quietly. One that throws ends it too.
    running.resuming = true;
    bool due = false;
    try {
      due = ready(running, gameTime, realTime, frame);
    } catch (...) {
      running.resuming = false;
      removeAt(index);
      throw;
    }
    running.resuming = false;
    if (running.stopped || !running.host) {
      removeAt(index);
      continue;
    }
    if (due) step(index);
  }
}

void Routines::step(std::size_t index) {
  const IndexHold hold(*this);
  Running& running = *slots_[index].running;
  running.resuming = true;
  // One resume runs up to the next wait, passing control down into nested routines and back up
  // out of finished ones; a stop ends it at the next such hand-over. Routines started meanwhile
  // are appended and stops only empty slots, so `index` still names this routine afterwards.
  do {
    running.chain->handOver = false;
    running.chain->leaf.resume();
  } while (running.chain->handOver && !running.stopped);
  running.resuming = false;
  std::exception_ptr failure = running.chain->failure;
  if (running.chain->finished || running.stopped) removeAt(index);
  if (failure) std::rethrow_exception(failure);
}

std::size_t Routines::find(std::uint64_t id) const {
  const auto found =
      std::lower_bound(slots_.begin(), slots_.end(), id, [](const Slot& slot, std::uint64_t key) { return slot.id < key; });
  if (found == slots_.end() || found->id != id || !found->running) return npos;
  return static_cast<std::size_t>(found - slots_.begin());
}

void Routines::removeAt(std::size_t index) {
  // Destroying the frame runs the routine's destructors, which may stop other routines: the slot
  // is empty first.
  std::unique_ptr<Running> removed = std::move(slots_[index].running);
  if (!removed) return;
  ++empty_;
  removed.reset();
  if (holds_ == 0) compact();
}

void Routines::compact() {
  if (empty_ == 0) return;
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.running; }), slots_.end());
  empty_ = 0;
}

}  // namespace platform
