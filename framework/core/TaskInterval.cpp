/*
 * Runs the task inside the request, and counts the next interval from the time read before the
 * task began.
 */
#include "framework/core/TaskInterval.h"

#include <utility>

#include "platform/time/Time.h"

TaskInterval::TaskInterval(platform::Component& owner, float intervalSeconds, std::function<void()> task)
    : _owner(owner), _interval(intervalSeconds), _task(std::move(task)) {}

bool TaskInterval::requestTaskExecution() {
  const float now = platform::Time::time();
  if (_hasRun && now - _lastTime < _interval) return false;
  _task();
  // Recorded only once the task returns, so a task that throws stays due.
  _hasRun = true;
  _lastTime = now;
  return true;
}
