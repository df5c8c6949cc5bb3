/*
 * Counts frames of a three-finger hold and toggles a panel object when the count runs out. The
 * panel's buttons edit the shared record `data`; updateData then writes that record to the widgets
 * and saves, so most edits go through it. Wiping the save or hiding the panel ends in a scene
 * reload instead.
 */
#include "game/ui/ControlPanelController.h"

#include <algorithm>
#include <limits>

#include "framework/persistence/BaseDatabase.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/text/NumberFormat.h"

void ControlPanelController::start() {
  reset3FingerCounter();
  updateData();
  sceneObject().setActive(true);
  if (panel) panel->setActive(false);
}

void ControlPanelController::update() {
  // The counter starts at `check3FingerDuration` and loses one per held frame: at 60, the 60th
  // frame in a row toggles the panel. One frame without the gesture starts the count again. The
  // duration must be at least 1, since a reset to 0 would toggle on every frame.
  if (!gestureEnabled) return;
  if (check3Finger()) {
    --_check3FingerCounter;
  } else {
    reset3FingerCounter();
  }
  if (_check3FingerCounter <= 0) toggleShow();
}

bool ControlPanelController::check3Finger() {
  // A finger lifted this frame is still listed, as ended: it is no longer down.
  const float middle = static_cast<float>(platform::Screen::height()) / 2.0f;
  int down = 0;
  for (int i = 0; i < platform::Input::touchCount(); ++i) {
    const platform::Touch touch = platform::Input::getTouch(i);
    if (touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled) continue;
    // One finger in the lower half or exactly on the middle line rejects the whole gesture,
    // whatever the others do.
    if (touch.position.y <= middle) return false;
    ++down;
  }
  return down == 3;
}

void ControlPanelController::toggleShow() {
  // Refilled before anything else, so a hold that goes on needs another full duration to toggle
  // again.
  reset3FingerCounter();
  if (panel) panel->setActive(!panel->activeSelf());
  updateData();
}

void ControlPanelController::updateData() {
  if (!data) {
    platform::Log::warning("[ControlPanelController::updateData] No data object is set.");
    // Without a record nothing is saved either.
    return;
  }
  if (levelText) levelText->setText("Level: " + platform::NumberFormat::format(data->level));
  // Set without notifying, so that showing the record is not taken for a press of the toggle.
  if (skipAdstoggle) skipAdstoggle->setIsOnWithoutNotify(data->disableAds);
  if (Orvel::BaseDatabase* database = Orvel::BaseDatabase::instance()) database->saveGame();
}

void ControlPanelController::hidePanel() {
  if (panel) panel->setActive(false);
  reloadScene();
}

void ControlPanelController::increaseLevel(int level) {
  // Levels count from 1 and stop at the largest int: a large step stops there instead of
  // saving 0 or less, or wrapping round.
  if (data) {
    // Added in 64 bits because the sum may not fit an int: level 3 with a step of -5 gives -2,
    // stored as 1.
    const long long stepped = static_cast<long long>(data->level) + level;
    data->level = static_cast<int>(std::clamp<long long>(stepped, 1, std::numeric_limits<int>::max()));
  }
  updateData();
}

void ControlPanelController::increaseGold(int) { updateData(); }

void ControlPanelController::setSkipAds(bool skipAds) {
  if (data) data->disableAds = skipAds;
}

void ControlPanelController::resetSave() {
  if (Orvel::BaseDatabase* database = Orvel::BaseDatabase::instance()) {
    // The reset comes before the save, so the cleared state is what gets written.
    database->reset();
    database->saveGame();
  }
  reloadScene();
}

void ControlPanelController::reloadScene() {
  platform::SceneLoading* loading = platform::Engine::current().module<platform::SceneLoading>();
  // A null `loading` also leaves `active` null, so the one check below covers both.
  platform::Scene* active = loading ? loading->activeScene() : nullptr;
  if (!active) {
    platform::Log::error("[ControlPanelController::reloadScene] There is no loaded scene to reload.");
    return;
  }
  loading->loadSceneAsync(active->name());
}
