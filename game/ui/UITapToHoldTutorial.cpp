/*
 * Looks for the race until one is found, then dismisses the overlay on lift-off instead of a tap.
 */
#include "game/ui/UITapToHoldTutorial.h"

#include "platform/scene/Find.h"

void UITapToHoldTutorial::onEnable() {
  UIPulsingTutorial::onEnable();
  if (isTouched()) reset();
}

void UITapToHoldTutorial::update() {
  if (!_race) _race.reset(platform::findObjectOfType<IRaceView>());
  if (const IRaceView* race = _race.get(); race && race->hasLiftedOff()) dismiss();
}
