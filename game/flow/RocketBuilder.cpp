/*
 * Replaces the current player rocket with a new one. The old rocket goes first, then pipe bag and
 * rocket are instantiated, joined and announced, so a failed build leaves no rocket behind.
 */
#include "game/flow/RocketBuilder.h"

#include "framework/core/ConfigurationError.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void RocketBuilder::initialize(const RocketEntityData& entityData, platform::Transform& spawnLocation,
                               const platform::Template& pipeBagTemplate) {
  destroy();
  // Looked up before anything is instantiated: an unknown name throws while the scene holds no
  // half-built objects.
  const platform::Template rocketTemplate =
      TemplateLibrary::find(_rocketTemplates, entityData.rocketTemplate, "RocketBuilder::initialize");
  platform::SceneObject& pipeBag = platform::instantiate(pipeBagTemplate, sceneObject().scene());
  platform::SceneObject& built = platform::instantiate(rocketTemplate, sceneObject().scene());
  built.transform().setPosition(spawnLocation.position());
  Rocket* rocket = built.getComponent<Rocket>();
  if (!rocket) {
    // Neither object has an owner yet, so both would stay in the scene after the throw.
    platform::Object::destroyImmediate(pipeBag);
    platform::Object::destroyImmediate(built);
    throw Orvel::ConfigurationError("[RocketBuilder::initialize] Template '" + entityData.rocketTemplate +
                                    "' has no Rocket!");
  }
  _rocket = rocket;
  rocket->initialize(pipeBag.transform());
  // Sent last, so listeners find rocket() already set and its pipe bag handed over.
  Orvel::OrvelExtensions::dispatchEvent(
      *this, Orvel::Event<Events::Payload::PLAYER_CREATED>(Events::PLAYER_CREATED, &built.transform()), false);
}

void RocketBuilder::destroy() {
  if (Rocket* rocket = _rocket.get()) platform::Object::destroyImmediate(rocket->sceneObject());
  _rocket.reset();
}
