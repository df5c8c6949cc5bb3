/*
 * Keeps one end's link to another point and turns trigger contacts into reports. An IN point
 * passes a contact to its delegate and changes nothing itself; the link is made only when
 * connect() is called on it. Smoke and sparks follow from the link and the point's type.
 */
#include "game/puzzle/ConnectPoint.h"

#include <string>

#include "game/puzzle/Pipe.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void ConnectPoint::setSparkVFX(platform::ParticleSystem* spark) { _sparkVFX = spark; }

void ConnectPoint::awake() {
  _pipe = getComponentInParent<Pipe>(true);
  _collider = getComponent<platform::BoxCollider>();
  _smokeVFX = getComponentInChildren<platform::ParticleSystem>(true);
  // The volume stays off until the owning part switches it on, so no contact is reported before
  // then.
  disable();
  if (platform::ParticleSystem* smoke = _smokeVFX.get()) _smokeVFXInitialScale = smoke->transform().localScale();
}

// Sets this side only; the caller must also call it on the other point, as Pipe::connect does.
void ConnectPoint::connect(ConnectPoint& connectedPoint) {
  _connectedPoint = connectedPoint;
  _connectedPipe = connectedPoint.pipe();
  _isConnected = true;
  if (_type == ConnectPointType::OUT) {
    stopSmokeVFX();
  } else if (platform::ParticleSystem* spark = _sparkVFX.get()) {
    spark->play();
  }
}

void ConnectPoint::disconnect() {
  // Cleared before the smoke is started, since playSmokeVFX does nothing while the point counts as
  // connected.
  _isConnected = false;
  _connectedPipe.reset();
  if (_type == ConnectPointType::OUT) {
    if (Pipe* own = pipe(); own && own->isConnected()) playSmokeVFX();
  }
}

void ConnectPoint::enable() {
  if (platform::BoxCollider* volume = _collider.get()) volume->setEnabled(true);
}

void ConnectPoint::disable() {
  if (platform::BoxCollider* volume = _collider.get()) volume->setEnabled(false);
}

void ConnectPoint::playSmokeVFX() {
  if (_isConnected) return;
  if (platform::ParticleSystem* smoke = _smokeVFX.get()) smoke->play();
}

void ConnectPoint::stopSmokeVFX() {
  if (platform::ParticleSystem* smoke = _smokeVFX.get()) smoke->stop();
}

void ConnectPoint::setSmokeVFXScale(float scaleFactor) {
  if (platform::ParticleSystem* smoke = _smokeVFX.get()) {
    // Built from the scale stored in awake, so repeated calls don't add up: an initial scale of 1
    // with a factor of 0.5 gives 1.5 each time.
    smoke->transform().setLocalScale(_smokeVFXInitialScale + platform::Vector3(scaleFactor, scaleFactor, scaleFactor));
  }
}

ConnectPoint* ConnectPoint::connectedOUTOn(platform::Collider& other) {
  ConnectPoint* point = other.getComponent<ConnectPoint>();
  if (!point || point->type() != ConnectPointType::OUT) return nullptr;
  Pipe* owner = point->pipe();
  return owner && owner->isConnected() ? point : nullptr;
}

void ConnectPoint::onTriggerEnter(platform::Collider& other) {
  if (_type != ConnectPointType::IN) return;
  // An IN point holds one link at a time; touching a second OUT point is logged and not reported.
  if (_isConnected) {
    const ConnectPoint* first = connectedPoint();
    platform::Log::info("{0}", "[" + name() + "::OnTiggerEnter] already added to " +
                                   (first ? first->name() : std::string()) + "!");
    return;
  }
  ConnectPoint* target = connectedOUTOn(other);
  if (!target) return;
  if (ConnectPointDelegate* receiver = delegate.get()) receiver->onConnected(*this, *target);
}

void ConnectPoint::onTriggerExit(platform::Collider& other) {
  // An IN point that never plugged in has nothing to undo, so its exits are ignored.
  if (_type != ConnectPointType::IN || !_isConnected) return;
  ConnectPoint* target = connectedOUTOn(other);
  if (!target) return;
  if (ConnectPointDelegate* receiver = delegate.get()) receiver->onDisconnected(*this, *target);
}
