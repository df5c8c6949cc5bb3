/*
 * Compares the lead effect's playing state with the last one seen and passes only changes on to
 * the effects below it.
 */
#include "game/content/EffectGroup.h"

#include "platform/render/ParticleSystem.h"

void EffectGroup::lateUpdate() {
  platform::ParticleSystem* lead = getComponent<platform::ParticleSystem>();
  if (lead == nullptr) return;
  const bool playing = lead->isPlaying();
  if (playing != _leadWasPlaying) {
    for (platform::ParticleSystem* member : getComponentsInChildren<platform::ParticleSystem>()) {
      if (member == lead) continue;
      if (playing) {
        member->play();
      } else {
        member->stop();
        // Stopping alone would let particles already emitted live on.
        member->clear();
      }
    }
  }
  _leadWasPlaying = playing;
}
