/*
 * Measures the interval inside a routine that activation starts on the owner and deactivation
 * stops. The routine works on this object's members, so the destructor deactivates first.
 */
#include "framework/core/TaskRepeater.h"

#include <utility>

#include "platform/time/Time.h"

TaskRepeater::TaskRepeater(platform::Component& owner, float intervalSeconds, std::function<void()> task)
    : _owner(owner), _currentTime(platform::Time::time()), _interval(intervalSeconds), _task(std::move(task)) {}

TaskRepeater::~TaskRepeater() { deactivate(); }

void TaskRepeater::activate() {
  if (_isActive || !_owner) return;
  _isActive = true;
  _routine = _owner->startRoutine(repeat());
}

void TaskRepeater::deactivate() {
  if (!_isActive) return;
  _isActive = false;
  if (_owner) _owner->stopRoutine(_routine);
  _routine = {};
}

platform::Routine TaskRepeater::repeat() {
  while (true) {
    if (!_isBusy && platform::Time::time() - _currentTime >= _interval) {
      _isBusy = true;
      _task();
      _isBusy = false;
      // Read again after the task, so the interval counts from its end. With polls 0.2 s apart, an
      // interval of 0.5 s runs at about 0.6 s.
      _currentTime = platform::Time::time();
    }
    co_await platform::waitForSeconds(updateFrequency);
  }
}
