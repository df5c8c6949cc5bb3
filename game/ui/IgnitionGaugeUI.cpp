/*
 * Copies the start sequence's progress into the gauge's fill, if one is set.
 */
#include "game/ui/IgnitionGaugeUI.h"

void IgnitionGaugeUI::refresh(const IRaceView& race) {
  if (platform::Image* fill = _fill.get()) fill->setFillAmount(race.ignitionProgress());
}
