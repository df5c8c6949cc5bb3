#pragma once
// Frame timing of the running engine. During a fixed step `deltaTime` is the fixed step length and
// `time` the fixed-step time, so physics code reads the same names.

namespace platform {

/// The timing state the engine keeps; `Time` reads the current engine's.
struct FrameTime {
  /// A wait or a delay is over this close to its end. Durations come as floats (0.1f is 0.1 plus
  /// 1.5e-9) and frame times are sums of rounded frame lengths; either alone would make a wait of
  /// 0.1 s at 60 frames per second end on the seventh frame instead of the sixth.
  static constexpr double kDueTolerance = 1e-5;

  /// True once `dueTime` has come at `now`.
  static bool isDue(double dueTime, double now) { return now + kDueTolerance >= dueTime; }

  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  /// Real seconds since the last frame, before the cap of maximumDeltaTime.
  double realDeltaTime = 0.0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  double timeScale = 1.0;
  long long frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  /// Scaled seconds of this frame (the fixed step length inside a fixed step).
  static float deltaTime();
  static float unscaledDeltaTime();
  /// The shortest fixed step accepted: a tenth of a millisecond.
  static constexpr double kMinimumFixedDeltaTime = 1e-4;

  static float fixedDeltaTime();
  /// A step that is not finite or shorter than kMinimumFixedDeltaTime is refused (logged).
  static void setFixedDeltaTime(float seconds);
  /// Scaled seconds since start (the fixed-step time inside a fixed step).
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float fixedTime();
  /// Real seconds since the engine started, whatever the time scale.
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  /// Seconds since the Unix epoch, UTC.
  static double wallClock();
  static float timeScale();
  /// Negative and non-finite scales are refused (logged) and leave the scale as it was. However
  /// large the scale, a frame runs a bounded number of fixed steps (see Engine).
  static void setTimeScale(float scale);
  static long long frameCount();
};

}  // namespace platform
