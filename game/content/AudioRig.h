#pragma once
// The game scene's sound and touch feedback: the mixer (its "Master" group exposing
// "MasterVolume"), the audio manager with its pool of sources, the sound-effect player with the
// authored list, and the haptic manager. The player and the haptic manager are persistent
// singletons and move out of the scene when they wake; the mixer, the audio manager and this
// component live with the scene.
//
// The component applies the player's stored sound and vibration choices at start, plays the race
// panel's overheat warning (the screens' IWarningSound seam), and gives the end of a level its
// sound and vibration.
//
//   AudioRig::build(scene);   // in the game scene, once

#include "framework/core/Event.h"
#include "game/flow/Events.h"
#include "game/ui/IWarningSound.h"
#include "platform/scene/Component.h"

namespace platform {
class Scene;
}

class AudioRig : public platform::Component, public IWarningSound {
 public:
  /// Adds the rig's objects to `scene`; the returned component sits on the audio manager's object.
  static AudioRig& build(platform::Scene& scene);

  /// The Warning sound, 2D; repeats may overlap.
  void playWarning() override;

 protected:
  void onEnable() override;
  void onDisable() override;
  /// After every creation step: the haptic manager exists and the audio manager listens.
  void start() override;

 private:
  void onLevelCompleted(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_COMPLETED>& event);
  void onLevelFailed(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_FAILED>& event);
};
