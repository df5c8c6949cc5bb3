#pragma once
// Where the engine reads time from. The system clock drives the game; a manual clock makes frame
// timing deterministic in tests.

#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Monotonic seconds from an arbitrary origin.
  virtual double now() const = 0;
  /// Seconds since the Unix epoch, UTC.
  virtual double wallClock() const = 0;
};

class SystemClock final : public Clock {
 public:
  double now() const override;
  double wallClock() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double wallClockStart = 1.7e9) : wallClock_(wallClockStart) {}
  double now() const override { return now_; }
  double wallClock() const override { return wallClock_ + now_; }
  void advance(double seconds) { now_ += seconds; }
  void setWallClock(double secondsSinceEpoch) { wallClock_ = secondsSinceEpoch - now_; }

 private:
  double now_ = 0.0;
  double wallClock_;
};

}  // namespace platform
