#pragma once
// Marks the IN end of a pipe part; no operations.

class IConnectPointIn {
 public:
  virtual ~IConnectPointIn() = default;
};
