#pragma once
// The numbers a rocket flies one race with, taken when the race phase activates it.

struct RocketInfo {
  /// Acceleration and deceleration, units per second squared.
  float accelerator = 0.0f;
  /// Overheat time: seconds of accumulated thrust at which the heat is 1.
  float maxHoldTimeThreshold = 0.0f;
  /// Top speed, units per second, upwards and downwards.
  float maxSpeed = 0.0f;
};
