/*
 * Runs a level as a state machine and answers the screen's questions about the race. update()
 * starts the puzzle on a tap and ends the race at the target height, while other changes come from
 * callers of switchState. A switch sets up rocket, board and fog at once, then starts a camera
 * move whose callback records the phase; until then _isBusy keeps update() idle. The end phase
 * passes through completeLevel, which pays and saves before it records. The race queries are
 * computed from live positions, except the finishing place, which is frozen at the line.
 */
#include "game/flow/GameplayManager.h"

#include "framework/core/ConfigurationError.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/persistence/BaseDatabase.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/Events.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/puzzle/PipePanel.h"
#include "game/race/DefaultRocket.h"
#include "game/race/RocketAI.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"

namespace {

const char* phaseName(GamePhase phase) {
  switch (phase) {
    case GamePhase::InitialPhase: return "InitialPhase";
    case GamePhase::PuzzlePhase: return "PuzzlePhase";
    case GamePhase::RacePhase: return "RacePhase";
    case GamePhase::EndPhase: return "EndPhase";
  }
  return "Unknown";
}

constexpr int kUILayer = 5;

}  // namespace

void GameplayManager::initialize(Level& level, Rocket& rocket) {
  _level = level;
  _rocket = rocket;
  _pipePanel = rocket.getComponentInChildren<PipePanel>(true);
  // These belong to one level and must be cleared before the first switch. A leftover _rewardPaid
  // would make ending() report a win and withhold the next reward, and a leftover _finishPlace
  // would be returned by place() for the whole race.
  _rewardPaid = false;
  _ending = false;
  _reward = 0.0f;
  _finishPlace = 0;
  // The board is optional. It is initialized before switchState, which deactivates it for the
  // initial phase.
  if (PipePanel* panel = _pipePanel.get()) panel->initialize();
  switchState(GamePhase::InitialPhase);
}

GamePhase GameplayManager::recordedPhase() const {
  return _gameStatsSO ? _gameStatsSO->gamePhase : GamePhase::InitialPhase;
}

void GameplayManager::switchState(GamePhase gamePhase) {
  platform::Log::info("[GameplayManager::switchState] Phase changed to: {0}", phaseName(gamePhase));
  Rocket* rocket = _rocket.get();
  PipePanel* panel = _pipePanel.get();
  Orvel::BaseCameraManager<CameraType>* cameras = CameraManager::instance();
  // Leaves before anything is changed: with no camera move to wait for, _isBusy would stay set and
  // block update().
  if (!rocket || !cameras) {
    platform::Log::error("[GameplayManager::switchState] No rocket or camera manager");
    return;
  }
  // The callbacks can run after this manager is gone, so they hold a Ref and test it instead of
  // capturing a bare this.
  const platform::Ref<GameplayManager> self(this);
  const auto record = [self](GamePhase phase) {
    if (self && self->_gameStatsSO) self->_gameStatsSO->setGamePhase(phase);
  };
  switch (gamePhase) {
    case GamePhase::InitialPhase:
      rocket->deactivate();
      if (panel) panel->deactivate();
      platform::RenderSettings::setFog(true);
      _isBusy = true;
      cameras->switchCamera(CameraType::Main, 0.0f, platform::Ease::Linear, [self, record](auto&) {
        record(GamePhase::InitialPhase);
        if (self) self->_isBusy = false;
      });
      break;
    case GamePhase::PuzzlePhase:
      rocket->deactivate();
      if (panel) panel->deactivate();
      Orvel::OrvelExtensions::dispatchEvent(
          *this, Orvel::Event<Events::Payload::HIDE_UPGRADE_PANEL>(Events::HIDE_UPGRADE_PANEL, this), false);
      platform::RenderSettings::setFog(false);
      _isBusy = true;
      cameras->switchCamera(CameraType::Puzzle, 1.0f, platform::Ease::OutCubic, [self, record](auto&) {
        if (!self) return;
        // The board is activated before the phase is recorded, so whoever follows the phase event
        // finds it ready for touches.
        if (PipePanel* board = self->_pipePanel.get()) board->activate();
        self->_isBusy = false;
        record(GamePhase::PuzzlePhase);
      });
      break;
    case GamePhase::RacePhase:
      // The rocket goes live at once, while the recorded phase stays at the puzzle until the
      // camera arrives. isRacing() bridges that gap by asking the rocket.
      rocket->activate();
      if (panel) {
        panel->deactivate();
        panel->showOnlyPipes();
        panel->setPanelScale(1.5f);
      }
      platform::RenderSettings::setFog(true);
      _isBusy = true;
      cameras->switchCamera(CameraType::Race, 1.0f, platform::Ease::OutCubic, [self, record](auto&) {
        record(GamePhase::RacePhase);
        if (self) self->_isBusy = false;
      });
      break;
    case GamePhase::EndPhase:
      rocket->deactivate();
      rocket->stopEngines();
      if (panel) panel->deactivate();
      platform::RenderSettings::setFog(true);
      _isBusy = true;
      // The recorded phase is still the race during the camera move, so this flag is what tells
      // isRacing() that the race is over.
      _ending = true;
      // Taken at this moment because rivals may still move during the camera move. place()
      // computes it while the stored value is 0 and returns the stored one from then on, so a
      // repeated switch to the end phase does not change it.
      _finishPlace = place();
      // Records nothing itself: completeLevel does so once the reward is settled.
      cameras->switchCamera(CameraType::Main, 1.0f, platform::Ease::OutCubic, [self](auto&) {
        if (self) self->completeLevel();
      });
      break;
  }
}

void GameplayManager::completeLevel() {
  // Paid once per level, whatever asks for the end again.
  if (!_rewardPaid) {
    // Set before the work, so a further call made while saving does not pay again.
    _rewardPaid = true;
    Level* level = _level.get();
    LevelSO* data = level ? level->levelSO() : nullptr;
    InventoryManager* inventory = InventoryManager::instance();
    // The reward and the advance to the next level in one write: saved apart, a quit on the end
    // screen would start this level again and pay it twice.
    Orvel::BaseDatabase::saveTogether([&] {
      if (LevelManager* levels = LevelManager::instance()) levels->completeLevel();
      // Without level data or an inventory the level still counts as completed, but nothing is
      // paid and _reward stays 0, so the screen shows just what was credited.
      if (data && inventory) {
        _reward = data->priceRank1;
        inventory->increaseMoney(data->priceRank1);
      }
    });
  }
  // Recorded after the payment, so a listener to the phase event already reads Won from ending()
  // and the paid sum from reward().
  if (_gameStatsSO) _gameStatsSO->setGamePhase(GamePhase::EndPhase);
  _isBusy = false;
  Orvel::OrvelExtensions::dispatchEvent(
      *this, Orvel::Event<Events::Payload::LEVEL_COMPLETED>(Events::LEVEL_COMPLETED, this), false);
}

bool GameplayManager::isMultiTouch() {
  int down = 0;
  for (int i = 0; i < platform::Input::touchCount(); ++i) {
    const platform::TouchPhase phase = platform::Input::getTouch(i).phase;
    // A lifted finger can still be listed with its closing phase. One finger ending while another
    // starts therefore counts as 1 and remains a tap.
    if (phase != platform::TouchPhase::Ended && phase != platform::TouchPhase::Canceled) ++down;
  }
  return down > 1;
}

bool GameplayManager::IsPointerOverUIElement() const {
  const platform::Vector3 pointer = platform::Input::mousePosition();
  for (const platform::RaycastResult& hit :
       platform::EventSystem::current().raycastAll(platform::Vector2(pointer.x, pointer.y))) {
    if (hit.layer == kUILayer) return true;
  }
  return false;
}

void GameplayManager::update() {
  // Input and the finish test both wait for the camera move, so a tap during it cannot start a
  // second switch.
  if (_isBusy) return;
  // Decided at the press as well: a click on NEXT or RETRY loads a level whose start screen no
  // longer shows the button under the pointer, and that click must not start it too.
  const bool overUI = IsPointerOverUIElement() || platform::EventSystem::primaryPressOnUI();
  const GamePhase phase = recordedPhase();
  if (!overUI && phase == GamePhase::InitialPhase && platform::Input::getMouseButtonDown(0) && !isMultiTouch()) {
    switchState(GamePhase::PuzzlePhase);
    return;
  }
  Rocket* rocket = _rocket.get();
  Level* level = _level.get();
  // Only a live rocket finishes: a wreck thrown past the line has still failed.
  if (phase == GamePhase::RacePhase && !_ending && rocket && level && !rocket->hasExploded() &&
      rocket->transform().position().y >= level->targetDistance()) {
    switchState(GamePhase::EndPhase);
  }
}

// The race as the screen shows it --------------------------------------------------------------

float GameplayManager::ignitionProgress() const {
  // Only a DefaultRocket has an ignition to report. For another kind, or no rocket, the cast gives
  // null and the progress is 0.
  const auto* rocket = dynamic_cast<const DefaultRocket*>(_rocket.get());
  return rocket ? rocket->ignitionProgress() : 0.0f;
}

bool GameplayManager::isIgniting() const {
  const auto* rocket = dynamic_cast<const DefaultRocket*>(_rocket.get());
  return rocket && rocket->isIgniting();
}

bool GameplayManager::hasLiftedOff() const {
  const Rocket* rocket = _rocket.get();
  return rocket && rocket->hasLiftedOff();
}

// From the race button on (the rocket is active before the camera move that records the phase)
// until the finish or the explosion.
bool GameplayManager::isRacing() const {
  const Rocket* rocket = _rocket.get();
  if (_ending || !rocket || rocket->hasExploded()) return false;
  return recordedPhase() == GamePhase::RacePhase || rocket->isActive();
}

// The rivals plus the player: three rivals give 4. Without a level it is 0, not 1.
int GameplayManager::rockets() const {
  const Level* level = _level.get();
  return level ? static_cast<int>(level->aiVehicles().size()) + 1 : 0;
}

// Rivals that are higher are ahead. At the line every rival that has reached it is ahead, also
// one that crossed in the same frame: the player has to beat them clearly.
int GameplayManager::place() const {
  if (_finishPlace > 0) return _finishPlace;
  const Rocket* rocket = _rocket.get();
  const Level* level = _level.get();
  if (!rocket || !level) return 0;
  // With the line at 100 and the player at 80, rivals at 90, 80 and 50 put one ahead, so the place
  // is 2: below the line a tie favours the player. With the player at 101, rivals at 100 and 130
  // both count as ahead and the place is 3. A missing rival is never ahead.
  const float height = rocket->transform().position().y;
  const float line = level->targetDistance();
  int ahead = 0;
  for (const RocketAI* rival : level->aiVehicles()) {
    const float rivalHeight = rival ? rival->transform().position().y : 0.0f;
    if (rival && (height >= line ? rivalHeight >= line : rivalHeight > height)) ++ahead;
  }
  return ahead + 1;
}

std::vector<float> GameplayManager::climbs() const {
  std::vector<float> shares;
  const Rocket* rocket = _rocket.get();
  const Level* level = _level.get();
  // The test for a positive target also protects the division below.
  if (!rocket || !level || level->targetDistance() <= 0.0f) return shares;
  const auto share = [level](const platform::Component& each) {
    return platform::Mathf::clamp01(each.transform().position().y / level->targetDistance());
  };
  // The player comes first, then the rivals in the level's order. A missing rival adds 0 instead
  // of being skipped, so positions in the list stay aligned with the level's rivals. With a target
  // of 200, a height of 50 gives 0.25 and 250 is clamped to 1.
  shares.push_back(share(*rocket));
  for (const RocketAI* rival : level->aiVehicles()) shares.push_back(rival ? share(*rival) : 0.0f);
  return shares;
}

IRaceView::Ending GameplayManager::ending() const {
  // Tested before the wreck, so a paid level stays won whatever happens to the rocket later.
  // Between crossing the line and the payment the result is still None.
  if (_rewardPaid) return Ending::Won;
  const Rocket* rocket = _rocket.get();
  if (!rocket) return Ending::None;
  switch (rocket->wreck()) {
    case Rocket::Wreck::Overheated: return Ending::Overheated;
    case Rocket::Wreck::Crashed: return Ending::Crashed;
    case Rocket::Wreck::None: break;
  }
  return Ending::None;
}
