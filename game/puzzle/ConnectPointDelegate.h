#pragma once
// What a connection point reports to its pipe part: its IN point touched or left an OUT point.

class ConnectPoint;

class ConnectPointDelegate {
 public:
  virtual ~ConnectPointDelegate() = default;

  virtual void onConnected(ConnectPoint& IN, ConnectPoint& targetOUT) = 0;
  virtual void onDisconnected(ConnectPoint& IN, ConnectPoint& targetOUT) = 0;
};
