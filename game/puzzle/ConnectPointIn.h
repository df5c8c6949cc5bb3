#pragma once
// The IN end of a pipe part. Which kind a point is comes from its type; this adds no behaviour.

#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/IConnectPointIn.h"

class ConnectPointIn : public ConnectPoint, public IConnectPointIn {
 public:
  ConnectPointIn() { setType(ConnectPointType::IN); }
};
