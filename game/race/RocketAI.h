#pragma once
// An AI opponent, part of a level's scene. It waits on its pad until "RACE_STARTED", starts after
// its own random delay, then climbs in bursts: it thrusts until its accumulated thrust time passes
// a limit drawn afresh every step, rests a random time while it cools, and thrusts again, until
// the level's target height, where it stops for good. It never overheats and ignores contacts.
// Its start delay and rests are timers bound to it: they die with the rocket, and no rest is
// scheduled once it has finished.

#include <vector>

#include "game/flow/InputAISO.h"
#include "game/race/Rocket.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenHandle.h"

class Level;

class RocketAI : public Rocket {
 public:
  // Authoring ----------------------------------------------------------------------------------

  void setInputAISO(InputAISO& inputAISO) { _inputAISO = inputAISO; }
  void addEngineVFX(platform::ParticleSystem& flame) { _engineVFXList.emplace_back(&flame); }

  // Rocket -------------------------------------------------------------------------------------

  void activate() override;
  void firstTouch() override;
  void touchDown(platform::Vector3 firstPoint) override;
  void touchUp(platform::Vector3 lastPoint) override;
  void stopEngines() override;

  // Queries ------------------------------------------------------------------------------------

  bool isResting() const { return _resting; }
  /// At or above the level's target height.
  bool hasFinishedLevel() const;
  bool enginesBurning() const;
  /// Timers (start delay, rests) still pending.
  int pendingTimers() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void fixedUpdate() override;

 private:
  void onRaceStart(platform::Object* sender, Orvel::Event<platform::Object*>& eventData);
  /// The next burst after a rest. Not `start`: that name is the engine's once-only lifecycle hook,
  /// which would light the engines on the pad before the race.
  void startBurst();
  void stop();
  void playEngineVFX();
  void stopEngineVFX();
  void schedule(float delay, void (RocketAI::*step)());
  void markStarted() { _isStarted = true; }

  platform::Ref<InputAISO> _inputAISO;
  std::vector<platform::Ref<platform::ParticleSystem>> _engineVFXList;
  platform::Ref<Level> _level;
  bool _resting = false;
  bool _finished = false;
  std::vector<platform::TweenHandle> _timers;
};
