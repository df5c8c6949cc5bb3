#include "game/cameras/MainCamera.h"

#include <string>

#include "framework/core/EventHandler.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"
#include "platform/scene/Transform.h"

using Orvel::EventHandler;
using Orvel::OrvelExtensions;

void MainCamera::awake() {
  BaseCamera::awake();
  _confettiVFX = getComponentInChildren<platform::ParticleSystem>();
}

void MainCamera::onEnable() { listen(true); }

void MainCamera::onDisable() { listen(false); }

void MainCamera::listen(bool listening) {
  const auto apply = [this, listening](const std::string& name, const auto& handler) {
    if (listening) {
      OrvelExtensions::addListener(*this, name, handler);
    } else {
      OrvelExtensions::removeListener(*this, name, handler);
    }
  };
  apply(Events::PLAYER_CREATED, EventHandler<Events::Payload::PLAYER_CREATED>::bind(this, &MainCamera::onPlayerCreated));
  apply(Events::LEVEL_COMPLETED, EventHandler<Events::Payload::LEVEL_COMPLETED>::bind(this, &MainCamera::onLevelCompete));
  apply(Events::LEVEL_LOADED, EventHandler<Events::Payload::LEVEL_LOADED>::bind(this, &MainCamera::onLevelLoad));
}

void MainCamera::onPlayerCreated(platform::Object*, Orvel::Event<platform::Transform*>& e) {
  // The payload is the player rocket itself; a lookup by the rocket class could find an AI rocket.
  // The height the camera holds on an unfollowed axis stays that of its creation.
  changeTarget(e.data, true);
}

void MainCamera::onLevelCompete(platform::Object*, Orvel::Event<platform::Object*>&) {
  if (platform::ParticleSystem* confetti = _confettiVFX.get()) confetti->play();
}

void MainCamera::onLevelLoad(platform::Object*, Orvel::Event<platform::Object*>&) {
  if (platform::ParticleSystem* confetti = _confettiVFX.get()) {
    confetti->stop();
    confetti->clear();
  }
}
