/*
 * Compares the pipe's connected state with the last update's and, on a change to connected, tweens
 * the tube's scale back to rest.
 */
#include "game/content/PlugPop.h"

#include "game/puzzle/Pipe.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

void PlugPop::setTargets(Pipe& pipe, platform::Transform& tube) {
  _pipe = &pipe;
  _tube = &tube;
  _restScale = tube.localScale();
  // A part already connected at this point doesn't pop on the first update.
  _wasConnected = pipe.isConnected();
}

void PlugPop::update() {
  const Pipe* pipe = _pipe.get();
  platform::Transform* tube = _tube.get();
  if (pipe == nullptr || tube == nullptr) return;
  const bool connected = pipe->isConnected();
  if (connected && !_wasConnected) {
    platform::Tween::kill(*tube);
    // Not read from the tube, which may be mid-pop and still swollen.
    const platform::Vector3 rest = _restScale;
    platform::Tween::fromTo([tube] { return tube->localScale(); }, [tube](platform::Vector3 s) { tube->setLocalScale(s); },
                            rest * PEAK_SCALE, rest, SECONDS)
        .setEase(platform::Ease::OutBack)
        .setTarget(*tube);
  }
  _wasConnected = connected;
}
