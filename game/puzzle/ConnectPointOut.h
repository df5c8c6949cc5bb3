#pragma once
// An OUT end of a pipe part. Which kind a point is comes from its type; this adds no behaviour.

#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/IConnectPointOut.h"

class ConnectPointOut : public ConnectPoint, public IConnectPointOut {
 public:
  ConnectPointOut() { setType(ConnectPointType::OUT); }
};
