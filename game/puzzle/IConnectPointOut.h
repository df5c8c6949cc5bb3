#pragma once
// Marks an OUT end of a pipe part; no operations.

class IConnectPointOut {
 public:
  virtual ~IConnectPointOut() = default;
};
