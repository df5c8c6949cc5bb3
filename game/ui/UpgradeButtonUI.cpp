/*
 * Writes the two numbers and switches the button between its enabled and greyed looks, using
 * colours recorded once in awake.
 */
#include "game/ui/UpgradeButtonUI.h"

#include "game/ui/NumberText.h"

platform::Color UpgradeButtonUI::greyedOut(platform::Color color) {
  // Pure red gives 0.3, which becomes all four channels, so darker colours also turn more
  // transparent.
  const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  return {grey, grey, grey, grey};
}

void UpgradeButtonUI::awake() {
  _button = getComponent<platform::Button>();
  // Assign the texts before awake and call interactableState only after it, or the recorded
  // colours are not the texts' own.
  if (_valueText) _valueTextColor = _valueText->color();
  _valueTextDisabledColor = greyedOut(_valueTextColor);
  if (_costText) _costTextColor = _costText->color();
  // The price uses a fixed half-transparent grey, whatever its enabled colour.
  _costTextDisabledColor = platform::Color{0.5f, 0.5f, 0.5f, 0.5f};
}

void UpgradeButtonUI::updateValueText(float value) {
  if (_valueText) _valueText->setText(NumberText::defaultText(value));
}

void UpgradeButtonUI::updateCostText(float value) {
  if (_costText) _costText->setText(NumberText::defaultText(value));
}

void UpgradeButtonUI::interactableState(bool state) {
  if (_button) _button->setInteractable(state);
  if (_valueText) _valueText->setColor(state ? _valueTextColor : _valueTextDisabledColor);
  if (_costText) _costText->setColor(state ? _costTextColor : _costTextDisabledColor);
}
