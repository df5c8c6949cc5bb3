#pragma once
// Drives one level through its four phases: the initial phase (a tap not over the UI starts the
// puzzle), the puzzle phase (the board takes touches), the race phase (the race button; the rocket
// flies) and the end phase (the target height reached: the reward is paid and "LEVEL_COMPLETED"
// announced). Each change switches the rocket and the board, sets the fog and moves the camera;
// the phase is recorded in the game state only when the camera move is complete.
//
// It also tells the game screen how the race goes (IRaceView): the player's place among the
// level's rockets by height, live and then as it crossed the line, and how the level ended. The
// place is shown only; the reward does not depend on it.

#include "framework/core/BaseSingleton.h"
#include "game/flow/GamePhase.h"
#include "game/flow/GameStateSO.h"
#include "game/ui/IGamePhaseSwitch.h"
#include "game/ui/IRaceView.h"
#include "platform/core/Ref.h"

class Level;
class PipePanel;
class Rocket;

class GameplayManager : public Orvel::BaseSingleton<GameplayManager>, public IGamePhaseSwitch, public IRaceView {
 public:
  void setGameStateSO(GameStateSO& gameStateSO) { _gameStatsSO = gameStateSO; }

  /// After each level load: takes the new level and rocket, initializes the board, enters the
  /// initial phase.
  void initialize(Level& level, Rocket& rocket);
  /// Logs "[GameplayManager::switchState] Phase changed to: {0}" and sets the phase up.
  void switchState(GamePhase gamePhase) override;
  /// Whether the pointer is over an element on the UI layer.
  bool IsPointerOverUIElement() const;
  /// Whether more than one finger is down: a gesture (the debug panel's three-finger hold), not
  /// the tap that starts the level.
  static bool isMultiTouch();

  bool isBusy() const { return _isBusy; }
  Rocket* rocket() const { return _rocket.get(); }
  Level* level() const { return _level.get(); }
  PipePanel* pipePanel() const { return _pipePanel.get(); }
  /// True once this level's reward has been paid.
  bool rewardPaid() const { return _rewardPaid; }

  // IRaceView ----------------------------------------------------------------------------------

  float ignitionProgress() const override;
  bool isIgniting() const override;
  bool hasLiftedOff() const override;
  bool isRacing() const override;
  int rockets() const override;
  int place() const override;
  std::vector<float> climbs() const override;
  Ending ending() const override;
  float reward() const override { return _reward; }

 protected:
  void update() override;

 private:
  GamePhase recordedPhase() const;
  void completeLevel();

  platform::Ref<GameStateSO> _gameStatsSO;
  platform::Ref<Rocket> _rocket;
  platform::Ref<PipePanel> _pipePanel;
  platform::Ref<Level> _level;
  bool _isBusy = false;
  bool _rewardPaid = false;
  bool _ending = false;
  float _reward = 0.0f;
  int _finishPlace = 0;  // the place as the player crossed the line; 0 before
};
