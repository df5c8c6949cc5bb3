#pragma once
// Builds the player rocket of a level at the spawn point, with the level's pipe bag on its board,
// and owns it until the next build, which destroys it at once with everything under it.

#include "game/flow/RocketEntityData.h"
#include "game/flow/TemplateLibrary.h"
#include "game/race/Rocket.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

class RocketBuilder : public platform::Component {
 public:
  void setTemplates(TemplateLibrary::Lookup rockets) { _rocketTemplates = std::move(rockets); }

  /// Announces "PLAYER_CREATED" with the new rocket's transform.
  void initialize(const RocketEntityData& entityData, platform::Transform& spawnLocation,
                  const platform::Template& pipeBagTemplate);
  Rocket* rocket() const { return _rocket.get(); }

 private:
  void destroy();

  TemplateLibrary::Lookup _rocketTemplates;
  platform::Ref<Rocket> _rocket;
};
