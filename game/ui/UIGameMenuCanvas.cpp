/*
 * Turns level and game-state events into what the game screen shows. Between enable and disable
 * four listeners are registered: a loaded level refreshes the number and clears the result views,
 * a completed or failed one puts up its picture with the matching button, and a phase change picks
 * the tutorial overlay. The result views and the overlays are switched separately, so neither
 * group touches the other. Button presses go the other way, through the level navigator found in
 * the scene at that moment.
 */
#include "game/ui/UIGameMenuCanvas.h"

#include <string>

#include "framework/core/OrvelExtensions.h"
#include "framework/localization/Localization.h"
#include "game/flow/GameStateSO.h"
#include "game/ui/ILevelNavigator.h"
#include "game/ui/ILevelNumber.h"
#include "game/ui/UIPlugPartsTutorial.h"
#include "game/ui/UITapToHoldTutorial.h"
#include "game/ui/UITapToStartTutorial.h"
#include "platform/log/Log.h"
#include "platform/scene/Find.h"

using Orvel::EventHandler;
using Orvel::OrvelExtensions;

namespace {

// Switches the widget's whole scene object, not just the component. A null widget is skipped, so a
// screen built without some of its views still works.
void setObjectActive(const platform::Component* widget, bool active) {
  if (widget) widget->sceneObject().setActive(active);
}

}  // namespace

// Call this before start: initialize switches the tutorial overlays through these references and
// silently skips those that are still empty.
void UIGameMenuCanvas::setWidgets(const Widgets& widgets) {
  _levelText = widgets.levelText;
  _levelFailure = widgets.levelFailure;
  _levelSuccess = widgets.levelSuccess;
  _retryBtn = widgets.retryButton;
  _nextBtn = widgets.nextButton;
  _tapToStartTutorial = widgets.tapToStartTutorial;
  _tapToHoldTutorial = widgets.tapToHoldTutorial;
  _plugPartsTutorial = widgets.plugPartsTutorial;
}

void UIGameMenuCanvas::onEnable() {
  // Each listener added here needs its twin in onDisable, with the same event, target and method.
  // A new one added on one side only would be left registered after the screen goes off.
  OrvelExtensions::addListener(
      *this, Events::LEVEL_LOADED, EventHandler<Events::Payload::LEVEL_LOADED>::bind(this, &UIGameMenuCanvas::onLevelLoaded));
  OrvelExtensions::addListener(
      *this, Events::LEVEL_COMPLETED,
      EventHandler<Events::Payload::LEVEL_COMPLETED>::bind(this, &UIGameMenuCanvas::onLevelCompleted));
  OrvelExtensions::addListener(
      *this, Events::LEVEL_FAILED, EventHandler<Events::Payload::LEVEL_FAILED>::bind(this, &UIGameMenuCanvas::onLevelFailed));
  OrvelExtensions::addListener(
      *this, Events::GAME_STATE_CHANGED,
      EventHandler<Events::Payload::GAME_STATE_CHANGED>::bind(this, &UIGameMenuCanvas::onGameStateChange));
}

void UIGameMenuCanvas::onDisable() {
  // The handlers are bound afresh rather than kept from onEnable, so the removal relies on a
  // handler being recognised by its target and method.
  OrvelExtensions::removeListener(
      *this, Events::LEVEL_LOADED, EventHandler<Events::Payload::LEVEL_LOADED>::bind(this, &UIGameMenuCanvas::onLevelLoaded));
  OrvelExtensions::removeListener(
      *this, Events::LEVEL_COMPLETED,
      EventHandler<Events::Payload::LEVEL_COMPLETED>::bind(this, &UIGameMenuCanvas::onLevelCompleted));
  OrvelExtensions::removeListener(
      *this, Events::LEVEL_FAILED, EventHandler<Events::Payload::LEVEL_FAILED>::bind(this, &UIGameMenuCanvas::onLevelFailed));
  OrvelExtensions::removeListener(
      *this, Events::GAME_STATE_CHANGED,
      EventHandler<Events::Payload::GAME_STATE_CHANGED>::bind(this, &UIGameMenuCanvas::onGameStateChange));
}

void UIGameMenuCanvas::start() {
  UIBaseMenuCanvas::start();
  initialize();
}

// Puts up the tap-to-start overlay without waiting for a state event, the same choice that
// InitialPhase makes later.
void UIGameMenuCanvas::initialize() { showTutorials(true, false, false); }

// Sets all three overlays on every call, so the previous phase's overlay goes off without anyone
// tracking which one it was. The callers here pass exactly one true flag. Mind the argument order:
// plugParts comes before tapToHold.
void UIGameMenuCanvas::showTutorials(bool tapToStart, bool plugParts, bool tapToHold) {
  setObjectActive(_tapToStartTutorial.get(), tapToStart);
  setObjectActive(_plugPartsTutorial.get(), plugParts);
  setObjectActive(_tapToHoldTutorial.get(), tapToHold);
}

void UIGameMenuCanvas::refresh() {
  // The level is looked up by interface on each refresh and not cached, so the text follows
  // whichever object provides it now.
  if (const ILevelNumber* levels = platform::findObjectOfType<ILevelNumber>()) {
    // The number is appended after the translated word and a space, so level 7 reads "Level 7"
    // where the word is translated as "Level".
    if (_levelText) _levelText->setText(Orvel::Localization::localized("Level") + " " + std::to_string(levels->level()));
  } else {
    platform::Log::error("[UIGameMenuCanvas::refresh] No LevelManager to read the level from");
  }
  // Runs even when no level number was found, so the last level's result never stays over a newly
  // loaded one.
  hideImages();
}

void UIGameMenuCanvas::hideImages() {
  setObjectActive(_levelFailure.get(), false);
  setObjectActive(_levelSuccess.get(), false);
  setObjectActive(_retryBtn.get(), false);
  setObjectActive(_nextBtn.get(), false);
}

// Sets all four result views rather than only the two it needs, so it gives the right picture even
// if the success views were still up. showSuccess is its mirror image.
void UIGameMenuCanvas::showFailure() {
  setObjectActive(_levelFailure.get(), true);
  setObjectActive(_levelSuccess.get(), false);
  setObjectActive(_retryBtn.get(), true);
  setObjectActive(_nextBtn.get(), false);
}

void UIGameMenuCanvas::showSuccess() {
  setObjectActive(_levelFailure.get(), false);
  setObjectActive(_levelSuccess.get(), true);
  setObjectActive(_retryBtn.get(), false);
  setObjectActive(_nextBtn.get(), true);
}

void UIGameMenuCanvas::onNextAction() {
  // Only asks for the next level. The result views stay as they are until LEVEL_LOADED arrives and
  // refresh hides them; retry works the same way.
  if (ILevelNavigator* game = platform::findObjectOfType<ILevelNavigator>()) {
    game->nextLevel();
  } else {
    platform::Log::error("[UIGameMenuCanvas::onNextAction] No GameManager to load the next level");
  }
}

void UIGameMenuCanvas::onRetryAction() {
  if (ILevelNavigator* game = platform::findObjectOfType<ILevelNavigator>()) {
    game->retryLevel();
  } else {
    platform::Log::error("[UIGameMenuCanvas::onRetryAction] No GameManager to load the level again");
  }
}

void UIGameMenuCanvas::onLevelLoaded(platform::Object*, Orvel::Event<Events::Payload::LEVEL_LOADED>&) { refresh(); }

void UIGameMenuCanvas::onLevelCompleted(platform::Object*, Orvel::Event<Events::Payload::LEVEL_COMPLETED>&) {
  showSuccess();
}

void UIGameMenuCanvas::onLevelFailed(platform::Object*, Orvel::Event<Events::Payload::LEVEL_FAILED>&) { showFailure(); }

void UIGameMenuCanvas::onGameStateChange(platform::Object*, Orvel::Event<Events::Payload::GAME_STATE_CHANGED>& event) {
  // An event without data names no phase, so the overlays stay as they are.
  if (!event.data) return;
  switch (event.data->gamePhase) {
    case GamePhase::InitialPhase:
      showTutorials(true, false, false);
      break;
    case GamePhase::PuzzlePhase:
      showTutorials(false, true, false);
      break;
    case GamePhase::RacePhase:
      showTutorials(false, false, true);
      break;
    // The end phase leaves the race overlay's active state alone; the result views come from the
    // completed and failed events instead.
    case GamePhase::EndPhase:
      break;
  }
}
