/*
 * Finds the race view when it holds none, then asks shows before calling refresh, so a derived
 * widget refreshes only while it is visible.
 */
#include "game/ui/RaceWidgetUI.h"

#include "platform/scene/Find.h"

void RaceWidgetUI::setCanvasGroup(platform::CanvasGroup& group) {
  _group = group;
  group.setBlocksRaycasts(false);
  group.setInteractable(false);
  group.setAlpha(0.0f);
}

void RaceWidgetUI::update() {
  if (!_race) _race.reset(platform::findObjectOfType<IRaceView>());
  const IRaceView* race = _race.get();
  _showing = race && shows(*race);
  if (_showing) refresh(*race);
  // Hiding by alpha leaves the object active, so update keeps running and can show it again.
  if (platform::CanvasGroup* group = _group.get()) group->setAlpha(_showing ? 1.0f : 0.0f);
}
