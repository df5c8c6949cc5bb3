#include "platform/time/Time.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
const FrameTime& now() { return Engine::current().time(); }
}  // namespace

float Time::deltaTime() {
  const FrameTime& t = now();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}

float Time::unscaledDeltaTime() {
  const FrameTime& t = now();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.unscaledDeltaTime);
}

float Time::fixedDeltaTime() { return static_cast<float>(now().fixedDeltaTime); }

void Time::setFixedDeltaTime(float seconds) {
  if (seconds <= 0.0f) {
    Log::error("[Time::setFixedDeltaTime] The fixed step must be positive, not {0}", seconds);
    return;
  }
  // NaN would stop the steps and let the time pile up; a tiny step would hold the frame.
  if (!std::isfinite(seconds) || seconds < kMinimumFixedDeltaTime) {
    Log::error("[Time::setFixedDeltaTime] The fixed step must be a finite number of seconds, at least {0}, not {1}",
               kMinimumFixedDeltaTime, seconds);
    return;
  }
  Engine::current().time().fixedDeltaTime = seconds;
}

float Time::time() { return static_cast<float>(timeAsDouble()); }

double Time::timeAsDouble() {
  const FrameTime& t = now();
  return t.inFixedStep ? t.fixedTime : t.time;
}

float Time::unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }

double Time::unscaledTimeAsDouble() { return now().unscaledTime; }

float Time::fixedTime() { return static_cast<float>(now().fixedTime); }

float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }

// Read live from the clock, not frozen at the frame start, so it measures work inside a frame too
// (unless the engine keeps frame real time, as a recording does).
double Time::realtimeSinceStartupAsDouble() { return Engine::current().realtimeSinceStartup(); }

double Time::wallClock() { return Engine::current().clock().wallClock(); }

float Time::timeScale() { return static_cast<float>(now().timeScale); }

void Time::setTimeScale(float scale) {
  if (std::isnan(scale) || scale < 0.0f) {
    Log::error("[Time::setTimeScale] The time scale cannot be negative: {0}", scale);
    return;
  }
  if (!std::isfinite(scale)) {
    Log::error("[Time::setTimeScale] The time scale must be finite, not {0}", scale);
    return;
  }
  Engine::current().time().timeScale = scale;
}

long long Time::frameCount() { return now().frameCount; }

}  // namespace platform
