#pragma once
// The player rocket: the flight model of Rocket with the race's feel and failure. A start sequence
// (a camera shake) before it may move, engine flames and pipe smoke while thrusting, speed lines
// near top speed, a glow, a red heat tint announced as "HEAT_UPDATED", a shaking model while
// falling, and the explosion: the model swapped for a ragdoll that is blown apart, "LEVEL_FAILED"
// a second later. Every timer and tween it starts is bound to it and dies with it.
//
// The start sequence reads as an ignition: from the first touch the engines burn whether the
// finger stays or not, their flames growing from a spark to full size as the sequence fills
// (`ignitionProgress`); after it they burn while the finger holds.
//
// The heat bar comes with the rocket's template and moves onto the game screen's panel when the
// rocket is built: it follows the anchor point on screen late every frame, shows from the race's
// first touch until the engines stop, and is destroyed with the rocket.

#include <vector>

#include "game/race/ExplodeScript.h"
#include "game/race/Rocket.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class Camera;
}

class HeatBarUI;

class DefaultRocket : public Rocket {
 public:
  /// Heat at and above which the rocket glows red and the warning shows.
  static constexpr float HOT_HEAT = 0.65f;
  /// Fraction of the top speed from which speed lines show and the glow starts.
  static constexpr float FAST_FRACTION = 0.75f;
  /// What the speed lines keep of their authored number and length as they start: from there
  /// they grow with the speed to all of it at the top speed.
  static constexpr float SPEED_LINES_LEAST = 0.45f;

  // Authoring (the rocket template) -------------------------------------------------------------

  float _freeFallShakeStrength = 0.5f;
  /// Seconds of start shake before the rocket moves.
  float _startDelay = 1.5f;

  void setHeatBarUILocation(platform::Transform* location) { _heatBarUILocation = location; }
  void setHeatBarUI(HeatBarUI& heatBar);
  void addEngineVFX(platform::ParticleSystem& flame) { _engineVFXList.emplace_back(&flame); }
  void setOriginalRocket(platform::Transform& model) { _originalRocket = model; }
  void setRagdoll(ExplodeScript& ragdoll) { _ragdoll = ragdoll; }
  void setExplosionVFX(platform::ParticleSystem& vfx) { _vfx = vfx; }
  /// The speed lines as they are at the top speed.
  void setWarpSpeedVFX(platform::ParticleSystem& vfx);
  void setRocketRenderer(platform::MeshRenderer& renderer) { _rocketRenderer = renderer; }
  void setRocketHeatFX(platform::MeshRenderer& renderer) { _rocketHeatFX = renderer; }

  // Rocket -------------------------------------------------------------------------------------

  /// The base's, then the heat bar moves onto the game screen.
  void initialize(platform::Transform& pipeBag) override;
  using Rocket::initialize;
  void deactivate() override;
  void firstTouch() override;
  void touchDown(platform::Vector3 firstPoint) override;
  void touchUp(platform::Vector3 lastPoint) override;
  void stopEngines() override;
  /// The explosion; at most once, only while active.
  void destroy() override;

  // Queries ------------------------------------------------------------------------------------

  platform::Transform* heatBarUILocation() const { return _heatBarUILocation.get(); }
  HeatBarUI* heatBarUI() const { return _heatBarUI.get(); }
  /// True once the heat bar is placed on the game screen.
  bool isUIAvailable() const { return _isUIAvailable; }
  platform::Transform* model() const { return _originalRocket.get(); }
  ExplodeScript* ragdoll() const { return _ragdoll.get(); }
  platform::ParticleSystem* warpSpeedVFX() const { return _warpSpeedVFX.get(); }
  const std::vector<std::shared_ptr<platform::Material>>& rocketMaterials() const { return _rocketMaterials; }
  platform::Material* glowMaterial() const { return _rocketFXMaterial.get(); }
  /// Whether the engine flames are burning.
  bool enginesBurning() const;
  /// How far the start sequence has run: 0 before the race's first touch, 1 once the rocket may
  /// move.
  float ignitionProgress() const;
  /// Between the race's first touch and the end of the start sequence.
  bool isIgniting() const { return _ignitionStart >= 0.0 && !_isStarted && !_hasExploded; }

 protected:
  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;
  void onHeat(float heatValue) override;

 private:
  void generateHeatBarUI();
  void updateHeatBarUIPosition();
  void showHidebar();
  void hideHeatbar();
  void playEngineVFX();
  void stopEngineVFX();
  void setHeatEmissionValue(float heat);
  void setGlow(float alpha);
  /// Plays the engine loop while the primary pointer is held down, every frame while active.
  void updateEngineSound();
  void freeFall();
  /// Kills the start shake and the explosion timers.
  void killTimers();
  /// The flames' size during the ignition, full size after it.
  void scaleFlames(float fraction);
  /// Speed lines from `SPEED_LINES_LEAST` of their rate and length (0) to all of them (1).
  void scaleSpeedLines(float fraction);

  platform::Ref<platform::Transform> _heatBarUILocation;
  platform::Ref<HeatBarUI> _heatBarUI;
  bool _isUIAvailable = false;
  std::vector<platform::Ref<platform::ParticleSystem>> _engineVFXList;
  platform::Ref<platform::Transform> _originalRocket;
  platform::Ref<ExplodeScript> _ragdoll;
  platform::Ref<platform::ParticleSystem> _vfx;
  platform::Ref<platform::ParticleSystem> _warpSpeedVFX;
  float _warpSpeedRate = 0.0f;     // the speed lines' authored rate, per second
  float _warpSpeedStretch = 0.0f;  // and their length per unit of speed, in seconds
  platform::Ref<platform::MeshRenderer> _rocketRenderer;
  platform::Ref<platform::MeshRenderer> _rocketHeatFX;
  platform::Ref<platform::Camera> _camera;

  std::vector<std::shared_ptr<platform::Material>> _rocketMaterials;
  std::vector<platform::Color> _rocketMaterialTintColors;
  std::shared_ptr<platform::Material> _rocketFXMaterial;
  platform::Vector3 _rocketInitialLocalPosition;
  std::vector<platform::Vector3> _engineVFXScales;  // each flame's own scale
  double _ignitionStart = -1.0;                     // game time of the race's first touch

  std::vector<platform::TweenHandle> _timers;
};
