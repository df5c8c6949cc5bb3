#pragma once
// The engine's scheduler of started routines. Each one belongs to a host component and is resumed
// once per frame, after `update`, when what it waits for has come.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {

class Component;

class Routines {
 public:
  Routines() = default;
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;
  ~Routines();

  /// Runs the routine up to its first wait; keeps it when it has not finished.
  RoutineHandle start(Component& host, Routine routine);
  void stop(RoutineHandle handle);
  /// Stops the routine only when `host` runs it, so one component cannot end another's routines.
  void stop(RoutineHandle handle, const Component& host);
  void stopAll(const Component& host);

  /// Resumes every routine whose wait is over, over a snapshot: routines started meanwhile wait for
  /// the next frame. A routine that throws is removed and the failure reaches the caller.
  void resume(double gameTime, double realTime, long long frame);

  bool isRunning(RoutineHandle handle) const;
  int count() const { return static_cast<int>(slots_.size() - empty_); }

 private:
  struct Running {
    std::uint64_t id = 0;
    Ref<Component> host;
    const Component* hostKey = nullptr;  // identity, also after the host is gone
    Routine root;
    std::unique_ptr<detail::RoutineChain> chain;
    bool resuming = false;  // a stop while resuming takes effect when it suspends again
    bool stopped = false;
  };

  /// A routine's place in the list. Ids rise in start order, so the list is sorted by id and a
  /// routine is found by binary search. A routine removed during a resume pass (or a step) leaves
  /// its slot empty until the pass ends, so the pass walks the list by index: its cost grows with
  /// the number of routines, not with its square.
  struct Slot {
    std::uint64_t id = 0;
    std::unique_ptr<Running> running;
  };

  bool ready(const Running& running, double gameTime, double realTime, long long frame) const;
  /// Runs the routine in `index` up to its next wait, then removes it when it ended.
  void step(std::size_t index);
  /// The index of the running routine `id`, or npos.
  std::size_t find(std::uint64_t id) const;
  void removeAt(std::size_t index);
  /// Drops the empty slots.
  void compact();
  class IndexHold;

  std::vector<Slot> slots_;
  std::size_t empty_ = 0;
  int holds_ = 0;  // IndexHolds alive: walks and steps that keep an index
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
