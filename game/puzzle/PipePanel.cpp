#include "game/puzzle/PipePanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "framework/core/OrvelExtensions.h"
#include "framework/haptics/HapticManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/flow/Events.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipeBag.h"
#include "game/race/InputComponent.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kPickedScale = 1.15f;
constexpr float kPickSeconds = 0.1f;
constexpr float kRayLength = 200.0f;

std::string positionText(Vector3 position) {
  return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", position.x, position.y, position.z);
}

// Rounds instead of truncating, so an authored offset stored as 0.9999 still counts as one cell; a
// plain cast would give 0.
int wholeCell(float offset) { return static_cast<int>(std::lround(offset)); }

}  // namespace

// Construction ------------------------------------------------------------------------------------

void PipePanel::setPanel(platform::SceneObject* panel) { _panel = panel; }
void PipePanel::setRootPipe(Pipe* root) { _rootPipe = root; }
void PipePanel::setPanelModel(platform::Transform* model) { _panelModel = model; }
void PipePanel::setPipeBag(PipeBag* holder) { _pipeBag = holder; }

void PipePanel::awake() { _input = getComponent<InputComponent>(); }

// Phases ------------------------------------------------------------------------------------------

void PipePanel::addPipeBag(platform::Transform& pipeBag) {
  PipeBag* holder = _pipeBag.get();
  if (!holder) {
    platform::Log::error("[PipePanel::addPipeBag] No pipe bag holder for {0}", pipeBag.name());
    return;
  }
  pipeBag.setParent(&holder->transform(), false);
  pipeBag.setLocalPosition(Vector3::zero());
  pipeBag.setLocalRotation(platform::Quaternion::identity());
}

// Asks for the state in the hierarchy, so a model that is switched on under an inactive parent
// still counts as not shown.
bool PipePanel::isGridShown() const {
  const platform::Transform* model = _panelModel.get();
  return model && model->sceneObject().activeInHierarchy();
}

bool PipePanel::isFreeCellAt(Vector3 worldPoint) const {
  const Vector3 cell = snappedCellAt(worldPoint);
  if (isOutsideOfBoard(cell, {Vector2(0.0f, 0.0f)})) return false;
  return _table5x5[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)];
}

// Falls back to the panel's own transform when the holder is missing or has fewer than two
// ancestors, so the result is never null. Table rebuilds compare a part's parent with this result,
// so a part under any other parent takes up no cells.
platform::Transform* PipePanel::boardFrame() const {
  PipeBag* holder = _pipeBag.get();
  if (!holder || !holder->transform().parent() || !holder->transform().parent()->parent()) return &transform();
  return holder->transform().parent()->parent();
}

void PipePanel::initialize() {
  // Comes first so that a part still held is let go while the old part list and table are in
  // place.
  deactivate();
  Pipe* root = _rootPipe.get();
  if (root) root->setRoot();

  _pipes.clear();
  if (PipeBag* holder = _pipeBag.get()) {
    for (Pipe* pipe : holder->getComponentsInChildren<Pipe>(true)) _pipes.emplace_back(pipe);
  }
  // The root's entry goes in even when it is null. That keeps index 0 reserved for it and makes
  // begin() + 1 below valid for an empty bag; pipes() skips the null.
  _pipes.insert(_pipes.begin(), platform::Ref<Pipe>(root));
  if (root) root->initialize(this, false);

  // The bag was instantiated this frame; its parts take their homes on the board frame once
  // they exist, at the tween facility's next update.
  std::vector<platform::Ref<Pipe>> bagParts(_pipes.begin() + 1, _pipes.end());
  // The list is captured by value, so the call works on the parts gathered here even if _pipes
  // changes before it runs. Parts that are gone by then are skipped.
  platform::Tween::delayedCall(
      0.0f,
      [this, bagParts] {
        platform::Transform* frame = boardFrame();
        for (const platform::Ref<Pipe>& part : bagParts) {
          Pipe* pipe = part.get();
          if (!pipe) continue;
          // Reparenting has to precede initialize, which records the current local position as
          // home. In the other order the home would be in the bag's coordinates and a part sent
          // home would land in the wrong place.
          pipe->transform().setParent(frame, true);
          pipe->initialize(this, false);
        }
        reserveBoardTiles();
      },
      true)
      .setOwner(platform::Ref<platform::Object>(this));

  reserveBoardTiles();
  calculateTotalPower();
  hidePanel();
}

// Without a live camera the panel still opens, but picking and dragging return early because _cam
// is null.
void PipePanel::activate() {
  _isActive = true;
  if (InputComponent* input = _input.get()) input->activate();
  _cam = platform::Camera::live();
  showPanel();
}

void PipePanel::deactivate() {
  // Touches are about to be switched off, so the hold is ended here instead of waiting for a
  // touchUp.
  if (_isHolding) dropPipe();
  _isActive = false;
  if (InputComponent* input = _input.get()) input->deactivate();
}

void PipePanel::showOnlyPipes() {
  if (platform::Transform* model = _panelModel.get()) model->sceneObject().setActive(false);
  hideUnconnectedPipes();
  stopEngines();
}

// Multiplies the current scale, so calls add up: 0.5 twice leaves a quarter of the starting size.
void PipePanel::setPanelScale(float scaleFactor) {
  transform().setLocalScale(transform().localScale() * scaleFactor);
}

void PipePanel::startEngines() {
  for (Pipe* pipe : pipes()) pipe->playOUTConnectionsVFX();
}

void PipePanel::stopEngines() {
  for (Pipe* pipe : pipes()) pipe->stopOUTConnectionsVFX();
}

void PipePanel::showPanel() {
  reset();
  if (platform::SceneObject* panel = _panel.get()) panel->setActive(true);
}

void PipePanel::hidePanel() {
  if (platform::SceneObject* panel = _panel.get()) panel->setActive(false);
}

// The table comes from the parts, the root's cells included, so a first drop cannot land on it.
void PipePanel::reset() {
  if (platform::Transform* model = _panelModel.get()) model->sceneObject().setActive(true);
  showPipes();
  reserveBoardTiles();
}

void PipePanel::showPipes() {
  for (Pipe* pipe : pipes()) pipe->sceneObject().setActive(true);
}

void PipePanel::hideUnconnectedPipes() {
  for (Pipe* pipe : pipes()) {
    if (pipe != _rootPipe.get() && !pipe->isConnected()) pipe->sceneObject().setActive(false);
  }
}

std::vector<Pipe*> PipePanel::pipes() const {
  std::vector<Pipe*> live;
  for (const platform::Ref<Pipe>& pipe : _pipes) {
    if (Pipe* each = pipe.get()) live.push_back(each);
  }
  return live;
}

// Power -------------------------------------------------------------------------------------------

float PipePanel::calculateTotalPower() {
  _smokeVFXScaleFactor = 0.0f;
  float value = 1.0f;
  if (Pipe* root = _rootPipe.get()) {
    // The root's OUT points compound: what leaves one is what enters the next.
    for (ConnectPoint* out : root->OUTs()) value = breathDepthSearch(*out, value, _smokeVFXScaleFactor);
  }
  _calculatedPower = value;
  Orvel::OrvelExtensions::dispatchEvent(
      *this, Orvel::Event<Events::Payload::ROCKET_STACK_POWER_UPDATED>(Events::ROCKET_STACK_POWER_UPDATED, value),
      false);
  return value;
}

// Walks the network depth first and returns what leaves through the open ends below this OUT
// point. A part's OUT points each receive the full passed value and their results are added: a
// Plus part of value 1 fed with 1 passes 2, and two open OUT points return 4. A part without OUT
// points returns 0. The recursion has no visited check, so it relies on the network being free of
// loops.
float PipePanel::breathDepthSearch(const ConnectPoint& OUT, float INValue, float smokeVFXScaleFactor) {
  if (!OUT.hasConnection()) return INValue;  // an open end lets the whole value out
  Pipe* part = OUT.connectedPipe();
  if (!part) return INValue;
  const bool plus = part->OP() == OP::Plus;
  // The factor grows along one path only, since it is passed by value and sibling branches do not
  // see each other's growth. A Plus part of value 2 gives 0.15, and a Plus part of value 1 behind
  // it gives 0.225. Other operations hand on the factor they received.
  if (plus) smokeVFXScaleFactor = static_cast<float>(part->Value()) * SMOKE_FACTOR_ADDITIONAL + smokeVFXScaleFactor;
  part->setSmokeVFXScale(smokeVFXScaleFactor);
  const float passed = plus ? static_cast<float>(part->Value() + 1) * INValue : INValue;
  float sum = 0.0f;
  for (ConnectPoint* out : part->OUTs()) sum += breathDepthSearch(*out, passed, smokeVFXScaleFactor);
  return sum;
}

// Board geometry ----------------------------------------------------------------------------------

Vector3 PipePanel::mappedPosition(Vector3 local) { return Vector3(HALF_TABLE_SIZE - local.x, -local.y, local.z); }

// The mapping is its own inverse, so the same formula leads back: local x of -1 is column 3, and 2
// - 3 is -1 again.
Vector3 PipePanel::originalPosition(Vector3 mapped) {
  return Vector3(HALF_TABLE_SIZE - mapped.x, -mapped.y, mapped.z);
}

// Leaves z alone, so a part put on a cell keeps its depth.
Vector3 PipePanel::snappedPositionOnBoard(Vector3 mapped) {
  return Vector3(platform::Mathf::round(mapped.x), platform::Mathf::round(mapped.y), mapped.z);
}

// Columns and rows 0 to 4 are on the board. A part at column 4 that also covers offset (1, 0)
// reaches column 5 and is outside as a whole.
bool PipePanel::isOutsideOfBoard(Vector3 mapped, const std::vector<Vector2>& areaCovered) {
  const float size = static_cast<float>(TABLE_SIZE);
  for (const Vector2& cell : areaCovered) {
    const float column = mapped.x + cell.x;
    const float row = mapped.y + cell.y;
    if (row >= size || column < 0.0f || column >= size || row < 0.0f) return true;
  }
  return false;
}

// Cells -------------------------------------------------------------------------------------------

bool PipePanel::isReleatedTilesAvailableOnBoard(Vector3 snapped, const std::vector<Vector2>& areaCovered) const {
  const int column = static_cast<int>(snapped.x);
  const int row = static_cast<int>(snapped.y);
  for (const Vector2& cell : areaCovered) {
    // Clamping keeps the index in range but tests the edge cell in place of one beyond it: column
    // 5 is looked up as column 4. Callers therefore rule out positions off the board with
    // isOutsideOfBoard first.
    const int r = std::clamp(row + wholeCell(cell.y), 0, TABLE_SIZE - 1);
    const int c = std::clamp(column + wholeCell(cell.x), 0, TABLE_SIZE - 1);
    if (!_table5x5[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) return false;
  }
  return true;
}

void PipePanel::reserve(Vector3 snapped, const std::vector<Vector2>& areaCovered) {
  const int column = static_cast<int>(snapped.x);
  const int row = static_cast<int>(snapped.y);
  for (const Vector2& cell : areaCovered) {
    const int r = row + wholeCell(cell.y);
    const int c = column + wholeCell(cell.x);
    // Cells off the board are skipped here, not clamped, so they cannot block an edge cell.
    if (r < 0 || r >= TABLE_SIZE || c < 0 || c >= TABLE_SIZE) continue;
    _table5x5[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = false;
  }
}

void PipePanel::reserveBoardTiles() {
  resetTable();
  const platform::Transform* frame = boardFrame();
  // A held part that is plugged in keeps its cells; only a loose one is left out, so its old place
  // stays free for it.
  const Pipe* heldLoose = _isHolding && !_isConnected ? _pickedPipe.get() : nullptr;
  for (Pipe* pipe : pipes()) {
    // Parts still in the bag (before they move onto the board frame) and the part under the
    // finger lie on no cells.
    if (pipe == heldLoose || pipe->transform().parent() != frame) continue;
    const Vector3 cell = snappedCellOf(*pipe);
    // Parts resting beside the grid, such as those whose home lies outside it, take no cells at
    // all.
    if (!isOutsideOfBoard(cell, pipe->areaCovered())) reserve(cell, pipe->areaCovered());
  }
}

// Frees the cells at the part's current position, so it has to run before the part is dragged
// away. The indices need no check of their own because a part with any cell off the board has
// already been turned away.
void PipePanel::makeAvailableBoardTiles(const Pipe& pipe) {
  const Vector3 cell = snappedCellOf(pipe);
  if (isOutsideOfBoard(cell, pipe.areaCovered())) return;
  const int column = static_cast<int>(cell.x);
  const int row = static_cast<int>(cell.y);
  for (const Vector2& each : pipe.areaCovered()) {
    const auto r = static_cast<std::size_t>(row + wholeCell(each.y));
    const auto c = static_cast<std::size_t>(column + wholeCell(each.x));
    _table5x5[r][c] = true;
  }
}

void PipePanel::resetTable() {
  for (auto& row : _table5x5) row.fill(true);
}

// Reads the local position, so the result is a board cell only for a part that is a direct child
// of the board frame.
Vector3 PipePanel::snappedCellOf(const Pipe& pipe) {
  return snappedPositionOnBoard(mappedPosition(pipe.transform().localPosition()));
}

Vector3 PipePanel::snappedCellAt(Vector3 worldPoint) const {
  return snappedPositionOnBoard(mappedPosition(boardFrame()->inverseTransformPoint(worldPoint)));
}

// Picking and dragging ----------------------------------------------------------------------------

Vector3 PipePanel::pointerOnBoardFace(Vector3 pointer, float z) const {
  const platform::Transform& frame = *boardFrame();
  const platform::Ray ray = _cam->screenPointToRay(pointer);
  const platform::Plane face(frame.transformDirection(Vector3::forward()), frame.transformPoint(Vector3(0.0f, 0.0f, z)));
  float along = 0.0f;
  face.raycast(ray, along);
  const Vector3 local = frame.inverseTransformPoint(ray.getPoint(along));
  return Vector3(local.x, local.y, z);
}

void PipePanel::touchDown(Vector3 firstPoint) {
  _touchPoint = Vector2(firstPoint.x, firstPoint.y);
  raycast(_targetLayerMask, Vector3(_touchPoint.x, _touchPoint.y, 0.0f));
}

void PipePanel::raycast(int layerMask, Vector3 screenPosition) {
  // A second finger's press while a part is held leaves the hold as it is.
  if (!_cam || _isHolding) return;
  platform::RaycastHit hit;
  if (!platform::Physics::raycast(_cam->screenPointToRay(screenPosition), hit, kRayLength, layerMask)) return;
  platform::Collider* collider = hit.collider.get();
  if (!collider) return;
  Pipe* part = collider->getComponentInParent<Pipe>();
  if (!part || part == _rootPipe.get()) return;

  // Where the finger holds the part, in the board's face. A part in the bag lies in front of the
  // face: it goes back onto it where the camera sees it now, so it stays under the finger.
  const Vector3 seen = _cam->worldToScreenPoint(part->transform().position());
  const Vector3 position = pointerOnBoardFace(Vector3(seen.x, seen.y, 0.0f), 0.0f);
  const Vector3 under = pointerOnBoardFace(Vector3(_touchPoint.x, _touchPoint.y, 0.0f), 0.0f);
  _holdOffset = Vector3(position.x - under.x, position.y - under.y, 0.0f);
  pickPipe(*part);
}

// Reached from a touch and also when a plugged part is pulled loose. In the second case the part
// is still Connected here; it is unplugged once its IN point reports leaving the OUT point. An
// earlier tween is killed first so that two do not scale the part at once.
void PipePanel::pickPipe(Pipe& pipe) {
  _pickedPipe = pipe;
  platform::Tween::kill(pipe.transform());
  platform::Tween::scale(pipe.transform(), kPickedScale, kPickSeconds);
  _isHolding = true;
  pipe.picked();
  makeAvailableBoardTiles(pipe);
  AudioPlayer::PlaySFX(AudioFX::PipePick);
  Orvel::HapticManager::Feedback(Orvel::HapticFeedbackType::FeedbackSelection);
}

void PipePanel::onInputUpdate(float deltaTime) {
  (void)deltaTime;
  if (!_isActive) return;
  const Vector3 pointer = platform::Input::mousePosition();
  if (_isConnected) {
    const float pulled = (pointer - _connectedMousePos).magnitude();
    if (pulled >= BREAK_CONNECTION_THRESHOLD * static_cast<float>(platform::Screen::height())) {
      _isConnected = false;
      if (Pipe* part = _pickedPipe.get()) pickPipe(*part);
    }
    return;
  }
  if (!_isHolding || !_cam) return;
  Pipe* part = _pickedPipe.get();
  if (!part) return;
  // A held part slides on the board's face, where the OUT points wait, whatever the camera's tilt.
  part->transform().setPosition(boardFrame()->transformPoint(pointerOnBoardFace(pointer, 0.0f) + _holdOffset));
}

// Plugging and unplugging -------------------------------------------------------------------------

void PipePanel::onConnected(ConnectPoint& IN, ConnectPoint& targetOUT) {
  Pipe* part = IN.pipe();
  // Only the part under the finger plugs in, once, and only into an open OUT point.
  if (!_isHolding || _isConnected || !part || part != _pickedPipe.get()) return;

  // Where the part would sit: on the OUT point's own cell.
  const Vector3 cell = snappedCellAt(targetOUT.transform().position());
  const bool fits = !targetOUT.hasConnection() && !isOutsideOfBoard(cell, part->areaCovered()) &&
                    isReleatedTilesAvailableOnBoard(cell, part->areaCovered());
  if (fits) {
    connected(IN, targetOUT);
    return;
  }
  // The hold itself is not ended, so while the finger stays down the next input update brings the
  // part back to the pointer.
  part->goOriginalPosition();
  platform::Log::info("[PipePanel::onConnected] NOT Available On Board Pipe:{0} Position: {1}", part->name(),
                      positionText(part->transform().localPosition()));
}

void PipePanel::connected(ConnectPoint& IN, ConnectPoint& targetOUT) {
  _connectedMousePos = platform::Input::mousePosition();
  _isConnected = true;
  plugIn(*IN.pipe(), targetOUT);
}

void PipePanel::plugIn(Pipe& part, ConnectPoint& targetOUT) {
  platform::Tween::kill(part.transform());
  part.transform().setPosition(targetOUT.transform().position());
  part.transform().setLocalScale(Vector3::one());
  part.connect(targetOUT);
  reserveBoardTiles();
  AudioPlayer::PlaySFX(AudioFX::PipePlug);
  Orvel::HapticManager::Feedback(Orvel::HapticFeedbackType::FeedbackMedium);
  const Pipe* upstream = targetOUT.pipe();
  platform::Log::info("{0}", "'" + part.name() + "' connected to '" + (upstream ? upstream->name() : std::string()) +
                                 "' OUT PROP: '" + targetOUT.name() + "'");
  calculateTotalPower();
  plugInRestingParts();
}

ConnectPoint* PipePanel::openOUTFeeding(const Pipe& part) const {
  const Vector3 cell = snappedCellOf(part);
  if (isOutsideOfBoard(cell, part.areaCovered())) return nullptr;
  for (Pipe* upstream : pipes()) {
    // A part under the finger has its OUT points off.
    if (upstream == &part || !upstream->isConnected() || upstream->isPicked()) continue;
    for (ConnectPoint* out : upstream->OUTs()) {
      const Vector3 fed = snappedCellAt(out->transform().position());
      if (!out->hasConnection() && fed.x == cell.x && fed.y == cell.y) return out;
    }
  }
  return nullptr;
}

// A part that rests on the cell an open OUT point feeds belongs to the network, also when the OUT
// opened under a part already lying there.
void PipePanel::plugInRestingParts() {
  for (Pipe* part : pipes()) {
    if (part == _rootPipe.get() || part->isConnected() || part->isPicked() || part->transform().parent() != boardFrame())
      continue;
    if (ConnectPoint* out = openOUTFeeding(*part)) {
      plugIn(*part, *out);  // recomputes, and plugs in what now lies under this part's OUTs
      return;
    }
  }
}

// An IN point reports leaving any connected part's OUT point, also one it merely passed over
// while held: only leaving the OUT point it is plugged into unplugs the part.
void PipePanel::onDisconnected(ConnectPoint& IN, ConnectPoint& targetOUT) {
  if (!IN.hasConnection() || IN.connectedPoint() != &targetOUT) return;
  disconnect(IN, targetOUT);
}

// Unplugging may send a whole branch home, so the table and the power are worked out again only
// after the cascade. The flag is cleared before the rebuild so that a part under the finger gives
// up its cells, and so that dragging resumes.
void PipePanel::disconnect(ConnectPoint& IN, ConnectPoint& targetOUT) {
  (void)targetOUT;
  Pipe* part = IN.pipe();
  if (!part) return;
  part->disconnect();
  AudioPlayer::PlaySFX(AudioFX::PipeUnplug);
  Orvel::HapticManager::Feedback(Orvel::HapticFeedbackType::FeedbackLight);
  if (part == _pickedPipe.get()) _isConnected = false;  // still under the finger, now loose
  // The parts the cascade sent home leave their cells.
  reserveBoardTiles();
  calculateTotalPower();
}

// Letting go --------------------------------------------------------------------------------------

void PipePanel::touchUp(Vector3 lastPoint) {
  (void)lastPoint;
  if (_isHolding) dropPipe();
}

void PipePanel::dropPipe() {
  Pipe* part = _pickedPipe.get();
  _pickedPipe.reset();
  _isHolding = false;
  _isConnected = false;
  if (!part) {
    reserveBoardTiles();
    return;
  }
  // A short tap ends before the pick tween: it must not scale the part after it is let go.
  platform::Tween::kill(part->transform());

  // Let go on the cell an open OUT point feeds, it plugs in there: the IN point may have stopped
  // just short of the OUT's trigger.
  if (!part->isConnected() && isReleatedTilesAvailableOnBoard(snappedCellOf(*part), part->areaCovered())) {
    if (ConnectPoint* out = openOUTFeeding(*part)) plugIn(*part, *out);
  }
  if (part->isConnected()) {
    // Still plugged in (just now, or picked and never pulled out of reach): back onto its OUT.
    if (ConnectPoint* out = part->targetOUT()) part->transform().setPosition(out->transform().position());
    part->transform().setLocalScale(Vector3::one());
    part->restoreConnection();
    reserveBoardTiles();
    plugInRestingParts();
    return;
  }

  part->transform().setLocalScale(Vector3::one());
  const Vector3 cell = snappedCellOf(*part);
  const std::vector<Vector2>& area = part->areaCovered();
  const char* message;
  if (isOutsideOfBoard(cell, area)) {
    part->goOriginalPosition();
    message = "[PipePanel::dropPipe] Outside Of Board Pipe:{0} Position: {1}";
  } else if (isReleatedTilesAvailableOnBoard(cell, area)) {
    part->transform().setLocalPosition(originalPosition(cell));
    part->updateSmokeStatus();
    message = "[PipePanel::dropPipe] Available On Board Pipe:{0} Position: {1}";
  } else {
    part->goOriginalPosition();
    message = "[PipePanel::dropPipe] NOT Available On Board Pipe:{0} Position: {1}";
  }
  platform::Log::info(message, part->name(), positionText(part->transform().localPosition()));
  part->dropped();
  reserveBoardTiles();
}
