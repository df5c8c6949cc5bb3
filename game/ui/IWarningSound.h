#pragma once
// Plays the overheat warning's sound effect once, as a 2D sound that may overlap itself. The race
// data panel finds the component that implements it among the loaded scenes; without one the
// warning flashes silently.

class IWarningSound {
 public:
  virtual ~IWarningSound() = default;
  virtual void playWarning() = 0;
};
