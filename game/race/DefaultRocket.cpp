/*
 * Adds the start sequence, effects, heat display and explosion to the base rocket's flight.
 * firstTouch starts the ignition clock and a timer whose callback sets _isStarted; until then
 * update grows the flames and touchUp leaves them burning. Speed drives the speed lines, the glow
 * and the falling shake, while heat drives the tint and, at 1, the explosion. awake records the
 * authored colours, scales and model position, and the later effects are computed from those
 * records, so it must run before them. Timers are kept in one list so that an explosion or the
 * rocket's destruction can cancel them together.
 */
#include "game/race/DefaultRocket.h"

#include <algorithm>

#include "framework/cameras/MotionSettings.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/haptics/HapticManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/Events.h"
#include "game/puzzle/PipePanel.h"
#include "game/ui/HeatBarUI.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

using Orvel::Event;
using Orvel::HapticFeedbackType;
using Orvel::HapticManager;
using Orvel::OrvelExtensions;

namespace {
/// The flames' size at the first spark of the ignition, as a fraction of their own.
constexpr float kIgnitionSpark = 0.25f;
const char* const kBaseColor = "_BaseColor";
const char* const kEmissionColor = "_EmissionColor";
const char* const kAlpha = "_Alpha";
}  // namespace

void DefaultRocket::awake() {
  Rocket::awake();
  if (platform::MeshRenderer* renderer = _rocketRenderer.get()) {
    _rocketMaterials = renderer->materials();
    // Kept index for index with _rocketMaterials; setHeatEmissionValue blends from these, so a
    // cooled rocket gets its own colours back.
    for (const auto& material : _rocketMaterials) _rocketMaterialTintColors.push_back(material->getColor(kBaseColor));
  }
  if (platform::MeshRenderer* glow = _rocketHeatFX.get()) _rocketFXMaterial = glow->material();
  // The rest position: freeFall shakes the model around it and update puts the model back there.
  if (platform::Transform* model = _originalRocket.get()) _rocketInitialLocalPosition = model->localPosition();
  for (const auto& flame : _engineVFXList) {
    // A missing flame still gets an entry, so that both lists keep the same indices.
    _engineVFXScales.push_back(flame ? flame->transform().localScale() : platform::Vector3::one());
  }
}

void DefaultRocket::onDestroy() {
  killTimers();
  // The bar lives on the game screen, not under the rocket.
  if (HeatBarUI* bar = _heatBarUI.get()) platform::Object::destroy(bar->sceneObject());
}

void DefaultRocket::setHeatBarUI(HeatBarUI& heatBar) { _heatBarUI = heatBar; }

void DefaultRocket::initialize(platform::Transform& pipeBag) {
  Rocket::initialize(pipeBag);
  generateHeatBarUI();
}

// Ends in one of three ways: without an anchor the bar is destroyed, without a game screen it is
// switched off, otherwise it moves to the screen's panel. Only the last sets _isUIAvailable, which
// lateUpdate needs before it positions the bar.
void DefaultRocket::generateHeatBarUI() {
  HeatBarUI* bar = _heatBarUI.get();
  if (!bar) return;
  if (!_heatBarUILocation) {
    platform::Object::destroy(bar->sceneObject());
    return;
  }
  UIGameMenuCanvas* screen = platform::findObjectOfType<UIGameMenuCanvas>(true);
  platform::RectTransform* panel = screen ? screen->menu() : nullptr;
  if (!panel) {
    // Without a game screen (a test scene, a level viewer) the bar stays hidden under the rocket.
    bar->sceneObject().setActive(false);
    return;
  }
  platform::Transform& barTransform = bar->transform();
  barTransform.setParent(panel, false);
  // Scale and rotation are reset after the move, so the bar keeps none of those it had under the
  // rocket.
  barTransform.setLocalScale(platform::Vector3(1.0f, 1.0f, 1.0f));
  barTransform.setLocalRotation(platform::Quaternion::identity());
  bar->initialize();
  _isUIAvailable = true;
  // Hidden until firstTouch shows it, but positioned at once so that it already has a valid place.
  hideHeatbar();
  updateHeatBarUIPosition();
}

void DefaultRocket::updateHeatBarUIPosition() {
  HeatBarUI* bar = _heatBarUI.get();
  platform::Transform* anchor = _heatBarUILocation.get();
  if (!bar || !anchor) return;
  // The camera the player sees, so the bar stays by the rocket through camera moves.
  if (platform::Camera* camera = platform::Camera::live()) {
    const platform::Vector3 point = camera->worldToScreenPoint(anchor->position());
    // Only the screen x and y matter here; the depth is dropped.
    bar->setPoint(platform::Vector3(point.x, point.y, 0.0f));
  }
  // Outside the camera test, so the bar keeps receiving the heat even when no camera is live.
  bar->update(_heat);
}

void DefaultRocket::showHidebar() {
  if (HeatBarUI* bar = _heatBarUI.get()) bar->sceneObject().setActive(true);
}

void DefaultRocket::hideHeatbar() {
  if (HeatBarUI* bar = _heatBarUI.get()) bar->sceneObject().setActive(false);
}

void DefaultRocket::lateUpdate() {
  if (_isUIAvailable) updateHeatBarUIPosition();
}

void DefaultRocket::killTimers() {
  for (platform::TweenHandle& timer : _timers) timer.kill();
  _timers.clear();
}

// update returns early on an inactive rocket, so the speed lines and the engine loop it would
// otherwise stop are stopped here. Passing zero heat restores the tints and also announces that
// the rocket is no longer hot.
void DefaultRocket::deactivate() {
  Rocket::deactivate();
  setHeatEmissionValue(0.0f);
  AudioPlayer::StopSFX(AudioFX::RocketLoop);
  AudioPlayer::StopSFX(AudioFX::RocketStart);
  if (platform::ParticleSystem* lines = _warpSpeedVFX.get()) lines->stop();
  setGlow(0.0f);
}

void DefaultRocket::firstTouch() {
  Orvel::BaseCameraManager<CameraType>* cameras = CameraManager::instance();
  // Read before the main camera is brought in; this is the camera the start sequence shakes.
  platform::Camera* raceCamera = cameras ? cameras->activeCamera() : nullptr;
  _camera = raceCamera;
  Orvel::BaseCamera<CameraType>* mainCamera = cameras ? &cameras->bringCamera(CameraType::Main) : nullptr;
  // Following stays off while the shake moves the camera; the callback below turns it on again.
  if (mainCamera) mainCamera->stopFollow();
  AudioPlayer::PlaySFX(AudioFX::RocketStart);
  HapticManager::Feedback(HapticFeedbackType::FeedbackMedium);
  showHidebar();
  OrvelExtensions::dispatchEvent(*this, Event<Events::Payload::RACE_STARTED>(Events::RACE_STARTED, this), false);
  _ignitionStart = platform::Time::timeAsDouble();
  // Scaled before the flames play, so that they do not begin at full size.
  scaleFlames(kIgnitionSpark);
  playEngineVFX();

  platform::Ref<Orvel::BaseCamera<CameraType>> follow(mainCamera);
  const platform::Ref<DefaultRocket> self(this);
  // Ends the ignition. It holds Refs and tests them, since the rocket or the camera may be gone by
  // the time it runs.
  const auto started = [self, follow] {
    if (!self) return;
    self->_isStarted = true;
    // update stops scaling the flames once _isStarted is set, so the full size has to be applied
    // here.
    self->scaleFlames(1.0f);
    if (!self->_isHolding) self->stopEngineVFX();  // let go during the ignition: it stands
    if (follow) follow->startFollow();
  };
  // With no camera to shake the delay is still waited out; a zero or negative delay becomes a call
  // after 0 seconds.
  if (!raceCamera || _startDelay <= 0.0f) {
    _timers.push_back(platform::Tween::delayedCall(std::max(0.0f, _startDelay), started).setOwner(self));
    return;
  }
  _timers.push_back(platform::Tween::shakePosition(raceCamera->transform(), _startDelay,
                                                                Orvel::MotionSettings::shakeStrength(2.0f), 50, 90.0f, true)
                        .setOwner(self)
                        .onComplete(started));
}

void DefaultRocket::touchDown(platform::Vector3 firstPoint) {
  Rocket::touchDown(firstPoint);
  playEngineVFX();
}

void DefaultRocket::touchUp(platform::Vector3 lastPoint) {
  Rocket::touchUp(lastPoint);
  // A release during the ignition leaves the flames burning; the callback from firstTouch settles
  // them when the sequence ends.
  if (!isIgniting()) stopEngineVFX();
}

// The order of the tests matters: a negative start time means no touch yet, and a delay of zero or
// less must return before the division. With a delay of 1.5, 0.6 seconds after the touch gives
// 0.4.
float DefaultRocket::ignitionProgress() const {
  if (_isStarted) return 1.0f;
  if (_ignitionStart < 0.0) return 0.0f;
  if (_startDelay <= 0.0f) return 1.0f;
  return platform::Mathf::clamp01(static_cast<float>(platform::Time::timeAsDouble() - _ignitionStart) / _startDelay);
}

void DefaultRocket::scaleFlames(float fraction) {
  // Multiplies the recorded scale, not the current one, so repeated calls do not compound. Flames
  // added after awake have no recorded scale and are left alone.
  for (std::size_t i = 0; i < _engineVFXList.size() && i < _engineVFXScales.size(); ++i) {
    if (platform::ParticleSystem* flame = _engineVFXList[i].get()) flame->transform().setLocalScale(_engineVFXScales[i] * fraction);
  }
}

// The rate and stretch are copied at this moment and scaleSpeedLines overwrites both settings from
// the copies, so the effect must be fully authored before it is handed over.
void DefaultRocket::setWarpSpeedVFX(platform::ParticleSystem& vfx) {
  _warpSpeedVFX = vfx;
  _warpSpeedRate = vfx.settings.rateOverTime;
  _warpSpeedStretch = vfx.settings.velocityScale;
}

void DefaultRocket::scaleSpeedLines(float fraction) {
  platform::ParticleSystem* lines = _warpSpeedVFX.get();
  if (lines == nullptr) return;
  // Half way gives 0.45 + 0.55 * 0.5, so 0.725 of the authored rate and length.
  const float share = platform::Mathf::lerp(SPEED_LINES_LEAST, 1.0f, fraction);
  lines->settings.rateOverTime = _warpSpeedRate * share;
  lines->settings.velocityScale = _warpSpeedStretch * share;
}

void DefaultRocket::stopEngines() {
  stopEngineVFX();
  hideHeatbar();
}

bool DefaultRocket::enginesBurning() const {
  for (const auto& flame : _engineVFXList) {
    if (flame && flame->isEmitting()) return true;
  }
  return false;
}

// Flames and the pipe board's smoke start together here and stop together in stopEngineVFX.
void DefaultRocket::playEngineVFX() {
  for (const auto& flame : _engineVFXList) {
    if (flame) flame->play();
  }
  if (PipePanel* panel = _pipePanel.get()) panel->startEngines();
}

void DefaultRocket::stopEngineVFX() {
  for (const auto& flame : _engineVFXList) {
    if (flame) flame->stop();
  }
  if (PipePanel* panel = _pipePanel.get()) panel->stopEngines();
}

void DefaultRocket::onHeat(float heatValue) {
  setHeatEmissionValue(heatValue);
  const float top = _rocketInfo.maxSpeed;
  // The glow follows the climbing speed, not the heat: at a top speed of 40 it begins at 30 and is
  // half strength at 35.
  setGlow(platform::Mathf::inverseLerp(FAST_FRACTION * top, top, _velocity.y));
  if (_heat >= 1.0f) explode(Wreck::Overheated);
}

void DefaultRocket::setGlow(float alpha) {
  if (_rocketFXMaterial) _rocketFXMaterial->setFloat(kAlpha, alpha);
}

void DefaultRocket::setHeatEmissionValue(float heat) {
  float t = 0.0f;
  platform::Color emission(0.0f, 0.0f, 0.0f, 1.0f);
  bool hot = false;
  if (heat >= HOT_HEAT) {
    // Stretches the hot range over 0 to 1: heat 0.65 gives 0, 0.825 gives 0.5 and 1 gives 1. At
    // exactly 0.65 the rocket counts as hot with no tint yet.
    t = platform::Mathf::clamp01((heat - HOT_HEAT) / (1.0f - HOT_HEAT));
    emission = platform::Color(t, 0.0f, 0.0f, t);
    hot = true;
  }
  // Sent on every call, not just when the state changes, so listeners must cope with repeats.
  OrvelExtensions::dispatchEvent(*this, Event<Events::Payload::HEAT_UPDATED>(Events::HEAT_UPDATED, hot), false);
  const platform::Color red(1.0f, 0.0f, 0.0f, 1.0f);
  for (std::size_t i = 0; i < _rocketMaterials.size(); ++i) {
    _rocketMaterials[i]->setColor(kEmissionColor, emission);
    // Blending from the current colour instead would creep towards red with each call.
    _rocketMaterials[i]->setColor(kBaseColor, platform::Color::lerp(_rocketMaterialTintColors[i], red, t));
  }
}

void DefaultRocket::update() {
  if (!_isActive) return;
  updateEngineSound();
  // At progress 0.4 the flames stand at 0.25 + 0.75 * 0.4, so 0.55 of their size.
  if (isIgniting()) scaleFlames(platform::Mathf::lerp(kIgnitionSpark, 1.0f, ignitionProgress()));
  const float top = _rocketInfo.maxSpeed;
  if (platform::ParticleSystem* lines = _warpSpeedVFX.get()) {
    const bool fast = _velocity.y >= FAST_FRACTION * top;
    // Scaled before play, so the lines start with the share that fits the speed.
    if (fast) scaleSpeedLines(platform::Mathf::clamp01(platform::Mathf::inverseLerp(FAST_FRACTION * top, top, _velocity.y)));
    if (fast && !lines->isPlaying()) lines->play();
    if (!fast && lines->isPlaying()) lines->stop();
  }
  if (_velocity.y < 0.0f) {
    freeFall();
  } else if (platform::Transform* model = _originalRocket.get()) {
    // Clears the offset the last falling frame left on the model.
    model->setLocalPosition(_rocketInitialLocalPosition);
  }
}

void DefaultRocket::updateEngineSound() {
  // The raw pointer, not the rocket's input: a tap on a button still sounds the engine. The
  // release is read on its own, so a press and release within one frame stop the loop they
  // started; a release and a new press within one frame keep it, and a loop already playing is
  // never started a second time.
  if (platform::Input::getMouseButtonDown(0)) AudioPlayer::PlaySFX(AudioFX::RocketLoop, false, true);
  if (platform::Input::getMouseButtonUp(0) && !platform::Input::getMouseButton(0)) {
    AudioPlayer::StopSFX(AudioFX::RocketLoop);
  }
}

void DefaultRocket::freeFall() {
  platform::Transform* model = _originalRocket.get();
  if (!model) return;
  // Grows from 0 at rest to 1 when falling at top speed: with a top speed of 40, falling at 10
  // gives 0.25.
  const float t = platform::Mathf::inverseLerp(0.0f, -_rocketInfo.maxSpeed, _velocity.y);
  platform::Random& random = platform::Engine::current().random();
  platform::Vector3 r;
  // Draws points in a cube until one lands in the unit sphere, which spreads them evenly over it.
  // The number of draws taken from the engine's generator therefore varies from frame to frame.
  do {
    r = platform::Vector3(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
  } while (r.sqrMagnitude() > 1.0f);
  const platform::Vector3 origin = _rocketInitialLocalPosition;
  const float reach = t * Orvel::MotionSettings::shakeStrength(_freeFallShakeStrength);
  // Offsets the rest position rather than the current one, so the shake cannot drift; height is
  // left out, so the model only moves sideways.
  model->setLocalPosition(platform::Vector3(origin.x + reach * r.x, origin.y, origin.z + reach * r.z));
}

void DefaultRocket::destroy() {
  // A refused explosion leaves here, before anything is hidden or scheduled.
  if (!beginExplosion()) return;
  Rocket::destroy();
  killTimers();  // a start shake still running must not start the wreck
  if (platform::Transform* model = _originalRocket.get()) model->sceneObject().setActive(false);
  // The pipes mounted on the rocket go with it: a board left hanging in the air reads as a rocket
  // still there. Its table and power stay as they were.
  if (PipePanel* board = pipePanel()) board->sceneObject().setActive(false);
  if (ExplodeScript* ragdoll = _ragdoll.get()) ragdoll->sceneObject().setActive(true);
  const platform::Ref<DefaultRocket> self(this);
  // Both timers are added after killTimers, which would otherwise cancel them. The ragdoll is
  // already switched on when the first one blows it apart.
  _timers.push_back(platform::Tween::delayedCall(0.1f, [self] {
    if (self && self->_ragdoll) self->_ragdoll->explode();
  }, true).setOwner(self));
  _timers.push_back(platform::Tween::delayedCall(1.0f, [self] {
    if (!self) return;
    OrvelExtensions::dispatchEvent(*self, Event<Events::Payload::LEVEL_FAILED>(Events::LEVEL_FAILED, self.get()), false);
  }, true).setOwner(self));
  if (platform::ParticleSystem* vfx = _vfx.get()) vfx->play();
  AudioPlayer::PlaySFX(AudioFX::Explode);
  HapticManager::Feedback(HapticFeedbackType::FeedbackHeavy);
}
