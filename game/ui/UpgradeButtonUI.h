#pragma once
// One upgrade button of the upgrade panel: shows the value the next purchase concerns and its
// price, and greys itself out when the player cannot pay. Subclasses only change how the two
// numbers are written.

#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UpgradeButtonUI : public platform::Component {
 public:
  /// The two readouts; their colours when the button wakes are its enabled look.
  void setTexts(platform::Text& valueText, platform::Text& costText) {
    _valueText = valueText;
    _costText = costText;
  }

  virtual void updateValueText(float value);
  virtual void updateCostText(float value);
  /// Interactable or not, with the texts' enabled or greyed colours.
  virtual void interactableState(bool state);

  platform::Button* button() const { return _button.get(); }
  platform::Text* valueText() const { return _valueText.get(); }
  platform::Text* costText() const { return _costText.get(); }
  platform::Color valueTextDisabledColor() const { return _valueTextDisabledColor; }
  platform::Color costTextDisabledColor() const { return _costTextDisabledColor; }

  /// White times the grey level of `color` (0.3 red + 0.59 green + 0.11 blue), alpha included.
  static platform::Color greyedOut(platform::Color color);

 protected:
  void awake() override;

  platform::Ref<platform::Text> _valueText;
  platform::Ref<platform::Text> _costText;

 private:
  platform::Color _valueTextColor;
  platform::Color _valueTextDisabledColor;
  platform::Color _costTextColor;
  platform::Color _costTextDisabledColor;
  platform::Ref<platform::Button> _button;
};
