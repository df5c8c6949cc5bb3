// A part the player brings into the cell under an open OUT point plugs in, whichever side the
// finger came from and wherever in the cell it stopped: the game scene's fourth level, through
// the frame loop and a scripted pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/PipeCatalog.h"
#include "game/flow/GameSceneFixture.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace pipe_drag_path_test {

using platform::Vector2;
using platform::Vector3;

/// Where the finger comes from and where it stops, in cells from the target cell's centre.
struct Approach {
  const char* name;
  Vector3 from;
  Vector3 stop;
};
void PrintTo(const Approach& a, std::ostream* os) { *os << a.name; }

class PipeDragPathTest : public GameSceneFixture, public ::testing::WithParamInterface<Approach> {
 protected:
  /// The fourth level's puzzle (PipeBag2: x2, +3, +1, the tall +1, +2), the camera at rest.
  void startLevelFour() {
    platform::Screen::setSize(1080, 1920);
    startGame();
    for (int level = 1; level < 4; ++level) {
      GameManager::instance()->nextLevel();
      step();
    }
    AutoPlayer bot(engine, PipeCatalog::load());
    ASSERT_TRUE(bot.tapToStart());
    run(0.5);  // the parts in their homes
    board = gameplay().pipePanel();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->pipes().size(), 6u);
  }

  Pipe& part(int index) const { return *board->pipes().at(static_cast<std::size_t>(index + 1)); }
  static Vector3 cell(int column, int row) {
    return PipePanel::originalPosition(Vector3(static_cast<float>(column), static_cast<float>(row), 0.0f));
  }
  Vector2 screenOf(Vector3 boardLocal) const {
    const Vector3 screen = board->camera()->worldToScreenPoint(board->boardFrame()->transformPoint(boardLocal));
    return Vector2(screen.x, screen.y);
  }

  /// Presses on the part's origin and moves it, a few pixels a frame, through `points` (board
  /// frame, where the origin goes), then lifts the finger.
  void dragAlong(Pipe& pipe, const std::vector<Vector3>& points) {
    Vector3 at = pipe.transform().localPosition();
    finger.press(screenOf(at));
    step();
    step();
    for (const Vector3& next : points) {
      for (int i = 1; i <= 8; ++i) {
        finger.moveTo(screenOf(at + (next - at) * (static_cast<float>(i) / 8.0f)));
        step();
      }
      at = next;
    }
    step();
    finger.release();
    step();
    step();
  }

  bool raceButtonShown() {
    UIGameMenuCanvas* screen = platform::findObjectOfType<UIGameMenuCanvas>();
    platform::Transform* button = screen && screen->menu() ? screen->menu()->find("DataPanel/RaceButton") : nullptr;
    return button && button->sceneObject().activeInHierarchy();
  }

  platform::ScriptedInput finger{engine};
  PipePanel* board = nullptr;
};

// Plug "+3" under the root and "x2" under it, drag "+3" back to the bag (both go home), then
// bring the tall "+1" into the cell under the root.
TEST_P(PipeDragPathTest, TheTallPlusOneBroughtUnderTheRootPlugsIn) {
  ASSERT_NO_FATAL_FAILURE(startLevelFour());
  Pipe& times2 = part(0);
  Pipe& plus3 = part(1);
  Pipe& tall = part(3);
  dragAlong(plus3, {cell(2, 1)});
  ASSERT_TRUE(plus3.isConnected());
  dragAlong(times2, {cell(2, 2)});
  ASSERT_TRUE(times2.isConnected());
  dragAlong(plus3, {cell(2, 4), plus3.initialLocalPosition()});
  ASSERT_FALSE(plus3.isConnected());
  ASSERT_EQ(times2.transform().localPosition(), times2.initialLocalPosition()) << "sent home with it";
  ASSERT_FLOAT_EQ(board->power(), 1.0f);

  const Approach& approach = GetParam();
  dragAlong(tall, {cell(2, 1) + approach.from, cell(2, 1) + approach.stop});
  EXPECT_TRUE(tall.isConnected());
  EXPECT_EQ(tall.transform().localPosition(), cell(2, 1));
  EXPECT_FLOAT_EQ(board->power(), 2.0f);
  step();
  EXPECT_TRUE(raceButtonShown());
}

// The finger stops short of the cell's centre on the side it came from, as a mouse does.
INSTANTIATE_TEST_SUITE_P(FromEverySide, PipeDragPathTest,
                         ::testing::Values(Approach{"StraightUp", {0.0f, -4.0f, 0.0f}, {0.0f, -0.45f, 0.0f}},
                                           Approach{"FromAbove", {0.0f, 3.0f, 0.0f}, {0.0f, 0.45f, 0.0f}},
                                           Approach{"FromTheLeft", {3.0f, -0.2f, 0.0f}, {0.45f, -0.1f, 0.0f}},
                                           Approach{"FromTheRight", {-3.0f, 0.2f, 0.0f}, {-0.45f, 0.1f, 0.0f}},
                                           Approach{"ToTheMiddle", {0.0f, -4.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}),
                         [](const ::testing::TestParamInfo<Approach>& each) { return std::string(each.param.name); });

}  // namespace pipe_drag_path_test
