/*
 * Writes the value and the price into their labels, skipping a label that is not set.
 */
#include "game/ui/CoolerUpgradeButtonUI.h"

#include "game/ui/NumberText.h"

void CoolerUpgradeButtonUI::updateValueText(float value) {
  if (_valueText) _valueText->setText(NumberText::defaultText(value) + " kw");
}

void CoolerUpgradeButtonUI::updateCostText(float value) {
  if (_costText) _costText->setText("$ " + NumberText::defaultText(value));
}
