#pragma once
// What the game screen shows of a race, read from the gameplay manager: the player rocket's
// ignition and lift-off, the places of the level's rockets, and how the level ended.

#include <vector>

class IRaceView {
 public:
  enum class Ending { None, Won, Overheated, Crashed };

  virtual ~IRaceView() = default;

  /// The start sequence of the player rocket: 0 before the race's first touch, 1 once it may move.
  virtual float ignitionProgress() const = 0;
  /// Between the race's first touch and the end of the start sequence.
  virtual bool isIgniting() const = 0;
  /// The player rocket has climbed off its pad in this race.
  virtual bool hasLiftedOff() const = 0;
  /// The race is on: from the race button until the finish or the explosion.
  virtual bool isRacing() const = 0;
  /// The level's rockets, the player's among them; 0 without a level.
  virtual int rockets() const = 0;
  /// The player's place now, from 1 (ahead of every rival); frozen at the finish.
  virtual int place() const = 0;
  /// Each rocket's share of the climb to the target height, 0 to 1: the player's first, then the
  /// rivals in the level's order.
  virtual std::vector<float> climbs() const = 0;
  virtual Ending ending() const = 0;
  /// The money the level paid at its end; 0 until then.
  virtual float reward() const = 0;
};
