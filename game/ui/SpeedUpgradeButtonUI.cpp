/*
 * Adds the unit and the currency sign to the base button's number format; greying out stays
 * inherited.
 */
#include "game/ui/SpeedUpgradeButtonUI.h"

#include "game/ui/NumberText.h"

void SpeedUpgradeButtonUI::updateValueText(float value) {
  if (_valueText) _valueText->setText(NumberText::defaultText(value) + " mph");
}

void SpeedUpgradeButtonUI::updateCostText(float value) {
  if (_costText) _costText->setText("$ " + NumberText::defaultText(value));
}
