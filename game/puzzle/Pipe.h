#pragma once
// A pipe part: the cells it covers, an operation with a value, one IN point (absent on the root)
// and OUT points in the order the power computation visits them. It forwards its IN point's
// reports to the board and runs the plug-in and unplug sequences; an unplug takes everything
// downstream out of the network, depth first, and sends those parts home.
//
//   Authored      setType, setOP, value, setIN, addOUT, setAreaCovered
//   Board calls   initialize, picked, dropped, connect, disconnect, restoreConnection, ...
//   Queries       isConnected, isPicked, state, OP, Value, connectPointIN, areaCovered, OUTs

#include <vector>

#include "game/puzzle/ConnectPointDelegate.h"
#include "game/puzzle/OP.h"
#include "game/puzzle/PipeDelegate.h"
#include "game/puzzle/PipeState.h"
#include "game/puzzle/PipeType.h"
#include "game/race/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

class ConnectPoint;

class Pipe : public platform::Component, public ConnectPointDelegate {
 public:
  // Authored -------------------------------------------------------------------------------------

  void setType(PipeType type) { _type = type; }
  void setOP(::OP op) { _OP = op; }
  void setIN(ConnectPoint* in);
  void addOUT(ConnectPoint& out);
  /// Covered cells as (column offset, row offset) from the part's own cell; whole numbers.
  void setAreaCovered(std::vector<platform::Vector2> cells) { _areaCovered = std::move(cells); }
  /// The part's value (see the power computation).
  int value = 0;

  // Board calls ----------------------------------------------------------------------------------

  /// Wires the points to this part (IN off, OUTs on) and records the home position: the local
  /// position now. `root` changes nothing; the board sets the root's state itself.
  void initialize(PipeDelegate* pipeDelegate, bool root);
  /// Held: IN on, OUTs off and not smoking.
  void picked();
  /// Let go unplugged: OUTs on, IN off.
  void dropped();
  /// Back at rest on the OUT point it is still plugged into, after a pick that did not pull it
  /// loose: no longer held, IN and OUTs on, its open OUTs smoking.
  void restoreConnection();
  /// Plugs the IN point into `targetOUT`; the part becomes Connected.
  void connect(ConnectPoint& targetOUT);
  /// Unplugs this part, then every part downstream of it (depth first), which go home.
  void disconnect();
  void updateSmokeStatus();
  void changeState(PipeState state) { executeStateAction(state); }
  void executeStateAction(PipeState state);
  void setRoot() { _state = PipeState::Connected; }
  void enableIN();
  void disableIN();
  void enableOUT();
  void disableOUT();
  /// Local position back to the home position, at once.
  void goOriginalPosition();
  void playOUTConnectionsVFX();
  void stopOUTConnectionsVFX();
  void setSmokeVFXScale(float scaleFactor);
  /// One-sided helpers; the flows use connect.
  void connectIN(ConnectPoint& targetOUT);
  static void connectOUT(ConnectPoint& OUT, ConnectPoint& targetIN);

  // ConnectPointDelegate: forwarded to the board unchanged ----------------------------------------

  void onConnected(ConnectPoint& IN, ConnectPoint& targetOUT) override;
  void onDisconnected(ConnectPoint& IN, ConnectPoint& targetOUT) override;

  // Queries --------------------------------------------------------------------------------------

  bool isConnected() const { return _state == PipeState::Connected; }
  bool isPicked() const { return _isPicked; }
  PipeState state() const { return _state; }
  PipeType type() const { return _type; }
  ::OP OP() const { return _OP; }
  int Value() const { return value; }
  ConnectPoint* connectPointIN() const { return _IN.get(); }
  const std::vector<platform::Vector2>& areaCovered() const { return _areaCovered; }
  platform::Vector3 initialLocalPosition() const { return _initialLocalPosition; }
  /// The live OUT points in authored order.
  std::vector<ConnectPoint*> OUTs() const;
  /// The OUT point the IN point was last plugged into.
  ConnectPoint* targetOUT() const { return _targetOUT.get(); }

  /// The board.
  InterfaceRef<PipeDelegate> delegate;

 private:
  void checkOUTConnections();

  PipeType _type = PipeType::Pipe_1;
  ::OP _OP = ::OP::Plus;
  platform::Ref<ConnectPoint> _IN;
  std::vector<platform::Ref<ConnectPoint>> _OUTs;
  std::vector<platform::Vector2> _areaCovered;
  PipeState _state = PipeState::Idle;
  bool _isPicked = false;
  platform::Ref<ConnectPoint> _targetOUT;
  platform::Vector3 _initialLocalPosition;
};
