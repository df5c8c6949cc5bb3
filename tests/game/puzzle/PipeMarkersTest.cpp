// What the board shows a player of its network, through the game's frame loop and a scripted
// pointer on the first level: a pulsing ring on every open OUT point of a connected part, and on
// every connected part a glow and a collar where it plugs in; loose parts show none of them.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/PipeCatalog.h"
#include "game/flow/GameSceneFixture.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipeMarkers.h"
#include "game/puzzle/PipePanel.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace pipe_markers_test {

using platform::Vector2;
using platform::Vector3;

class PipeMarkersTest : public GameSceneFixture {
 protected:
  void startPuzzle() {
    startGame();
    AutoPlayer bot(engine, PipeCatalog::load());
    ASSERT_TRUE(bot.tapToStart());
    run(0.5);
    board = gameplay().pipePanel();
    ASSERT_NE(board, nullptr);
    for (const Pipe* pipe : board->pipes()) ASSERT_NE(pipe->getComponent<PipeMarkers>(), nullptr) << pipe->name();
  }

  /// PipeBag1: +1, the tall +2, +2, +1.
  Pipe& part(int index) const { return *board->pipes().at(static_cast<std::size_t>(index + 1)); }
  static PipeMarkers& markersOf(const Pipe& pipe) { return *pipe.getComponent<PipeMarkers>(); }
  static bool collarShown(const Pipe& pipe) {
    const platform::SceneObject* collar = markersOf(pipe).collar();
    return collar && collar->activeInHierarchy();
  }
  static bool ringShown(const Pipe& pipe) { return markersOf(pipe).ringShown(*pipe.OUTs().front()); }
  /// The emission of the part's first cell against its colour.
  static float glowShare(const Pipe& pipe) {
    const platform::MeshRenderer* cell = pipe.transform().find("Cell0")->sceneObject().getComponent<platform::MeshRenderer>();
    const std::shared_ptr<platform::Material> material = cell->sharedMaterial();
    if (!material->hasProperty("_EmissionColor")) return 0.0f;
    return material->getColor("_EmissionColor").g / material->getColor("_BaseColor").g;
  }

  Vector2 screenOf(Vector3 boardLocal) const {
    const Vector3 at = board->camera()->worldToScreenPoint(board->boardFrame()->transformPoint(boardLocal));
    return Vector2(at.x, at.y);
  }
  static Vector3 cell(int column, int row) {
    return PipePanel::originalPosition(Vector3(static_cast<float>(column), static_cast<float>(row), 0.0f));
  }
  void holdAndMove(Pipe& pipe, Vector3 to) {
    finger.press(screenOf(pipe.transform().localPosition()));
    step();
    step();
    finger.moveTo(screenOf(to));
    run(0.1);
  }
  void release() {
    finger.release();
    run(0.1);
  }

  platform::ScriptedInput finger{engine};
  PipePanel* board = nullptr;
};

TEST_F(PipeMarkersTest, RingsGlowAndCollarsShowWhereTheNetworkIsAndWhereItCanGrow) {
  ASSERT_NO_FATAL_FAILURE(startPuzzle());
  Pipe& root = *board->rootPipe();
  ASSERT_TRUE(ringShown(root)) << "the root's open OUT point offers the first part a place";
  platform::SceneObject& rootRing = *markersOf(root).ringOf(*root.OUTs().front());
  const float before = rootRing.transform().localScale().x;
  run(0.2);
  EXPECT_NE(rootRing.transform().localScale().x, before) << "the ring pulses";
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(collarShown(part(i))) << i;
    EXPECT_FLOAT_EQ(glowShare(part(i)), 0.0f) << i;
    EXPECT_FALSE(markersOf(part(i)).glowing()) << i;
  }

  Pipe& plus2 = part(2);
  holdAndMove(plus2, cell(2, 1));
  ASSERT_TRUE(plus2.isConnected());
  EXPECT_FALSE(ringShown(plus2)) << "a part under the finger offers nothing yet";
  release();
  EXPECT_FALSE(ringShown(root)) << "the root's OUT point is taken";
  EXPECT_TRUE(ringShown(plus2));
  EXPECT_TRUE(collarShown(plus2));
  EXPECT_NEAR(glowShare(plus2), PipeMarkers::CONNECTED_GLOW, 1e-4f);

  // Let go on a cell no open OUT point feeds, a part lies there loose, and looks it.
  Pipe& plus1 = part(0);
  holdAndMove(plus1, cell(4, 4));
  release();
  ASSERT_FALSE(plus1.isConnected());
  ASSERT_EQ(plus1.transform().localPosition(), cell(4, 4));
  EXPECT_FALSE(ringShown(plus1));
  EXPECT_FALSE(collarShown(plus1));
  EXPECT_FLOAT_EQ(glowShare(plus1), 0.0f);
  EXPECT_TRUE(ringShown(plus2)) << "the network's open end still offers its place";

  // Pulled back to the bag, the part is loose again and the root offers its place once more.
  holdAndMove(plus2, cell(2, 4));
  finger.moveTo(screenOf(plus2.initialLocalPosition()));
  run(0.1);
  release();
  ASSERT_FALSE(plus2.isConnected());
  EXPECT_TRUE(ringShown(root));
  EXPECT_FALSE(ringShown(plus2));
  EXPECT_FALSE(collarShown(plus2));
  EXPECT_FLOAT_EQ(glowShare(plus2), 0.0f);

  // In the race the board shows only its network: no ring asks for another part.
  holdAndMove(plus2, cell(2, 1));
  release();
  ASSERT_TRUE(plus2.isConnected());
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_TRUE(bot.click("DataPanel/RaceButton", 1.0));
  run(1.5);
  ASSERT_EQ(phase(), GamePhase::RacePhase);
  EXPECT_FALSE(ringShown(plus2));
  EXPECT_TRUE(collarShown(plus2));
}

// The chain down the middle column reaches the board's last row: its open end feeds no cell, so
// no ring promises a place there.
TEST_F(PipeMarkersTest, AnOpenEndOffTheBoardShowsNoRing) {
  ASSERT_NO_FATAL_FAILURE(startPuzzle());
  const std::pair<int, int> chain[] = {{0, 1}, {1, 2}, {2, 4}};  // +1, the tall +2 (rows 2 and 3), +2
  for (const auto& [index, row] : chain) {
    holdAndMove(part(index), cell(2, row));
    release();
    ASSERT_TRUE(part(index).isConnected()) << index;
  }
  EXPECT_FALSE(ringShown(part(2))) << "row 5 is off the board";
  EXPECT_TRUE(collarShown(part(2)));
  EXPECT_FALSE(ringShown(part(1))) << "its OUT point is taken";
}

}  // namespace pipe_markers_test
