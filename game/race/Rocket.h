#pragma once
// Base of every rocket in the race: the flight and heat model. While the input is held the rocket
// accelerates upwards to its top speed and accumulates thrust time; released, it decelerates at
// the same rate down to falling at its top speed while the thrust time drains at the model's
// cooling rate. The heat is the thrust time as a fraction of the overheat time. The rocket moves
// by setting its own position every physics step.
//
//   Lifecycle      initialize(pipeBag), initialize, reset, activate, deactivate
//   Flight         onInputUpdate (the physics step), velocity, heat, holdElapsedTime
//   Overridables   onHeat, firstTouch, touchDown/Up/Hold, stopEngines, destroy, onTriggerEnter
//
// A rocket explodes at most once and only while active; its flight step stops after that.
//
// Until it has climbed LIFT_OFF_HEIGHT off the pad it was standing on when the race began, the
// pad carries it: it does not sink below the pad, it stands there with its engines off and can be
// fired again. Once lifted off, a fall is a fall.

#include "framework/core/Event.h"
#include "game/flow/RocketSO.h"
#include "game/race/IActivatable.h"
#include "game/race/IInput.h"
#include "game/race/InputDelegate.h"
#include "game/race/InterfaceRef.h"
#include "game/race/RocketInfo.h"
#include "game/ui/IRocketVelocity.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {
class Collider;
class Object;
class Transform;
}  // namespace platform

class PipePanel;
class UpgradeSystem;

class Rocket : public platform::Component, public InputDelegate, public IActivatable, public IRocketVelocity {
 public:
  /// Height above its pad at which a rocket has lifted off, in world units.
  static constexpr float LIFT_OFF_HEIGHT = 1.0f;

  /// Why a rocket exploded.
  enum class Wreck { None, Overheated, Crashed };

  // Authoring ----------------------------------------------------------------------------------

  void setRocketSO(RocketSO& rocketSO) { _rocketSO = rocketSO; }
  RocketSO* rocketSO() const { return _rocketSO.get(); }

  // Lifecycle ----------------------------------------------------------------------------------

  /// Called by the rocket builder: attaches the level's pipe bag to the board, then initializes.
  virtual void initialize(platform::Transform& pipeBag);
  virtual void initialize();
  virtual void reset();
  void activate() override;
  void deactivate() override;
  /// Engines off; the base has none.
  virtual void stopEngines() {}
  /// Deactivates and stops the engines.
  virtual void destroy();

  // InputDelegate ------------------------------------------------------------------------------

  void firstTouch() override {}
  void touchDown(platform::Vector3 firstPoint) override;
  void touchUp(platform::Vector3 lastPoint) override;
  void touchHold(platform::Vector3 diff) override { (void)diff; }
  /// The flight step.
  void onInputUpdate(float deltaTime) override;

  // Queries ------------------------------------------------------------------------------------

  platform::Vector3 velocity() const override { return _velocity; }
  float heat() const { return _heat; }
  /// Seconds of accumulated thrust.
  float holdElapsedTime() const { return _holdElapsedTime; }
  const RocketInfo& rocketInfo() const { return _rocketInfo; }
  bool isHolding() const { return _isHolding; }
  bool isStarted() const { return _isStarted; }
  bool isActive() const { return _isActive; }
  /// True once the rocket has exploded; it stays so until the rocket is destroyed.
  bool hasExploded() const { return _hasExploded; }
  /// Why it exploded; None while it has not.
  Wreck wreck() const { return _wreck; }
  /// True once it has climbed LIFT_OFF_HEIGHT above its pad in this race.
  bool hasLiftedOff() const { return _hasLiftedOff; }
  /// The height of the pad it stood on when the race began.
  float padHeight() const { return _padHeight; }
  PipePanel* pipePanel() const { return _pipePanel.get(); }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// Heat feedback after every flight step; the base shows none.
  virtual void onHeat(float heatValue) { (void)heatValue; }
  /// A trigger contact of the rocket's own colliders, relayed over the bus; the engine's own
  /// report of a collider on the rocket's object stays the base's.
  using platform::Component::onTriggerEnter;
  virtual void onTriggerEnter(platform::Object* sender, Orvel::Event<platform::Collider*>& eventData);
  /// Marks the explosion; false when the rocket is not active or exploded already.
  bool beginExplosion();
  /// destroy() for `cause`, when active and not exploded yet.
  void explode(Wreck cause);

  platform::Ref<RocketSO> _rocketSO;
  platform::Vector3 _velocity;
  float _holdElapsedTime = 0.0f;
  float _heat = 0.0f;
  InterfaceRef<IInput> _input;
  platform::Ref<PipePanel> _pipePanel;
  platform::Ref<UpgradeSystem> _upgradeSystem;
  bool _isHolding = false;
  bool _isStarted = false;
  bool _isActive = false;
  bool _hasExploded = false;
  Wreck _wreck = Wreck::None;
  bool _hasLiftedOff = false;
  float _padHeight = 0.0f;
  RocketInfo _rocketInfo;

 private:
  void calculateHeat();
};
