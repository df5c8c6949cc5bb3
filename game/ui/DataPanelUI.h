#pragma once
// The race HUD's controller on the game screen: shows the widgets of each phase of play, the race
// button once the rocket's power is at least 2, the power in the puzzle phase and the climbing
// speed in the race phase, and flashes the overheat warning with its sound.
//
//   Authoring   setWidgets (the editor's references)
//   Operations  initialize, reset, onRaceAction
//   Queries     what tests and the renderer read

#include "framework/core/Event.h"
#include "game/flow/Events.h"
#include "game/race/InterfaceRef.h"
#include "game/ui/IRocketVelocity.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

class MoneyUI;
class PowerPanelUI;
class SpeedMeterUI;

class DataPanelUI : public platform::Component {
 public:
  struct Widgets {
    platform::Button* raceButton = nullptr;
    PowerPanelUI* powerPanel = nullptr;
    SpeedMeterUI* speedMeter = nullptr;
    MoneyUI* money = nullptr;
    /// Carries a canvas group, whose alpha is the warning's visibility.
    platform::RectTransform* warning = nullptr;
  };

  // Authoring ----------------------------------------------------------------------------------

  void setWidgets(const Widgets& widgets);

  // Operations ---------------------------------------------------------------------------------

  /// Takes the new player rocket and puts every widget back to the initial phase.
  void initialize(platform::Transform& target);
  /// Initial-phase widgets, speed 0, race button hidden.
  void reset();
  /// The race button: the gameplay manager switches to the race phase, the button goes.
  void onRaceAction();

  // Queries ------------------------------------------------------------------------------------

  bool isInitialized() const { return _isInitialized; }
  bool isWarningActive() const { return _isWarningActive; }
  const platform::TweenHandle& warningTween() const { return _warningTween; }

 protected:
  void onEnable() override;
  void onDisable() override;
  /// The speed readout follows the rocket while one is known.
  void update() override;

 private:
  void setRocketButtonState(int rocketPower);
  void setVelocityText(int value);
  void initialPhase();
  void puzzlePhase();
  void racePhase();
  void endGamePhase() { disableAllWidgets(); }
  void disableAllWidgets();
  void startWarning();
  void stopWarning();

  void onPlayerCreated(platform::Object* sender, Orvel::Event<Events::Payload::PLAYER_CREATED>& event);
  void onGameStateChange(platform::Object* sender, Orvel::Event<Events::Payload::GAME_STATE_CHANGED>& event);
  void onRocketStackPowerUpdate(platform::Object* sender,
                                Orvel::Event<Events::Payload::ROCKET_STACK_POWER_UPDATED>& event);
  void onHeatUpdate(platform::Object* sender, Orvel::Event<Events::Payload::HEAT_UPDATED>& event);

  platform::Ref<platform::Button> _raceButton;
  platform::Ref<PowerPanelUI> _powerPanelUI;
  platform::Ref<SpeedMeterUI> _speedMeterUI;
  platform::Ref<MoneyUI> _moneyUI;
  platform::Ref<platform::RectTransform> _warningUI;
  platform::Ref<platform::Transform> _target;
  InterfaceRef<IRocketVelocity> _rocket;
  bool _isInitialized = false;
  bool _isWarningActive = false;
  platform::TweenHandle _warningTween;
  platform::Ref<platform::CanvasGroup> _warningCanvasGroup;
};
