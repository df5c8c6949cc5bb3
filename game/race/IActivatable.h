#pragma once
// Something the game switches on and off as the phases change.

class IActivatable {
 public:
  virtual ~IActivatable() = default;

  virtual void activate() = 0;
  virtual void deactivate() = 0;
};
