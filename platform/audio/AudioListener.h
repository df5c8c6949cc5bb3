#pragma once
// Marks the transform that hears 3D sound: distances are measured from its position and sounds
// are panned by its right-hand side. Usually on the live camera's object. While several are
// enabled, the one enabled first hears; with none, 3D sound is heard as if at the listener.

#include "platform/scene/Component.h"

namespace platform {

class AudioListener : public Component {
 public:
  AudioListener() = default;
  ~AudioListener() override;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace platform
