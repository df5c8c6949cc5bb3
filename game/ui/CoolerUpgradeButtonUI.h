#pragma once
// The cooler upgrade's button: the value followed by " kw" ("10 kw"), the price after "$ ".

#include "game/ui/UpgradeButtonUI.h"

class CoolerUpgradeButtonUI : public UpgradeButtonUI {
 public:
  void updateValueText(float value) override;
  void updateCostText(float value) override;
};
