/*
 * Turns game events into the state of the HUD widgets. A created player leads to initialize, which
 * finds the rocket's velocity source and the warning's canvas group; from then on update writes
 * the speed every frame. Phase events choose which widgets are visible, power events drive the
 * race button and the power text, and heat events start or stop a looping fade. Listeners live
 * only between onEnable and onDisable.
 */
#include "game/ui/DataPanelUI.h"

#include <string>

#include "framework/cameras/MotionSettings.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/localization/Localization.h"
#include "game/flow/GameStateSO.h"
#include "game/ui/IGamePhaseSwitch.h"
#include "game/ui/IWarningSound.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/NumberText.h"
#include "game/ui/PowerPanelUI.h"
#include "game/ui/SpeedMeterUI.h"
#include "platform/log/Log.h"
#include "platform/scene/Find.h"
#include "platform/tween/Tween.h"

using Orvel::EventHandler;
using Orvel::OrvelExtensions;

namespace {

constexpr float kWarningFadeSeconds = 0.5f;

// Switches the widget's whole object, and skips a widget that was not set or no longer exists.
void setObjectActive(const platform::Component* widget, bool active) {
  if (widget) widget->sceneObject().setActive(active);
}

void playWarningSound() {
  if (IWarningSound* sound = platform::findObjectOfType<IWarningSound>()) sound->playWarning();
}

}  // namespace

// Must run before initialize, which looks up the canvas group on `_warningUI`; a warning set later
// has no group to fade until the next initialize.
void DataPanelUI::setWidgets(const Widgets& widgets) {
  _raceButton = widgets.raceButton;
  _powerPanelUI = widgets.powerPanel;
  _speedMeterUI = widgets.speedMeter;
  _moneyUI = widgets.money;
  _warningUI = widgets.warning;
}

// Events ---------------------------------------------------------------------------------------

void DataPanelUI::onEnable() {
  // Each listener added here is removed in onDisable by binding the same object and method again,
  // so a change to one list needs the same change in the other.
  OrvelExtensions::addListener(*this, Events::PLAYER_CREATED,
                               EventHandler<Events::Payload::PLAYER_CREATED>::bind(this, &DataPanelUI::onPlayerCreated));
  OrvelExtensions::addListener(
      *this, Events::GAME_STATE_CHANGED,
      EventHandler<Events::Payload::GAME_STATE_CHANGED>::bind(this, &DataPanelUI::onGameStateChange));
  OrvelExtensions::addListener(
      *this, Events::ROCKET_STACK_POWER_UPDATED,
      EventHandler<Events::Payload::ROCKET_STACK_POWER_UPDATED>::bind(this, &DataPanelUI::onRocketStackPowerUpdate));
  OrvelExtensions::addListener(*this, Events::HEAT_UPDATED,
                               EventHandler<Events::Payload::HEAT_UPDATED>::bind(this, &DataPanelUI::onHeatUpdate));
}

void DataPanelUI::onDisable() {
  OrvelExtensions::removeListener(
      *this, Events::PLAYER_CREATED, EventHandler<Events::Payload::PLAYER_CREATED>::bind(this, &DataPanelUI::onPlayerCreated));
  OrvelExtensions::removeListener(
      *this, Events::GAME_STATE_CHANGED,
      EventHandler<Events::Payload::GAME_STATE_CHANGED>::bind(this, &DataPanelUI::onGameStateChange));
  OrvelExtensions::removeListener(
      *this, Events::ROCKET_STACK_POWER_UPDATED,
      EventHandler<Events::Payload::ROCKET_STACK_POWER_UPDATED>::bind(this, &DataPanelUI::onRocketStackPowerUpdate));
  OrvelExtensions::removeListener(*this, Events::HEAT_UPDATED,
                                  EventHandler<Events::Payload::HEAT_UPDATED>::bind(this, &DataPanelUI::onHeatUpdate));
  // A warning left flashing would come back flashing with no "HEAT_UPDATED" to stop it.
  stopWarning();
}

void DataPanelUI::onPlayerCreated(platform::Object*, Orvel::Event<Events::Payload::PLAYER_CREATED>& event) {
  if (!event.data) {
    platform::Log::error("[DataPanelUI::onPlayerCreated] No rocket transform in the event");
    return;
  }
  initialize(*event.data);
}

void DataPanelUI::onGameStateChange(platform::Object*, Orvel::Event<Events::Payload::GAME_STATE_CHANGED>& event) {
  if (!event.data) return;
  switch (event.data->gamePhase) {
    case GamePhase::InitialPhase:
      initialPhase();
      break;
    case GamePhase::PuzzlePhase:
      puzzlePhase();
      break;
    case GamePhase::RacePhase:
      racePhase();
      break;
    case GamePhase::EndPhase:
      endGamePhase();
      break;
  }
}

void DataPanelUI::onRocketStackPowerUpdate(platform::Object*,
                                           Orvel::Event<Events::Payload::ROCKET_STACK_POWER_UPDATED>& event) {
  setRocketButtonState(NumberText::truncate(event.data));
}

void DataPanelUI::onHeatUpdate(platform::Object*, Orvel::Event<Events::Payload::HEAT_UPDATED>& event) {
  // Acts only when the state changes: repeated reports of overheating neither restart the fade nor
  // play the sound again.
  if (event.data && !_isWarningActive) {
    startWarning();
  } else if (!event.data && _isWarningActive) {
    stopWarning();
  }
}

// Operations -----------------------------------------------------------------------------------

void DataPanelUI::initialize(platform::Transform& target) {
  _target = target;
  // Replaces the previous player's rocket. With no such component the reference is empty and
  // update shows 0.
  _rocket.reset(target.sceneObject().getComponent<IRocketVelocity>());
  if (!_rocket) {
    platform::Log::error("[DataPanelUI::initialize] '{0}' has no Rocket component; the speed reads 0",
                         target.sceneObject().name());
  }
  _warningCanvasGroup = _warningUI ? _warningUI->sceneObject().getComponent<platform::CanvasGroup>() : nullptr;
  // The warning stays transparent until startWarning raises its alpha.
  if (_warningCanvasGroup) _warningCanvasGroup->setAlpha(0.0f);
  // Opens update, which returns at once until a player is known.
  _isInitialized = true;
  setRocketButtonState(0);
  setVelocityText(0);
  if (_moneyUI) _moneyUI->refresh();
  reset();
}

void DataPanelUI::reset() {
  initialPhase();
  setVelocityText(0);
  setRocketButtonState(0);
}

void DataPanelUI::onRaceAction() {
  if (IGamePhaseSwitch* gameplay = platform::findObjectOfType<IGamePhaseSwitch>()) {
    gameplay->switchState(GamePhase::RacePhase);
  } else {
    platform::Log::error("[DataPanelUI::onRaceAction] No GameplayManager to start the race");
  }
  // The button goes whether or not a manager was found.
  setObjectActive(_raceButton.get(), false);
}

void DataPanelUI::update() {
  if (!_isInitialized) return;
  const IRocketVelocity* rocket = _rocket.get();
  setVelocityText(rocket ? NumberText::truncate(rocket->velocity().y) : 0);
}

// Widgets --------------------------------------------------------------------------------------

void DataPanelUI::setRocketButtonState(int rocketPower) {
  // The button follows the power alone: 1 hides it, 2 shows it. The text gets the power times
  // 1000, so 2 is formatted from 2000.
  setObjectActive(_raceButton.get(), rocketPower > 1);
  // In float, so the thousandfold of any power is a number and not an overflow.
  if (_powerPanelUI) _powerPanelUI->setText(Orvel::Localization::localized("POWER:") + " " + NumberText::defaultText(static_cast<float>(rocketPower) * 1000.0f));
}

void DataPanelUI::setVelocityText(int value) {
  if (_speedMeterUI) _speedMeterUI->setText(std::to_string(value) + " mph");
}

void DataPanelUI::initialPhase() {
  disableAllWidgets();
  setObjectActive(_moneyUI.get(), true);
}

// Sets all four widgets, so it works from whichever phase came before. The race button starts
// hidden, and the next power update above 1 shows it through setRocketButtonState. No phase method
// touches the warning, which follows the heat events.
void DataPanelUI::puzzlePhase() {
  setObjectActive(_speedMeterUI.get(), false);
  setObjectActive(_powerPanelUI.get(), true);
  setObjectActive(_raceButton.get(), false);
  setObjectActive(_moneyUI.get(), false);
}

void DataPanelUI::racePhase() {
  setObjectActive(_speedMeterUI.get(), true);
  setObjectActive(_powerPanelUI.get(), false);
  setObjectActive(_raceButton.get(), false);
  setObjectActive(_moneyUI.get(), false);
}

void DataPanelUI::disableAllWidgets() {
  setObjectActive(_speedMeterUI.get(), false);
  setObjectActive(_powerPanelUI.get(), false);
  setObjectActive(_raceButton.get(), false);
  setObjectActive(_moneyUI.get(), false);
}

// Warning --------------------------------------------------------------------------------------

void DataPanelUI::startWarning() {
  // Set even when there is no canvas group: the warning then counts as active, sounds once and
  // shows nothing, and the next cool report still ends it.
  _isWarningActive = true;
  platform::CanvasGroup* group = _warningCanvasGroup.get();
  const float floor = Orvel::MotionSettings::blinkFloor();
  // The tween below is given only its end value, 1, so the alpha set here is the low end of the
  // flashing.
  if (group) group->setAlpha(floor);
  playWarningSound();
  if (!group) return;
  // The kill callback may run after the canvas group is gone, so it holds a reference it can test
  // instead of the raw pointer.
  platform::Ref<platform::CanvasGroup> groupRef(group);
  _warningTween = platform::Tween::alpha(*group, 1.0f, kWarningFadeSeconds)
                      .setEase(platform::Ease::Linear)
                      .setLoops(-1, platform::LoopType::Yoyo)
                      // Every second step ends transparent: the sound repeats once a second.
                      .onStepComplete([playNow = false]() mutable {
                        // The first sound was played at the start, so the first step must be
                        // silent: with steps of 0.5 s the sound comes at 0 s, then at 1 s and 2 s,
                        // while 0.5 s and 1.5 s pass quietly.
                        if (playNow) playWarningSound();
                        playNow = !playNow;
                      })
                      .onKill([groupRef] {
                        if (platform::CanvasGroup* alive = groupRef.get()) alive->setAlpha(0.0f);
                      })
                      .setOwner(platform::Ref<platform::Object>(this));
}

// Killing the tween runs its onKill callback, and that is what makes the warning transparent
// again. onDisable calls this whether or not a warning is on.
void DataPanelUI::stopWarning() {
  _isWarningActive = false;
  _warningTween.kill();
}
