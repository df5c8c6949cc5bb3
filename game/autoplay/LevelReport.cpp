/*
 * Turns the game's race and level announcements into one result per race. The race start opens a
 * fresh record, the frame update notes the moment the flight ends, and the level's completion or
 * failure closes the record, stores it and passes it to the callback. A set start time marks a
 * record as open, so an ending announced without a race is ignored.
 */
#include "game/autoplay/LevelReport.h"

#include "framework/core/EventHandler.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/puzzle/PipePanel.h"
#include "game/race/Rocket.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

using Orvel::EventHandler;
using Orvel::OrvelExtensions;

void LevelReport::onEnable() { listen(true); }

void LevelReport::onDisable() { listen(false); }

void LevelReport::listen(bool on) {
  const auto race = EventHandler<Events::Payload::RACE_STARTED>::bind(this, &LevelReport::onRaceStart);
  const auto completed = EventHandler<Events::Payload::LEVEL_COMPLETED>::bind(this, &LevelReport::onCompleted);
  const auto failed = EventHandler<Events::Payload::LEVEL_FAILED>::bind(this, &LevelReport::onFailed);
  if (on) {
    OrvelExtensions::addListener(*this, Events::RACE_STARTED, race);
    OrvelExtensions::addListener(*this, Events::LEVEL_COMPLETED, completed);
    OrvelExtensions::addListener(*this, Events::LEVEL_FAILED, failed);
  } else {
    OrvelExtensions::removeListener(*this, Events::RACE_STARTED, race);
    OrvelExtensions::removeListener(*this, Events::LEVEL_COMPLETED, completed);
    OrvelExtensions::removeListener(*this, Events::LEVEL_FAILED, failed);
  }
}

void LevelReport::onRaceStart(platform::Object*, Orvel::Event<Events::Payload::RACE_STARTED>&) {
  // Starting from an empty result keeps the last race's values out of fields that stay unfilled
  // when a manager or the board is absent.
  current_ = AutoPlayer::Result{};
  if (LevelManager* levels = LevelManager::instance()) current_.level = levels->level();
  GameplayManager* gameplay = GameplayManager::instance();
  if (PipePanel* board = gameplay ? gameplay->pipePanel() : nullptr) current_.power = board->power();
  // The frame's own time, also when the touch lands in a physics step: the bot reads the clock
  // between frames and measures the same seconds.
  raceStart_ = platform::Engine::current().time().time;
  // Nothing else clears the end time. Left set, it would stop the update from noting this race's
  // end, and the duration would run to the previous one.
  raceEnd_.reset();
}

// The race ends in the frame the rocket reaches the target height or explodes; the level's
// announcement comes later (after the camera move, or a second after the explosion).
void LevelReport::update() {
  if (!raceStart_ || raceEnd_) return;
  GameplayManager* gameplay = GameplayManager::instance();
  Rocket* rocket = gameplay ? gameplay->rocket() : nullptr;
  Level* level = gameplay ? gameplay->level() : nullptr;
  if (!rocket || !level) return;
  if (rocket->hasExploded() || rocket->transform().position().y >= level->targetDistance()) {
    raceEnd_ = platform::Time::timeAsDouble();
  }
}

void LevelReport::onCompleted(platform::Object*, Orvel::Event<Events::Payload::LEVEL_COMPLETED>&) { finish(true); }

void LevelReport::onFailed(platform::Object*, Orvel::Event<Events::Payload::LEVEL_FAILED>&) { finish(false); }

void LevelReport::finish(bool won) {
  if (!raceStart_) return;  // no race was run: nothing to report
  current_.won = won;
  GameplayManager* gameplay = GameplayManager::instance();
  // Only a loss needs the gameplay manager to tell its cause; without a manager the ending stays
  // None.
  current_.ending = won ? IRaceView::Ending::Won : gameplay ? gameplay->ending() : IRaceView::Ending::None;
  // Falls back to the present time if no update caught the end. With a start at 12.0, an end noted
  // at 40.5 and the announcement at 41.5, the race lasts 28.5 seconds, not 29.5.
  const double end = raceEnd_.value_or(platform::Time::timeAsDouble());
  current_.raceSeconds = static_cast<float>(end - *raceStart_);
  if (InventoryManager* inventory = InventoryManager::instance()) current_.money = inventory->money();
  // Closes the record, so a second ending announced before the next race adds no duplicate.
  raceStart_.reset();
  // Stored before the callback runs, so a callback that reads the results already finds this level
  // there.
  results_.push_back(current_);
  if (onLevel_) onLevel_(current_);
}
