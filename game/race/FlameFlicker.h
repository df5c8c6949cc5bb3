#pragma once
// Makes an engine flame flicker: every frame the particles it emits next are sized and sped (so
// the flame is wider and longer) by a wobble that changes `frequency` times a second, and sped
// more as the rocket's heat rises. It works on the effect's start values only and leaves the
// transform to whoever grows the flame (the ignition). The wobble follows the game's clock alone,
// so a replay shows the same flames. Looks only: nothing reads the values back.

#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

class Rocket;

class FlameFlicker : public platform::Component {
 public:
  /// Changes of the wobble per second.
  float frequency = 17.0f;
  /// Largest change of the flame's length and width, as a fraction.
  float amplitude = 0.18f;
  /// How much longer the flame is at full heat, as a fraction.
  float heatStretch = 0.6f;

  /// The rocket whose heat lengthens the flame; none keeps its length.
  void setRocket(Rocket* rocket);

  void awake() override;
  void update() override;

  /// The wobble at `seconds`, in -1..1: a new level every 1 / frequency s, eased between.
  static float wobble(float seconds, float frequency);

 private:
  platform::Ref<Rocket> _rocket;
  platform::Ref<platform::ParticleSystem> _flame;
  platform::FloatRange _baseSize;
  platform::FloatRange _baseSpeed;
};
