#pragma once
// What the game screen reads from the level manager: the number of the level being played, from 1.

class ILevelNumber {
 public:
  virtual ~ILevelNumber() = default;
  virtual int level() const = 0;
};
