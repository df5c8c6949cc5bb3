/*
 * Integrates the rocket's vertical flight and its heat from a held flag that the touch callbacks
 * set. activate takes the race's numbers from the upgrades, the model and the pipe board;
 * onInputUpdate then uses them every physics step. Activation alone moves nothing: the step also
 * waits for _isStarted, which is left to derived classes to set. Heat feedback and trigger
 * contacts can both end the flight through explode.
 */
#include "game/race/Rocket.h"

#include <algorithm>

#include "framework/core/EventHandler.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"
#include "game/flow/UpgradeSystem.h"
#include "game/puzzle/PipePanel.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace {
// The parameter type picks the bus overload of onTriggerEnter over the engine's, which the class
// also exposes.
Orvel::EventHandler<Events::Payload::ON_TRIGGER_ENTER> triggerHandler(Rocket* rocket,
    void (Rocket::*method)(platform::Object*, Orvel::Event<platform::Collider*>&)) {
  return Orvel::EventHandler<Events::Payload::ON_TRIGGER_ENTER>::bind(rocket, method);
}
}  // namespace

void Rocket::awake() {
  _input.reset(getComponent<IInput>());
  _pipePanel = getComponentInChildren<PipePanel>(true);
  _rocketInfo = RocketInfo{};
}

void Rocket::onEnable() {
  Orvel::OrvelExtensions::addListener(*this, Events::ON_TRIGGER_ENTER, triggerHandler(this, &Rocket::onTriggerEnter));
}

void Rocket::onDisable() {
  Orvel::OrvelExtensions::removeListener(*this, Events::ON_TRIGGER_ENTER, triggerHandler(this, &Rocket::onTriggerEnter));
}

void Rocket::initialize(platform::Transform& pipeBag) {
  if (PipePanel* panel = _pipePanel.get()) panel->addPipeBag(pipeBag);
  // Virtual call, so a derived initialize runs with the pipe bag already attached.
  initialize();
}

void Rocket::initialize() {
  _upgradeSystem = UpgradeSystem::instance();
  _velocity = platform::Vector3::zero();
  _isHolding = false;
  if (IInput* input = _input.get()) input->initialize(this);
}

// The explosion mark is kept, so activate still refuses a wreck after a reset.
void Rocket::reset() {
  _hasLiftedOff = false;
  _isHolding = false;
  _isStarted = false;
  _isActive = false;
  _velocity.y = 0.0f;
}

void Rocket::activate() {
  if (_hasExploded) return;  // a wreck flies no more races
  _isActive = true;
  // A rocket reactivated in mid-air keeps its old pad height; reset makes the next activation
  // measure it again.
  if (!_hasLiftedOff) _padHeight = transform().position().y;
  if (IInput* input = _input.get()) input->activate();
  UpgradeSystem* upgrades = _upgradeSystem.get();
  if (!upgrades) {
    platform::Log::error("[Rocket::activate] No upgrade system");
    return;
  }
  _rocketInfo.accelerator = upgrades->speedValue();
  _rocketInfo.maxHoldTimeThreshold = upgrades->maxHoldingTimeToExplode();
  const float power = _pipePanel ? _pipePanel->power() : 0.0f;
  // Taken once per activation: a model speed of 20 and a pipe power of 5 give 25, and later
  // changes to the board wait for the next activation.
  _rocketInfo.maxSpeed = (_rocketSO ? _rocketSO->maxSpeed : 0.0f) + power;
}

void Rocket::deactivate() {
  _isActive = false;
  if (IInput* input = _input.get()) input->deactivate();
}

void Rocket::destroy() {
  deactivate();
  stopEngines();
}

void Rocket::explode(Wreck cause) {
  if (_hasExploded || !_isActive) return;
  // Set before destroy, so an override of it can already read the cause.
  _wreck = cause;
  destroy();
}

// Must run before deactivate, which clears _isActive and would make this return false.
bool Rocket::beginExplosion() {
  if (_hasExploded || !_isActive) return false;
  _hasExploded = true;
  return true;
}

void Rocket::touchDown(platform::Vector3) { _isHolding = true; }

void Rocket::touchUp(platform::Vector3) { _isHolding = false; }

void Rocket::onInputUpdate(float) {
  if (!_isStarted || !_isActive) return;
  const float dt = platform::Time::fixedDeltaTime();
  const float a = dt * _rocketInfo.accelerator;
  if (_isHolding) {
    _velocity.y = std::min(_velocity.y + a, _rocketInfo.maxSpeed);
    // Capped at the overheat time, so cooling shows from the first released step.
    _holdElapsedTime = std::min(_holdElapsedTime + dt, _rocketInfo.maxHoldTimeThreshold);
  } else {
    _velocity.y = std::max(_velocity.y - a, -_rocketInfo.maxSpeed);
    const float cooling = _rocketSO ? _rocketSO->heatDecreaseFactor : 0.0f;
    _holdElapsedTime = std::max(0.0f, _holdElapsedTime - dt * cooling);
  }
  calculateHeat();
  // An explosion from the heat ends the step: the wreck does not move on.
  if (_hasExploded || !_isActive) return;
  // Uses the velocity just updated: from rest, with an acceleration of 10 and a step of 0.02 s,
  // the speed becomes 0.2 and the rocket moves 0.004 units.
  platform::Vector3 position = transform().position() + _velocity * dt;
  if (!_hasLiftedOff) {
    if (position.y >= _padHeight + LIFT_OFF_HEIGHT) {
      _hasLiftedOff = true;
    } else if (position.y < _padHeight) {
      position.y = _padHeight;  // the pad holds it up: it stands, ready to fire again
      // Without this, fall speed would build up on the pad and the next thrust would first have to
      // cancel it.
      _velocity.y = 0.0f;
    }
  }
  transform().setPosition(position);
}

void Rocket::calculateHeat() {
  const float threshold = _rocketInfo.maxHoldTimeThreshold;
  // 1 s of thrust against a 4 s overheat time gives a heat of 0.25.
  _heat = platform::Mathf::clamp01(platform::Mathf::inverseLerp(0.0f, threshold, _holdElapsedTime));
  onHeat(_heat);
}

void Rocket::onTriggerEnter(platform::Object*, Orvel::Event<platform::Collider*>&) { explode(Wreck::Crashed); }
