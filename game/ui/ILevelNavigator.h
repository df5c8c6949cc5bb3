#pragma once
// What the game screen's result buttons ask of the game manager: load the next level or the same
// one again. The screens find the component that implements it among the loaded scenes.

class ILevelNavigator {
 public:
  virtual ~ILevelNavigator() = default;
  virtual void nextLevel() = 0;
  virtual void retryLevel() = 0;
};
