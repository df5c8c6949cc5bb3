#pragma once
// A readout that pops when its value changes (the power as parts plug in): its object swells
// and springs back to its size. It watches the readout's text, whoever writes it, so the
// readout's own behaviour is untouched; a number counting up on screen towards the new value
// pops it once, not at every step. Unscaled time: it answers in a paused game too.

#include <string>

#include "game/ui/TextReadoutUI.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

class TextPopUI : public platform::Component {
 public:
  static constexpr float PEAK_SCALE = 1.12f;
  static constexpr float SECONDS = 0.3f;

  void setReadout(TextReadoutUI& readout);

  void awake() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  platform::Ref<TextReadoutUI> _readout;
  std::string _shown;
  platform::Vector3 _restScale = platform::Vector3::one();
};
