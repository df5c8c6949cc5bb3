#include "platform/routine/Routines.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Lifecycle.h"
#include "platform/time/Time.h"

namespace platform {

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
  Running& started = *running;
  running_.push_back(std::move(running));
  const RoutineHandle handle{started.id};
  step(started);
  return isRunning(handle) ? handle : RoutineHandle{};
}

void Routines::stop(RoutineHandle handle) {
  for (const auto& running : running_) {
    if (running->id != handle.id) continue;
    if (running->resuming) {
      running->stopped = true;
    } else {
      remove(running->id);
    }
    return;
  }
}

void Routines::stop(RoutineHandle handle, const Component& host) {
  for (const auto& running : running_) {
    if (running->id == handle.id && running->hostKey == &host) {
      stop(handle);
      return;
    }
  }
}

void Routines::stopAll(const Component& host) {
  std::vector<std::uint64_t> ids;
  for (const auto& running : running_) {
    if (running->hostKey == &host) ids.push_back(running->id);
  }
  for (std::uint64_t id : ids) stop(RoutineHandle{id});
}

bool Routines::isRunning(RoutineHandle handle) const {
  return std::any_of(running_.begin(), running_.end(), [&](const auto& running) {
    return running->id == handle.id && !running->stopped && !running->chain->finished;
  });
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
  std::vector<std::uint64_t> ids;
  ids.reserve(running_.size());
  for (const auto& running : running_) ids.push_back(running->id);
  for (std::uint64_t id : ids) {
    auto found = std::find_if(running_.begin(), running_.end(), [&](const auto& running) { return running->id == id; });
    if (found == running_.end()) continue;
    Running& running = **found;
    if (!running.host) {
      remove(id);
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
      remove(id);
      throw;
    }
    running.resuming = false;
    if (running.stopped || !running.host) {
      remove(id);
      continue;
    }
    if (due) step(running);
  }
}

void Routines::step(Running& running) {
  const std::uint64_t id = running.id;
  running.resuming = true;
  // One resume runs up to the next wait, passing control down into nested routines and back up
  // out of finished ones; a stop ends it at the next such hand-over.
  do {
    running.chain->handOver = false;
    running.chain->leaf.resume();
  } while (running.chain->handOver && !running.stopped);
  running.resuming = false;
  std::exception_ptr failure = running.chain->failure;
  if (running.chain->finished || running.stopped) remove(id);
  if (failure) std::rethrow_exception(failure);
}

void Routines::remove(std::uint64_t id) {
  auto found = std::find_if(running_.begin(), running_.end(), [&](const auto& running) { return running->id == id; });
  if (found == running_.end()) return;
  // Destroying the frame runs the routine's destructors, which may stop other routines: take it out
  // of the list first.
  std::unique_ptr<Running> removed = std::move(*found);
  running_.erase(found);
}

}  // namespace platform
