#pragma once
// What a rocket or the pipe board needs of its input source.

class InputDelegate;

class IInput {
 public:
  virtual ~IInput() = default;

  virtual void initialize(InputDelegate* del) = 0;
  virtual void activate() = 0;
  virtual void deactivate() = 0;
};
