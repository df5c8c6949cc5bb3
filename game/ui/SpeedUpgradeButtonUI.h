#pragma once
// The speed upgrade's button: the value followed by " mph", the price after "$ ".

#include "game/ui/UpgradeButtonUI.h"

class SpeedUpgradeButtonUI : public UpgradeButtonUI {
 public:
  void updateValueText(float value) override;
  void updateCostText(float value) override;
};
