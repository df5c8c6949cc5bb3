#pragma once
// A readout that pops when its number changes (the power as parts plug in): its object swells
// and springs back to its size. It watches the text it is given, whoever writes it, so the
// readout's own behaviour is untouched. Unscaled time: it answers in a paused game too.

#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {
class Text;
}

class TextPopUI : public platform::Component {
 public:
  static constexpr float PEAK_SCALE = 1.12f;
  static constexpr float SECONDS = 0.3f;

  void setText(platform::Text& text);

  void awake() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  platform::Ref<platform::Text> _text;
  std::string _shown;
  platform::Vector3 _restScale = platform::Vector3::one();
};
