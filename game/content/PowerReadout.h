#pragma once
// Reports the pipe network's power in a scene without the race HUD: keeps the last value
// announced and writes it to the log.

#include "framework/core/Event.h"
#include "platform/scene/Component.h"

namespace platform {
class Object;
}

class PowerReadout : public platform::Component {
 public:
  /// The last power announced; 0 before the first announcement.
  float power() const { return _power; }
  int updates() const { return _updates; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void onPowerUpdated(platform::Object* sender, Orvel::Event<float>& event);

  float _power = 0.0f;
  int _updates = 0;
};
