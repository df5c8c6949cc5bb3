/*
 * Converts the standard library's steady and system clock readings to seconds as doubles, keeping
 * fractions of a second.
 */
#include "platform/time/Clock.h"

#include <chrono>

namespace platform {

double SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::wallClock() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
