#pragma once
// What a pipe part reports to its board: its IN point touched or left an OUT point. The board
// decides whether the part plugs in.

class ConnectPoint;

class PipeDelegate {
 public:
  virtual ~PipeDelegate() = default;

  virtual void onConnected(ConnectPoint& IN, ConnectPoint& targetOUT) = 0;
  virtual void onDisconnected(ConnectPoint& IN, ConnectPoint& targetOUT) = 0;
};
