/*
 * Sets up a standalone puzzle when the component starts: the bag is built under this object and
 * attached before the board is initialized and activated; without a board it logs an error and
 * stops.
 */
#include "game/content/PuzzleStarter.h"

#include "game/content/PipeTemplates.h"
#include "game/puzzle/PipePanel.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

void PuzzleStarter::setBoard(PipePanel* board) { _board = board; }

void PuzzleStarter::start() {
  PipePanel* board = _board.get();
  if (!board) {
    platform::Log::error("[PuzzleStarter::start] No board to start");
    return;
  }
  platform::SceneObject& bag = platform::instantiate(PipeTemplates::pipeBag(_bagName), &transform());
  board->addPipeBag(bag.transform());
  board->initialize();
  board->activate();
}
