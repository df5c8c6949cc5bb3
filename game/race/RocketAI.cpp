/*
 * Flies an opponent by alternating thrust and rest on top of the inherited flight step. The race
 * event activates the rocket and its input, whose first touch schedules markStarted; from then on
 * the inherited onInputUpdate moves it. fixedUpdate watches height and thrust time: it calls stop
 * and schedules startBurst, or shuts everything down at the target height. _resting, _finished and
 * _timers keep these two paths from overlapping. The inherited initialize must run before the race
 * event, or activate finds no upgrade system.
 */
#include "game/race/RocketAI.h"

#include <algorithm>

#include "framework/core/EventHandler.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"
#include "game/flow/Level.h"
#include "game/flow/UpgradeSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace {
Orvel::EventHandler<Events::Payload::RACE_STARTED> raceHandler(RocketAI* rocket,
    void (RocketAI::*method)(platform::Object*, Orvel::Event<platform::Object*>&)) {
  return Orvel::EventHandler<Events::Payload::RACE_STARTED>::bind(rocket, method);
}
}  // namespace

void RocketAI::onEnable() {
  // The base onEnable is deliberately not called from here: without its trigger listener, contacts
  // relayed over the bus never reach this rocket.
  Orvel::OrvelExtensions::addListener(*this, Events::RACE_STARTED, raceHandler(this, &RocketAI::onRaceStart));
}

void RocketAI::onDisable() {
  Orvel::OrvelExtensions::removeListener(*this, Events::RACE_STARTED, raceHandler(this, &RocketAI::onRaceStart));
}

void RocketAI::onDestroy() {
  for (platform::TweenHandle& timer : _timers) timer.kill();
  _timers.clear();
}

void RocketAI::onRaceStart(platform::Object*, Orvel::Event<platform::Object*>&) {
  // A rocket that has reached the target height stays down even if the race event is raised again.
  if (_finished) return;
  _level = platform::findObjectOfType<Level>();
  activate();
}

void RocketAI::activate() {
  _isActive = true;
  // Holding from the outset makes the first step after the start delay thrust; until markStarted
  // runs, the flight step returns early and nothing moves.
  _isHolding = true;
  if (IInput* input = _input.get()) input->activate();
  if (UpgradeSystem* upgrades = _upgradeSystem.get()) {
    _rocketInfo.accelerator = upgrades->speedValue();
  } else {
    platform::Log::error("[RocketAI::activate] No upgrade system");
  }
  // The thrust time is capped at this value, so it has to be the far end of the range the burst
  // limits are drawn from. For a range of 2 to 4 the cap is 4, and a drawn limit of 3.9 can still
  // be reached.
  if (InputAISO* tuning = _inputAISO.get()) _rocketInfo.maxHoldTimeThreshold = tuning->holdElapsedTimeThreshold.y;
  // Unlike the base, no pipe panel power is added.
  _rocketInfo.maxSpeed = _rocketSO ? _rocketSO->maxSpeed : 0.0f;
}

void RocketAI::firstTouch() {
  const float delay = _inputAISO ? Orvel::OrvelExtensions::random(_inputAISO->randomStartDelay) : 0.0f;
  // The wait goes through a timer even when the delay is 0, so it can be cancelled like the rests.
  schedule(delay, &RocketAI::markStarted);
}

void RocketAI::touchDown(platform::Vector3) {
  _isHolding = true;
  playEngineVFX();
}

void RocketAI::touchUp(platform::Vector3) {
  _isHolding = false;
  stopEngineVFX();
}

void RocketAI::stopEngines() { stopEngineVFX(); }

void RocketAI::playEngineVFX() {
  for (const auto& flame : _engineVFXList) {
    if (flame) flame->play();
  }
}

void RocketAI::stopEngineVFX() {
  for (const auto& flame : _engineVFXList) {
    if (flame) flame->stop();
  }
}

bool RocketAI::enginesBurning() const {
  for (const auto& flame : _engineVFXList) {
    if (flame && flame->isEmitting()) return true;
  }
  return false;
}

void RocketAI::startBurst() {
  // Cleared first of all so that fixedUpdate resumes checking the thrust time; while it is set, no
  // further rest can be scheduled.
  _resting = false;
  _isHolding = true;
  playEngineVFX();
}

void RocketAI::stop() {
  _resting = true;
  // With the hold released, the inherited flight step slows the rocket and drains its thrust time
  // during the rest.
  _isHolding = false;
  stopEngineVFX();
}

bool RocketAI::hasFinishedLevel() const {
  const Level* level = _level.get();
  // Without a level the rocket never counts as finished. The level is looked up only when the race
  // starts.
  return level && transform().position().y >= level->targetDistance();
}

int RocketAI::pendingTimers() const {
  return static_cast<int>(std::count_if(_timers.begin(), _timers.end(),
                                        [](const platform::TweenHandle& timer) { return timer.isActive(); }));
}

void RocketAI::schedule(float delay, void (RocketAI::*step)()) {
  // Finished timers are dropped as new ones come, so the list stays as short as what is pending.
  _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                               [](const platform::TweenHandle& timer) { return !timer.isActive(); }),
                _timers.end());
  // The callback holds a weak reference and tests it before calling the step, so a timer that
  // outlives the rocket does nothing.
  const platform::Ref<RocketAI> self(this);
  _timers.push_back(platform::Tween::delayedCall(delay, [self, step] {
    if (self) (self.get()->*step)();
  }, true).setOwner(self));
}

void RocketAI::fixedUpdate() {
  if (_finished) return;
  // Tested before the resting and started checks, so a rocket coasting over the target height
  // during a rest still finishes.
  if (hasFinishedLevel()) {
    // Finished for good: no more rests, no timer left to relight the flames.
    _finished = true;
    deactivate();
    stopEngines();
    for (platform::TweenHandle& timer : _timers) timer.kill();
    _timers.clear();
    return;
  }
  if (!_isActive || !_isStarted || _resting) return;
  InputAISO* tuning = _inputAISO.get();
  if (!tuning) return;
  // A fresh draw each step makes burst lengths vary: at a thrust time of 3, a limit of 3.4 lets
  // the burst go on and a limit of 2.8 in the next step ends it.
  const float limit = Orvel::OrvelExtensions::random(tuning->holdElapsedTimeThreshold);
  if (_holdElapsedTime < limit) return;
  stop();
  // stop has set _resting by now, so the following steps return early and only one startBurst is
  // pending at a time.
  schedule(Orvel::OrvelExtensions::random(tuning->holdInDelay), &RocketAI::startBurst);
}
