/*
 * Checks the pipe board in two ways: its static geometry functions on plain vectors, then the
 * whole board in a running scene, where a scripted finger drags parts out of the bag. The scene
 * tests read the occupancy table, the parts' links and places, the power with its readout, and the
 * log where two outcomes look alike. Power starts at 1 and changes through plugged parts, not
 * through parts that merely lie on the board. Expected numbers depend on the order, shapes and
 * values of the parts in the named bag.
 */
#include "game/puzzle/PipePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "game/puzzle/PuzzleBoardFixture.h"

namespace pipe_panel_test {

using platform::Vector2;
using platform::Vector3;

// Board geometry ----------------------------------------------------------------------------------

struct SnapCase {
  // Position in the board's frame, where column = 2 - x and row = -y: x = -2, y = -4 is column 4,
  // row 4.
  Vector3 local;
  Vector3 snapped;  // (column, row, z)
};

class SnapOnBoard : public ::testing::TestWithParam<SnapCase> {};

// Mapping comes first, then rounding: (0.4, -1.6) maps to (1.6, 1.6) and snaps to (2, 2). Exact
// halves go to the even cell, so x = 1.5 maps to 0.5 and lands on column 0, where rounding halves
// up would give column 1. z passes through unrounded.
TEST_P(SnapOnBoard, RoundsToWholeCellsWithHalvesToEven) {
  const SnapCase& c = GetParam();
  EXPECT_EQ(PipePanel::snappedPositionOnBoard(PipePanel::mappedPosition(c.local)), c.snapped);
}

INSTANTIATE_TEST_SUITE_P(Cells, SnapOnBoard,
                         ::testing::Values(SnapCase{Vector3(0.4f, -1.6f, 0), Vector3(2, 2, 0)},
                                           SnapCase{Vector3(2, 0, 0.5f), Vector3(0, 0, 0.5f)},
                                           SnapCase{Vector3(-2, -4, 0), Vector3(4, 4, 0)},
                                           SnapCase{Vector3(-0.5f, -2.5f, 0), Vector3(2, 2, 0)},  // 2.5 -> 2
                                           SnapCase{Vector3(-1.5f, -3.5f, 0), Vector3(4, 4, 0)},  // 3.5 -> 4
                                           SnapCase{Vector3(1.5f, -0.5f, 0), Vector3(0, 0, 0)}));

TEST(PipePanelGeometry, OriginalPositionInvertsTheMapping) {
  // x = 2 - column and y = -row, so column 2, row 2 returns to (0, -2), with z untouched.
  EXPECT_EQ(PipePanel::originalPosition(Vector3(2, 2, 0.25f)), Vector3(0, -2, 0.25f));
  EXPECT_EQ(PipePanel::originalPosition(PipePanel::mappedPosition(Vector3(1, -3, 0))), Vector3(1, -3, 0));
}

struct OutsideCase {
  const char* name;
  Vector3 mapped;
  // Covered cells as (column, row) offsets from the origin cell; a positive second number goes
  // down the board.
  std::vector<Vector2> area;
  bool outside;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class OutsideOfBoard : public ::testing::TestWithParam<OutsideCase> {};

// The origin alone doesn't decide: from (4, 1) the offset (1, 0) reaches column 5, so the part is
// outside although its origin is on the board. With no offsets there is no cell to fail, hence
// false even for (-7, 9).
TEST_P(OutsideOfBoard, AsSoonAsOneCoveredCellIsOff) {
  EXPECT_EQ(PipePanel::isOutsideOfBoard(GetParam().mapped, GetParam().area), GetParam().outside);
}

// The lambda turns the case names into test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Areas, OutsideOfBoard,
    ::testing::Values(OutsideCase{"OneCellOnTheBoard", Vector3(4, 4, 0), {Vector2(0, 0)}, false},
                      OutsideCase{"ReachesColumnFive", Vector3(4, 1, 0), {Vector2(0, 0), Vector2(1, 0)}, true},
                      OutsideCase{"ReachesRowMinusOne", Vector3(2, 0, 0), {Vector2(0, 0), Vector2(0, -1)}, true},
                      OutsideCase{"ReachesRowFive", Vector3(2, 4, 0), {Vector2(0, 0), Vector2(0, 1)}, true},
                      OutsideCase{"ReachesColumnMinusOne", Vector3(0, 2, 0), {Vector2(-1, 0), Vector2(0, 0)}, true},
                      OutsideCase{"InTheBag", Vector3(2, 6, 0), {Vector2(0, 0)}, true},
                      OutsideCase{"EmptyAreaNeverIs", Vector3(-7, 9, 0), {}, false}),
    [](const ::testing::TestParamInfo<OutsideCase>& each) { return std::string(each.param.name); });

// Through the frame loop, with a finger --------------------------------------------------------------

class PipePanelTest : public PuzzleBoardFixture {
 protected:
  // The default bag keeps the class default-constructible, which TEST_F needs, while a derived
  // fixture can name another bag.
  explicit PipePanelTest(const std::string& bag = "PipeBag1") : PuzzleBoardFixture(bag) {}

  // True means free. The table is indexed by row first, the reverse of the argument order here.
  bool freeCell(int column, int row) const {
    return board->table5x5()[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
  ConnectPoint& rootOUT() const { return *rootPipe().OUTs()[0]; }
  static ConnectPoint& firstOUT(const Pipe& pipe) { return *pipe.OUTs()[0]; }
  // Compared exactly: a part sent home gets its stored start position back, not one close to it.
  bool atHome(const Pipe& pipe) const { return localOf(pipe) == pipe.initialLocalPosition(); }
};

TEST_F(PipePanelTest, StartsWithTheBagOffTheBoardAndOnlyTheRootsCellTaken) {
  EXPECT_TRUE(board->isActive());
  EXPECT_FLOAT_EQ(board->power(), 1.0f);
  EXPECT_FLOAT_EQ(readout->power(), 1.0f);
  // The root counts as a pipe too: four bag parts and the root make five.
  ASSERT_EQ(board->pipes().size(), 5u);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) EXPECT_EQ(freeCell(column, row), !(row == 0 && column == 2));
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(part(i).transform().parent(), board->boardFrame());
    EXPECT_TRUE(atHome(part(i)));
    // The last row is centred on y = -4, so its lower edge is at -4.5 and the bag lies below that.
    EXPECT_LT(localOf(part(i)).y, -4.5f);
  }
}

TEST_F(PipePanelTest, DraggingAPartOntoTheRootsOUTPlugsItInAndAnnouncesThePower) {
  platform::LogCapture log;
  plugInto(part(0), rootOUT());

  EXPECT_TRUE(part(0).isConnected());
  EXPECT_EQ(part(0).targetOUT(), &rootOUT());
  EXPECT_EQ(localOf(part(0)), cell(2, 1));
  EXPECT_EQ(part(0).transform().localScale(), Vector3::one());
  EXPECT_FALSE(board->isHolding());
  // A Plus part multiplies what reaches it by its value plus one: 1 * (1 + 1) = 2.
  EXPECT_FLOAT_EQ(board->power(), 2.0f);
  EXPECT_FLOAT_EQ(readout->power(), 2.0f);
  EXPECT_TRUE(log.contains("'Pipe_1' connected to 'RootPipe' OUT PROP: 'OUT0'"));
  EXPECT_FALSE(freeCell(2, 1));
  EXPECT_TRUE(firstOUT(part(0)).smokeVFX()->isEmitting());
}

TEST_F(PipePanelTest, ASmallNetworkMultipliesAlongTheChain) {
  plugInto(part(0), rootOUT());          // Plus 1 at (2, 1)
  plugInto(part(1), firstOUT(part(0)));  // Plus 2, two cells (2, 2) and (2, 3)
  plugInto(part(2), firstOUT(part(1)));  // Plus 2 at (2, 4)
  EXPECT_TRUE(part(2).isConnected());
  // The factors follow the chain from the root: Plus 1 gives 2, and the two Plus 2 parts give 3
  // each.
  EXPECT_FLOAT_EQ(board->power(), 2.0f * 3.0f * 3.0f);
  EXPECT_FLOAT_EQ(readout->power(), 18.0f);
  for (int row = 0; row < 5; ++row) EXPECT_FALSE(freeCell(2, row)) << row;
  // Its OUT point sends the next part off the board: nothing more plugs in there.
  plugInto(part(3), firstOUT(part(2)));
  EXPECT_FALSE(part(3).isConnected());
  EXPECT_TRUE(atHome(part(3)));
  EXPECT_FLOAT_EQ(board->power(), 18.0f);
}

TEST_F(PipePanelTest, PullingAPartLooseSendsItsDownstreamPartsHome) {
  plugInto(part(0), rootOUT());
  plugInto(part(1), firstOUT(part(0)));
  plugInto(part(2), firstOUT(part(1)));
  ASSERT_FLOAT_EQ(board->power(), 18.0f);

  platform::LogCapture log;
  // Leaves the finger down, so the table can be checked in the middle of the drag, before
  // release() drops the part.
  holdAndMove(part(0), cell(0, 1));
  // Still held: the cells of the parts sent home are free at once, and so are its own.
  for (int row = 1; row < 5; ++row) EXPECT_TRUE(freeCell(2, row)) << row;
  release();

  EXPECT_FALSE(part(0).isConnected());
  // The pulled part stays where it is dropped because that cell is free; the parts behind it go
  // back to the bag.
  EXPECT_EQ(localOf(part(0)), cell(0, 1));
  EXPECT_FALSE(part(1).isConnected());
  EXPECT_FALSE(part(2).isConnected());
  EXPECT_TRUE(atHome(part(1)));
  EXPECT_TRUE(atHome(part(2)));
  EXPECT_FLOAT_EQ(board->power(), 1.0f);
  EXPECT_FLOAT_EQ(readout->power(), 1.0f);
  EXPECT_TRUE(log.contains("'Pipe_1' disconnected from 'RootPipe' OUT PROP: 'OUT0'"));
  // The root's OUT is an open end again, so the smoke comes out there.
  EXPECT_TRUE(rootOUT().smokeVFX()->isEmitting());
  EXPECT_FALSE(freeCell(0, 1));
}

TEST_F(PipePanelTest, PullingAFreshlyPluggedPartFarEnoughUnplugsIt) {
  holdAndMove(part(0), cell(2, 1));
  ASSERT_TRUE(board->isConnected());
  const Vector2 plugged = screenAt(cell(2, 1));
  // The threshold is a fraction of the screen height, while the finger moves in pixels.
  const float threshold = PipePanel::BREAK_CONNECTION_THRESHOLD * static_cast<float>(platform::Screen::height());

  finger.moveTo(plugged + Vector2(0.0f, -0.6f * threshold));  // a short pull: stays
  frames(3);
  EXPECT_TRUE(board->isConnected());
  EXPECT_EQ(localOf(part(0)), cell(2, 1));

  // Two columns and two rows away from the plug, well past the threshold, so the part comes loose
  // and follows the finger.
  finger.moveTo(screenAt(cell(4, 3)));
  frames(8);  // the pick tween grows it back over 0.1 s
  EXPECT_FALSE(board->isConnected());
  EXPECT_TRUE(board->isHolding());
  EXPECT_FALSE(part(0).isConnected());
  EXPECT_FLOAT_EQ(board->power(), 1.0f);
  // A held part is drawn at 1.15 times its size; the tolerance allows for the tween's arithmetic.
  EXPECT_NEAR(part(0).transform().localScale().x, 1.15f, 1e-4f);
  release();
  EXPECT_EQ(localOf(part(0)), cell(4, 3));
}

TEST_F(PipePanelTest, AShortPullThenLiftingLeavesThePartPlugged) {
  holdAndMove(part(0), cell(2, 1));
  const float threshold = PipePanel::BREAK_CONNECTION_THRESHOLD * static_cast<float>(platform::Screen::height());
  // Nine tenths of the break distance, sideways this time. The part must not follow the finger,
  // and lifting must keep the plug instead of dropping the part.
  finger.moveTo(screenAt(cell(2, 1)) + Vector2(0.9f * threshold, 0.0f));
  frames(3);
  release();
  EXPECT_TRUE(part(0).isConnected());
  EXPECT_FALSE(part(0).isPicked());
  EXPECT_FALSE(board->isHolding());
  EXPECT_EQ(localOf(part(0)), cell(2, 1));
  EXPECT_FLOAT_EQ(board->power(), 2.0f);
}

// Dropping -----------------------------------------------------------------------------------------

struct DropCase {
  const char* name;
  int part;
  Vector3 target;     // where the finger takes the part's origin
  bool occupyFirst;   // a one-cell part is first dropped on the target cell
  bool lands;         // else it goes home
  // Read only when `lands` is true; otherwise the part is compared with its place in the bag.
  Vector3 landing;
  // Tells an occupied cell from one off the board, since in both cases the part just goes home.
  const char* message;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// PipePanelTest is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class DropOnTheBoard : public PipePanelTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropOnTheBoard, LandsOnFreeCellsOrGoesHome) {
  const DropCase& c = GetParam();
  // Part 3 is the blocker, so a case that sets this flag must drop another part.
  if (c.occupyFirst) {
    drag(part(3), c.target);
    ASSERT_EQ(localOf(part(3)), PipePanel::originalPosition(PipePanel::snappedPositionOnBoard(PipePanel::mappedPosition(c.target))));
  }
  // Captured from here on, so that the blocker's own drop can't supply the expected message.
  platform::LogCapture log;
  drag(part(c.part), c.target);

  Pipe& dropped = part(c.part);
  EXPECT_EQ(localOf(dropped), c.lands ? c.landing : dropped.initialLocalPosition());
  EXPECT_TRUE(log.contains(c.message)) << log.last().text;
  EXPECT_EQ(dropped.transform().localScale(), Vector3::one());
  EXPECT_FALSE(dropped.isConnected());
  // A drop turns the IN trigger off, on the board and at home alike. A part sent home because its
  // upstream part was pulled loose keeps its trigger on, which OnlyThePartUnderTheFingerPlugsIn
  // relies on.
  EXPECT_FALSE(dropped.connectPointIN()->collider()->enabled());
  EXPECT_FLOAT_EQ(board->power(), 1.0f);  // lying on the board adds nothing
}

// Matched as parts of log lines, so these texts must change together with the panel's messages.
const char* const kAvailable = "[PipePanel::dropPipe] Available On Board Pipe:";
const char* const kNotAvailable = "[PipePanel::dropPipe] NOT Available On Board Pipe:";
const char* const kOutside = "[PipePanel::dropPipe] Outside Of Board Pipe:";

// Targets are in the board's frame. y = 1.4 maps to row -1.4 and rounds to -1, above the board.
// The two-cell part at (-1, -4) has its origin on column 3, row 4, still on the board, but its
// second cell falls on row 5.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropOnTheBoard,
    ::testing::Values(
        DropCase{"FreeCell", 2, Vector3(2, -3, 0), false, true, Vector3(2, -3, 0), kAvailable},
        DropCase{"SnapsToTheNearestCell", 2, Vector3(0.4f, -1.6f, 0), false, true, Vector3(0, -2, 0), kAvailable},
        DropCase{"TwoFreeCells", 1, Vector3(-2, -3, 0), false, true, Vector3(-2, -3, 0), kAvailable},
        DropCase{"OccupiedCell", 2, Vector3(1, -2, 0), true, false, Vector3(), kNotAvailable},
        DropCase{"TheRootsCell", 2, Vector3(0, 0, 0), false, false, Vector3(), kNotAvailable},
        DropCase{"OffTheBoardSideways", 2, Vector3(3.5f, -1, 0), false, false, Vector3(), kOutside},
        DropCase{"AboveTheBoard", 2, Vector3(0, 1.4f, 0), false, false, Vector3(), kOutside},
        DropCase{"SecondCellBelowTheBoard", 1, Vector3(-1, -4, 0), false, false, Vector3(), kOutside}),
    [](const ::testing::TestParamInfo<DropCase>& each) { return std::string(each.param.name); });

TEST_F(PipePanelTest, PickingAPartFreesItsCellsSoItCanGoBackOnThem) {
  drag(part(1), cell(0, 2));  // covers (0, 2) and (0, 3)
  ASSERT_FALSE(freeCell(0, 2));
  ASSERT_FALSE(freeCell(0, 3));
  // Goes back to the very cells it came from: if picking left them marked as taken, the part would
  // block its own drop.
  holdAndMove(part(1), cell(0, 2));
  EXPECT_TRUE(freeCell(0, 2));
  EXPECT_TRUE(freeCell(0, 3));
  platform::LogCapture log;
  release();
  EXPECT_EQ(localOf(part(1)), cell(0, 2));
  EXPECT_TRUE(log.contains(kAvailable));
  EXPECT_FALSE(freeCell(0, 3));
}

TEST_F(PipePanelTest, ThePartsOUTCellsMustBeFreeToPlugIn) {
  drag(part(2), cell(2, 2));  // lies where the vertical part's second cell would go
  platform::LogCapture log;
  plugInto(part(1), rootOUT());
  EXPECT_FALSE(part(1).isConnected());
  EXPECT_TRUE(atHome(part(1)));
  EXPECT_TRUE(log.contains("[PipePanel::onConnected] NOT Available On Board Pipe:Pipe_2_Vertical"));
  EXPECT_FLOAT_EQ(board->power(), 1.0f);
  EXPECT_FALSE(freeCell(2, 2));
  // A refused plug takes nothing: the first cell was free and must stay so, although the second
  // one was blocked.
  EXPECT_TRUE(freeCell(2, 1));
}

TEST_F(PipePanelTest, OnlyThePartUnderTheFingerPlugsIn) {
  plugInto(part(0), rootOUT());
  plugInto(part(1), firstOUT(part(0)));
  drag(part(0), cell(0, 1));  // pulled loose: part 1 goes home, its IN point still on
  ASSERT_TRUE(atHome(part(1)));
  ASSERT_TRUE(part(1).connectPointIN()->collider()->enabled());
  // Where a bag that kept its parts nearer the board would leave it: on the root's open OUT.
  part(1).transform().setPosition(rootOUT().transform().position());
  // Gives the physics time to notice the overlap: the moved part's IN trigger is on and sits on an
  // open OUT, but no finger holds the part.
  frames(3);
  EXPECT_FALSE(part(1).isConnected());
  EXPECT_FALSE(rootOUT().hasConnection());
  EXPECT_FLOAT_EQ(board->power(), 1.0f);
  // And the next touch finds a board in order.
  plugInto(part(3), rootOUT());
  EXPECT_FLOAT_EQ(board->power(), 2.0f);
}

TEST_F(PipePanelTest, APickedPlugThatNeverLeftItsOUTGoesBackOntoIt) {
  plugInto(part(0), rootOUT());
  holdAndMove(part(0), cell(2, 1) + Vector3(0.15f, -0.2f, 0));  // within the triggers' reach
  // Picking frees the cell even though the part is still within reach of its OUT; the release has
  // to take it again.
  EXPECT_TRUE(freeCell(2, 1));
  release();
  EXPECT_TRUE(part(0).isConnected());
  EXPECT_EQ(localOf(part(0)), cell(2, 1));
  EXPECT_EQ(part(0).transform().localScale(), Vector3::one());
  EXPECT_TRUE(part(0).connectPointIN()->collider()->enabled());
  // If this trigger stayed off, the next part could not plug in behind this one, as it does below.
  EXPECT_TRUE(firstOUT(part(0)).collider()->enabled());
  EXPECT_FALSE(freeCell(2, 1));
  EXPECT_FLOAT_EQ(board->power(), 2.0f);
  // Still part of the network: the next part plugs into it.
  plugInto(part(3), firstOUT(part(0)));
  EXPECT_FLOAT_EQ(board->power(), 4.0f);
}

// Press and release come with no frame between them. The ten frames afterwards would show a pick
// tween that went on growing the part after the finger had gone.
TEST_F(PipePanelTest, ATapShorterThanThePickLeavesThePartAtItsSize) {
  finger.press(screenOfWorld(part(3).transform().position()));
  finger.release();
  frames(10);
  EXPECT_FALSE(board->isHolding());
  EXPECT_EQ(part(3).transform().localScale(), Vector3::one());
  EXPECT_TRUE(atHome(part(3)));
}

TEST_F(PipePanelTest, DeactivatingTheBoardDropsTheHeldPart) {
  holdAndMove(part(3), cell(4, 4));
  ASSERT_TRUE(board->isHolding());
  // Drops the part at once, with no frame run in between, and by the same rules as a lifted
  // finger: the cell is free, so the part stays there.
  board->deactivate();
  EXPECT_FALSE(board->isHolding());
  EXPECT_EQ(localOf(part(3)), cell(4, 4));
  EXPECT_FALSE(freeCell(4, 4));
  // The finger is still down from before; its later move and lift must not drag the part along or
  // drop it a second time.
  finger.moveTo(screenAt(cell(0, 4)));
  release();
  EXPECT_EQ(localOf(part(3)), cell(4, 4));
}

TEST_F(PipePanelTest, TheRootCannotBePicked) {
  drag(rootPipe(), cell(0, 3));
  EXPECT_EQ(localOf(rootPipe()), cell(2, 0));
  EXPECT_FALSE(board->isHolding());
}

TEST_F(PipePanelTest, ShowOnlyPipesKeepsTheRootAndTheConnectedParts) {
  plugInto(part(0), rootOUT());
  // Lies on the board without being plugged, so it has to be hidden along with the parts in the
  // bag.
  drag(part(3), cell(0, 0));
  board->deactivate();
  board->showOnlyPipes();
  EXPECT_TRUE(rootPipe().sceneObject().activeSelf());
  EXPECT_TRUE(part(0).sceneObject().activeSelf());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(part(i).sceneObject().activeSelf()) << i;
  EXPECT_FALSE(board->transform().find("Panel/Model")->sceneObject().activeSelf());
  EXPECT_FALSE(firstOUT(part(0)).smokeVFX()->isEmitting());
  board->startEngines();
  EXPECT_TRUE(firstOUT(part(0)).smokeVFX()->isEmitting());
  board->setPanelScale(1.5f);
  EXPECT_EQ(board->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST_F(PipePanelTest, ActivatingAgainShowsEverythingAndRebuildsTheTable) {
  drag(part(3), cell(0, 0));
  board->deactivate();
  board->showOnlyPipes();
  board->activate();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(part(i).sceneObject().activeSelf()) << i;
  // The table is rebuilt from where the parts lie: part 3 on (0, 0) and the root on (2, 0).
  EXPECT_FALSE(freeCell(0, 0));
  EXPECT_FALSE(freeCell(2, 0));
  // Shows that drops obey the rebuilt table: the cell is taken, so the part goes home.
  drag(part(2), cell(0, 0));
  EXPECT_TRUE(atHome(part(2)));
}

// With a splitter: PipeBag2 holds a Multiply Pipe_2, Plus 3, Plus 1, a two-cell Plus 1 and Plus 2.
class PipePanelSplitterTest : public PipePanelTest {
 protected:
  PipePanelSplitterTest() : PipePanelTest("PipeBag2") {}
};

TEST_F(PipePanelSplitterTest, LeavingAnOUTPassedOverDoesNotUnplugThePart) {
  plugInto(part(0), rootOUT());  // the splitter on (1..3, 1); its OUTs send to (1, 2) and (3, 2)
  // The splitter passes its value on unchanged to both OUTs, and open branches add up: 1 + 1 = 2.
  ASSERT_FLOAT_EQ(board->power(), 2.0f);
  drag(part(2), cell(3, 3));  // blocks the second cell of a two-cell part on the right OUT
  ConnectPoint& left = *part(0).OUTs()[0];
  ConnectPoint& right = *part(0).OUTs()[1];

  platform::LogCapture log;
  // holdAndMove takes a position in the board's frame, so the OUT's world position is converted
  // first.
  holdAndMove(part(3), board->boardFrame()->inverseTransformPoint(right.transform().position()));
  EXPECT_TRUE(log.contains("[PipePanel::onConnected] NOT Available On Board Pipe:Pipe_2_Vertical"));
  // Moving to the left OUT also takes the part out of the right OUT's trigger. Leaving the OUT
  // that refused it must not undo the plug just made on the left one.
  finger.moveTo(screenOfWorld(left.transform().position()));
  frames(3);
  EXPECT_TRUE(part(3).isConnected());
  EXPECT_EQ(part(3).targetOUT(), &left);
  release();
  EXPECT_TRUE(part(3).isConnected());
  EXPECT_EQ(localOf(part(3)), cell(1, 2));
  // The left branch carries 1 * (1 + 1) = 2, and the open right branch still adds its 1.
  EXPECT_FLOAT_EQ(board->power(), 2.0f + 1.0f);
}

}  // namespace pipe_panel_test
