#pragma once
// Feeds the scene's sky material with the level's target height ("_Distance") and the player
// rocket's height ("_CurrentDistance") every frame, so the sky changes with altitude. Following
// starts with each level load and stops when the level is completed.

#include <memory>

#include "framework/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

class DefaultRocket;
class Level;

class DynamicAtmosphere : public platform::Component {
 public:
  bool isAvailable() const { return _isAvailable; }
  platform::Material* skyboxMaterial() const { return _skyboxMaterial.get(); }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void listen(bool listening);
  void onPlayerCreated(platform::Object* sender, Orvel::Event<platform::Transform*>& eventData);
  void onLevelCompete(platform::Object* sender, Orvel::Event<platform::Object*>& eventData);
  void onLevelLoad(platform::Object* sender, Orvel::Event<platform::Object*>& eventData);

  std::shared_ptr<platform::Material> _skyboxMaterial;
  bool _isAvailable = false;
  platform::Ref<platform::Transform> _player;
  platform::Ref<DefaultRocket> _rocket;
  platform::Ref<Level> _level;
};
