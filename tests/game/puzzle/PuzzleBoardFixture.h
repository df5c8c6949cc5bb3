#pragma once
// The standalone puzzle scene on a running engine, and a finger that plays it: the board with a
// bag from assets/data/pipes/, the scene's own camera, and scripted touches through the frame
// loop. Positions are given in the board frame (one unit per cell) and turned into pixels
// through the camera, as a player's eye would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/PowerReadout.h"
#include "game/content/PuzzleScene.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

class PuzzleBoardFixture : public EngineFixture {
 protected:
  explicit PuzzleBoardFixture(const std::string& bag = "PipeBag1") {
    buildPuzzleScene(mainScene, bag);
    frames(3);
    board = platform::findObjectOfType<PipePanel>();
    readout = platform::findObjectOfType<PowerReadout>();
  }

  void frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) step(seconds);
  }

  /// The bag's parts in authored order (the root is pipes()[0]).
  Pipe& part(int index) const { return *board->pipes().at(static_cast<std::size_t>(index + 1)); }
  Pipe& rootPipe() const { return *board->rootPipe(); }
  platform::Camera& camera() const { return *board->camera(); }

  platform::Vector2 screenOfWorld(platform::Vector3 world) const {
    const platform::Vector3 screen = camera().worldToScreenPoint(world);
    return platform::Vector2(screen.x, screen.y);
  }
  platform::Vector2 screenAt(platform::Vector3 boardLocal) const {
    return screenOfWorld(board->boardFrame()->transformPoint(boardLocal));
  }
  /// The board-frame position of a cell's centre.
  static platform::Vector3 cell(int column, int row) {
    return PipePanel::originalPosition(platform::Vector3(static_cast<float>(column), static_cast<float>(row), 0.0f));
  }
  platform::Vector3 localOf(const Pipe& pipe) const { return pipe.transform().localPosition(); }

  /// Presses on the part's origin, moves the finger so the origin goes to `target` (board
  /// frame), and lifts it.
  void drag(Pipe& pipe, platform::Vector3 target) {
    holdAndMove(pipe, target);
    release();
  }
  /// Presses on the part's origin and moves it to `target`, keeping the finger down.
  void holdAndMove(Pipe& pipe, platform::Vector3 target) {
    finger.press(screenOfWorld(pipe.transform().position()));
    frames(2);
    finger.moveTo(screenAt(target));
    frames(3);
  }
  void release() {
    finger.release();
    frames(3);
  }
  /// Plugs a part into an open OUT point by dragging its IN point there.
  void plugInto(Pipe& pipe, const ConnectPoint& out) {
    drag(pipe, board->boardFrame()->inverseTransformPoint(out.transform().position()));
  }

  platform::ScriptedInput finger{engine};
  PipePanel* board = nullptr;
  PowerReadout* readout = nullptr;
};
