#pragma once
// Several particle effects that play as one: the effect on this object leads, and the moment it
// starts playing every effect below it in the hierarchy starts too (an explosion's fireball,
// debris and smoke; confetti in several colours). When the lead has stopped and its particles are
// gone (stopped and cleared, or played out), the others stop and are cleared as well, so the lead
// should be the longest-lived of the group.
//
// Whoever plays the effect keeps a handle on the lead alone and needs to know nothing more.

#include "platform/scene/Component.h"

class EffectGroup : public platform::Component {
 public:
  void lateUpdate() override;

 private:
  bool _leadWasPlaying = false;
};
