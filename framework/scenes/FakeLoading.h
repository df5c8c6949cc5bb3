#pragma once
// The loading bar's fake progress: it keeps the bar moving every frame while the real progress
// comes in slowly. Big steps up to one half, small ones up to 80 percent, then small steps at short
// random pauses. Times are real seconds, so the bar moves while the game's time scale is 0.

namespace Orvel {

class FakeLoading {
 public:
  explicit FakeLoading(float currentRatio = 0.0f) : _currentRatio(currentRatio) {}

  /// The fake progress, from 0 upwards; it may grow past 1.
  float currentRatio() const { return _currentRatio; }
  /// Takes over a real progress that ran ahead.
  void updateCurrentRatio(float realRatio) { _currentRatio = realRatio; }
  /// Adds one random step and returns the new progress.
  float getFakePercentage();
  /// True when the pause since the last step is over; then it starts the next pause.
  bool isReady();

 private:
  /// 0.1 to 0.15 up to one half, then 0.01 to 0.03.
  float _getRandomRatio() const;
  /// 0 up to 80 percent, then 0.016 to 0.05 seconds.
  float _getRandomTime() const;

  float _currentRatio;
  float _lastTime = 0.0f;    // real seconds since start at the last step
  float _waitForSec = 0.0f;  // pause before the next step
};

}  // namespace Orvel
