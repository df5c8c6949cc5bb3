#pragma once
// The camera that follows the player's rocket through the race and plays the confetti when a level
// is completed.

#include "framework/cameras/BaseCamera.h"
#include "framework/core/Event.h"
#include "game/flow/CameraType.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

class MainCamera : public Orvel::BaseCamera<CameraType> {
 public:
  /// The confetti effect, found on the camera's object or its children at creation; may be null.
  platform::ParticleSystem* confetti() const { return _confettiVFX.get(); }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  /// Adds (true) or removes (false) the three listeners.
  void listen(bool listening);
  /// Follows the new player rocket, the event's payload, at once.
  void onPlayerCreated(platform::Object* sender, Orvel::Event<platform::Transform*>& e);
  void onLevelCompete(platform::Object* sender, Orvel::Event<platform::Object*>& e);
  void onLevelLoad(platform::Object* sender, Orvel::Event<platform::Object*>& e);

  platform::Ref<platform::ParticleSystem> _confettiVFX;
};
