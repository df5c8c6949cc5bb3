/*
 * Gathers the ragdoll's rigid bodies and pushes each one away from a remembered centre.
 */
#include "game/race/ExplodeScript.h"

#include "platform/scene/Transform.h"

void ExplodeScript::initialize() {
  // `explode` may have initialized before `start` does so again; without the clear each piece
  // would be listed twice.
  _rbList.clear();
  for (platform::Rigidbody* body : getComponentsInChildren<platform::Rigidbody>(true)) _rbList.emplace_back(body);
  _explosionPosition = transform().position();
  _initialized = true;
}

void ExplodeScript::explode() {
  // The timer may fire before the ragdoll's first start step.
  if (!_initialized) initialize();
  for (const platform::Ref<platform::Rigidbody>& body : _rbList) {
    if (platform::Rigidbody* piece = body.get()) {
      piece->addExplosionForce(_power, _explosionPosition, _radius, 1.0f, platform::ForceMode::Impulse);
    }
  }
}
