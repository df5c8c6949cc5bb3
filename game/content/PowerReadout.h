#pragma once
// Reports the pipe network's power in a scene without the race HUD: keeps the last value
// announced, writes it to the log and shows it on a text, "POWER: 5", when it has one.

#include <string>

#include "framework/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace platform {
class Object;
class Text;
}  // namespace platform

class PowerReadout : public platform::Component {
 public:
  /// The last power announced; 0 before the first announcement.
  float power() const { return _power; }
  int updates() const { return _updates; }
  /// The text that shows the power; it shows the current value at once.
  void setText(platform::Text* text);
  /// What the text says for `power`: whole numbers without decimals, others with one.
  static std::string label(float power);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void onPowerUpdated(platform::Object* sender, Orvel::Event<float>& event);
  void show();

  float _power = 0.0f;
  int _updates = 0;
  platform::Ref<platform::Text> _text;
};
