/*
 * Keeps the sky material's numbers in step with the race. While enabled, the component listens for
 * three events: the player's creation picks the transform to follow and primes the material, a
 * level load opens the gate for `update`, and completion closes it. The material is fetched once
 * in `awake` and may be empty, so it is tested before it is written.
 */
#include "game/race/DynamicAtmosphere.h"

#include <string>

#include "framework/core/EventHandler.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"
#include "game/flow/Level.h"
#include "game/race/DefaultRocket.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"

using Orvel::EventHandler;

namespace {
const char* const kDistance = "_Distance";
const char* const kCurrentDistance = "_CurrentDistance";
const char* const kVehicleSpeed = "_VehicleSpeed";
}  // namespace

void DynamicAtmosphere::awake() { _skyboxMaterial = platform::RenderSettings::skybox(); }

void DynamicAtmosphere::onEnable() { listen(true); }

void DynamicAtmosphere::onDisable() {
  listen(false);
  // Puts the sky back to height zero, since `update` no longer writes once the component is
  // disabled.
  if (_skyboxMaterial) _skyboxMaterial->setFloat(kCurrentDistance, 0.0f);
}

void DynamicAtmosphere::listen(bool listening) {
  // A generic lambda, because the handlers carry different payload types. Adding and removing
  // share one list of events, so the two cannot drift apart.
  const auto apply = [this, listening](const std::string& name, const auto& handler) {
    if (listening) {
      Orvel::OrvelExtensions::addListener(*this, name, handler);
    } else {
      Orvel::OrvelExtensions::removeListener(*this, name, handler);
    }
  };
  apply(Events::PLAYER_CREATED,
        EventHandler<Events::Payload::PLAYER_CREATED>::bind(this, &DynamicAtmosphere::onPlayerCreated));
  apply(Events::LEVEL_COMPLETED,
        EventHandler<Events::Payload::LEVEL_COMPLETED>::bind(this, &DynamicAtmosphere::onLevelCompete));
  apply(Events::LEVEL_LOADED, EventHandler<Events::Payload::LEVEL_LOADED>::bind(this, &DynamicAtmosphere::onLevelLoad));
}

void DynamicAtmosphere::onPlayerCreated(platform::Object*, Orvel::Event<platform::Transform*>& eventData) {
  // The payload is the new player rocket; a lookup by type could find the old one, still there
  // until the end of the frame.
  platform::Transform* player = eventData.data;
  _player = player;
  _rocket = player ? player->sceneObject().getComponent<DefaultRocket>() : nullptr;
  _level = platform::findObjectOfType<Level>();
  if (!_skyboxMaterial) return;
  if (Level* level = _level.get()) _skyboxMaterial->setFloat(kDistance, level->targetDistance());
  // Height is written here as well, because `update` may still be waiting for LEVEL_LOADED.
  if (player) _skyboxMaterial->setFloat(kCurrentDistance, player->position().y);
  _skyboxMaterial->setFloat(kVehicleSpeed, 0.0f);
}

void DynamicAtmosphere::onLevelLoad(platform::Object*, Orvel::Event<platform::Object*>&) { _isAvailable = true; }

void DynamicAtmosphere::onLevelCompete(platform::Object*, Orvel::Event<platform::Object*>&) { _isAvailable = false; }

void DynamicAtmosphere::update() {
  // While the gate is closed the sky keeps the last height written.
  if (!_isAvailable || !_skyboxMaterial) return;
  if (platform::Transform* player = _player.get()) _skyboxMaterial->setFloat(kCurrentDistance, player->position().y);
}
