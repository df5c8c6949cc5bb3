#pragma once
// A rate-limited task: a request runs it only when its interval of game time has passed since it
// last ran. A task that never ran is due at once.
#include <functional>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

class TaskInterval {
 public:
  TaskInterval(platform::Component& owner, float intervalSeconds, std::function<void()> task);

  /// Runs the task when it is due; true when it ran.
  bool requestTaskExecution();

 private:
  platform::Ref<platform::Component> _owner;
  float _interval;
  std::function<void()> _task;
  bool _hasRun = false;  // the first request runs whatever the clock says
  float _lastTime = -1.0f;
};
