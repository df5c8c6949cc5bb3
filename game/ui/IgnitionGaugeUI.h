#pragma once
// The ignition on the game screen: a gauge that the player rocket's start sequence fills, shown
// from the race's first touch until the rocket may move.

#include "game/ui/RaceWidgetUI.h"
#include "platform/ui/Image.h"

class IgnitionGaugeUI : public RaceWidgetUI {
 public:
  /// A filled image.
  void setFill(platform::Image& fill) { _fill = fill; }

 protected:
  bool shows(const IRaceView& race) const override { return race.isIgniting(); }
  void refresh(const IRaceView& race) override;

 private:
  platform::Ref<platform::Image> _fill;
};
