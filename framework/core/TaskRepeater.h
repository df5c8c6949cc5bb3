#pragma once
// Runs a task at most once per interval of game time, polled every 0.2 seconds by a routine on an
// owner component. A task that takes longer than the interval never overlaps itself.
#include <functional>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class TaskRepeater {
 public:
  /// Seconds between polls.
  static constexpr float updateFrequency = 0.2f;

  /// Inactive until `activate`; the first run comes one interval after construction.
  TaskRepeater(platform::Component& owner, float intervalSeconds, std::function<void()> task);
  ~TaskRepeater();
  TaskRepeater(const TaskRepeater&) = delete;
  TaskRepeater& operator=(const TaskRepeater&) = delete;

  void activate();
  void deactivate();
  bool isActive() const { return _isActive; }

  /// Minimum seconds between runs.
  float Frequency() const { return _interval; }
  void setFrequency(float intervalSeconds) { _interval = intervalSeconds; }

 private:
  platform::Routine repeat();

  platform::Ref<platform::Component> _owner;
  float _currentTime;
  float _interval;
  std::function<void()> _task;
  bool _isBusy = false;
  bool _isActive = false;
  platform::RoutineHandle _routine{};
};
