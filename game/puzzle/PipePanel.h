#pragma once
// The 5 x 5 pipe board mounted on the rocket. In the puzzle phase a finger picks parts out of the
// bag (a camera ray on the target layers), slides them on the board's face, plugs them into open
// OUT points of the network that grows from the fixed root part (also when let go on the cell an
// open OUT feeds), pulls them loose again, or drops them on free cells; parts that do not fit go
// home. The occupancy table is always rebuilt from
// where the parts are, and the network's power is recomputed and announced after every
// connection change. In the race phase the board shows only the connected parts.
//
//   Construction      setPanel, setRootPipe, setPanelModel, setPipeBag, setTargetLayerMask
//   Phases            addPipeBag, initialize, activate, deactivate, showOnlyPipes, setPanelScale
//   Engines' smoke    startEngines, stopEngines
//   Power             calculateTotalPower, power
//   Queries           table5x5, pipes, pickedPipe, isHolding, isConnected, isActive, camera
//   Board geometry    mappedPosition, originalPosition, snappedPositionOnBoard, isOutsideOfBoard
//
// Board frame: the parts are children of the object two levels above the bag holder; one cell is
// one unit of it. Local (x, y) maps to column 2 - x, row -y.

#include <array>
#include <vector>

#include "game/puzzle/PipeDelegate.h"
#include "game/race/IActivatable.h"
#include "game/race/InputDelegate.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
class SceneObject;
class Transform;
}  // namespace platform

class ConnectPoint;
class InputComponent;
class Pipe;
class PipeBag;

class PipePanel : public platform::Component, public InputDelegate, public IActivatable, public PipeDelegate {
 public:
  static constexpr int TABLE_SIZE = 5;
  static constexpr float HALF_TABLE_SIZE = 2.0f;
  /// Fraction of the screen height a plugged part must be pulled to come loose.
  static constexpr float BREAK_CONNECTION_THRESHOLD = 0.05f;
  /// Smoke growth per unit of value of a Plus part.
  static constexpr float SMOKE_FACTOR_ADDITIONAL = 0.075f;
  /// Indexed [row][column]; true = free.
  using Table = std::array<std::array<bool, TABLE_SIZE>, TABLE_SIZE>;

  // Construction (authored) ----------------------------------------------------------------------

  void setPanel(platform::SceneObject* panel);
  void setRootPipe(Pipe* root);
  void setPanelModel(platform::Transform* model);
  void setPipeBag(PipeBag* holder);
  /// Layers a touch ray may hit when picking.
  void setTargetLayerMask(int mask) { _targetLayerMask = mask; }

  // Phases ---------------------------------------------------------------------------------------

  /// Attaches a level's bag under the holder, at its origin.
  void addPipeBag(platform::Transform& pipeBag);
  /// After a level load: inactive, panel hidden, power 1; the bag's parts move onto the board
  /// frame at the tween facility's next update and take their home positions there.
  void initialize();
  /// Puzzle phase: touches on, rays from the live camera, panel and parts shown.
  void activate() override;
  /// A part still held is dropped first.
  void deactivate() override;
  /// Race phase: the model and every unconnected part hidden, engines' smoke off.
  void showOnlyPipes();
  void setPanelScale(float scaleFactor);
  void startEngines();
  void stopEngines();

  // Power ----------------------------------------------------------------------------------------

  /// Recomputes the network's power from the root, sizes the smoke of every connected part,
  /// announces "ROCKET_STACK_POWER_UPDATED" and returns the power.
  float calculateTotalPower();
  float power() const { return _calculatedPower; }

  // Queries --------------------------------------------------------------------------------------

  const Table& table5x5() const { return _table5x5; }
  /// The root first, then the bag's parts.
  std::vector<Pipe*> pipes() const;
  Pipe* rootPipe() const { return _rootPipe.get(); }
  Pipe* pickedPipe() const { return _pickedPipe.get(); }
  bool isHolding() const { return _isHolding; }
  bool isConnected() const { return _isConnected; }
  bool isActive() const { return _isActive; }
  platform::Camera* camera() const { return _cam.get(); }
  /// The object the parts are children of.
  platform::Transform* boardFrame() const;
  /// Whether the grid is on screen: the puzzle's view of the board, not the race's.
  bool isGridShown() const;
  /// Whether the cell a world point falls in is on the board and free.
  bool isFreeCellAt(platform::Vector3 worldPoint) const;

  // Board geometry -------------------------------------------------------------------------------

  /// Local position in the board frame to (column, row, z).
  static platform::Vector3 mappedPosition(platform::Vector3 local);
  /// (column, row, z) to the local position in the board frame.
  static platform::Vector3 originalPosition(platform::Vector3 mapped);
  /// Column and row rounded to whole cells, halves to the even neighbour.
  static platform::Vector3 snappedPositionOnBoard(platform::Vector3 mapped);
  /// Whether any covered cell lies off the board; an empty area never does.
  static bool isOutsideOfBoard(platform::Vector3 mapped, const std::vector<platform::Vector2>& areaCovered);

  // PipeDelegate ---------------------------------------------------------------------------------

  /// Plugs the held part in when the OUT point is open and the part's cells there are free.
  void onConnected(ConnectPoint& IN, ConnectPoint& targetOUT) override;
  void onDisconnected(ConnectPoint& IN, ConnectPoint& targetOUT) override;

  // InputDelegate --------------------------------------------------------------------------------

  void firstTouch() override {}
  void touchDown(platform::Vector3 firstPoint) override;
  void touchUp(platform::Vector3 lastPoint) override;
  void touchHold(platform::Vector3 diff) override { (void)diff; }
  void onInputUpdate(float deltaTime) override;

 protected:
  void awake() override;

 private:
  void showPanel();
  void hidePanel();
  void reset();
  void showPipes();
  void hideUnconnectedPipes();
  void pickPipe(Pipe& pipe);
  void dropPipe();
  void connected(ConnectPoint& IN, ConnectPoint& targetOUT);
  /// Seats `part` on `targetOUT` and plugs it in; recomputes the power.
  void plugIn(Pipe& part, ConnectPoint& targetOUT);
  /// The open OUT point of a connected part that feeds the cell `part` lies on (its cells all on
  /// the board); else none.
  ConnectPoint* openOUTFeeding(const Pipe& part) const;
  void plugInRestingParts();
  void disconnect(ConnectPoint& IN, ConnectPoint& targetOUT);
  void raycast(int layerMask, platform::Vector3 screenPosition);
  float breathDepthSearch(const ConnectPoint& OUT, float INValue, float smokeVFXScaleFactor);

  // Cells
  bool isReleatedTilesAvailableOnBoard(platform::Vector3 snapped, const std::vector<platform::Vector2>& areaCovered) const;
  void reserve(platform::Vector3 snapped, const std::vector<platform::Vector2>& areaCovered);
  /// Rebuilds the table from where the parts on the board frame are; a part held loose is off it.
  void reserveBoardTiles();
  void makeAvailableBoardTiles(const Pipe& pipe);
  void resetTable();
  /// The snapped cell of a part from its local position.
  static platform::Vector3 snappedCellOf(const Pipe& pipe);
  /// The cell a world point falls in.
  platform::Vector3 snappedCellAt(platform::Vector3 worldPoint) const;
  /// The board-frame point under the screen position `pointer` on the plane parallel to the
  /// board's face at local depth `z`.
  platform::Vector3 pointerOnBoardFace(platform::Vector3 pointer, float z) const;

  platform::Ref<platform::SceneObject> _panel;
  platform::Ref<Pipe> _rootPipe;
  platform::Ref<platform::Transform> _panelModel;
  platform::Ref<PipeBag> _pipeBag;
  int _targetLayerMask = 0;
  Table _table5x5{};
  std::vector<platform::Ref<Pipe>> _pipes;
  platform::Ref<InputComponent> _input;
  platform::Ref<platform::Camera> _cam;
  bool _isActive = false;
  platform::Ref<Pipe> _pickedPipe;
  platform::Vector2 _touchPoint;
  platform::Vector3 _holdOffset;
  bool _isHolding = false;
  bool _isConnected = false;
  float _calculatedPower = 1.0f;
  float _smokeVFXScaleFactor = 1.0f;
  platform::Vector3 _connectedMousePos;
};
