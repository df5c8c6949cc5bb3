/*
 * Pulses the hand with a scale tween that lives from enable to disable.
 */
#include "game/ui/UIPulsingTutorial.h"

#include "platform/tween/Tween.h"

void UIPulsingTutorial::onEnable() {
  platform::RectTransform* hand = _handImage.get();
  if (!hand) return;
  _handScale = hand->localScale();
  platform::Ref<platform::RectTransform> handRef(hand);
  const platform::Vector3 ownScale = _handScale;
  // With -1 loops the tween never ends by itself, so the kill in onDisable stops it. The kill
  // callback restores the scale, or the next onEnable would record a mid-pulse size as the hand's
  // own.
  _scaleTween = platform::Tween::scale(*hand, _speed, _duration)
                    .setLoops(-1, platform::LoopType::Yoyo)
                    .onKill([handRef, ownScale] {
                      if (platform::RectTransform* alive = handRef.get()) alive->setLocalScale(ownScale);
                    })
                    .setOwner(platform::Ref<platform::Object>(this));
}

void UIPulsingTutorial::onDisable() { _scaleTween.kill(); }
