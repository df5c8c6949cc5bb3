#include "game/ui/PipeLabelsUI.h"

#include <gtest/gtest.h>

#include <string>

#include "game/puzzle/PuzzleBoardFixture.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneObject.h"

namespace pipe_labels_ui_test {

using platform::Vector2;
using platform::Vector3;

class PipeLabelsUITest : public PuzzleBoardFixture {
 protected:
  explicit PipeLabelsUITest(const std::string& bag = "PipeBag4") : PuzzleBoardFixture(bag) {
    labels = platform::findObjectOfType<PipeLabelsUI>();
  }

  /// The label's distance on the screen from where the camera shows the part.
  /// Pixels from the label to the middle of its part's cell bodies on screen.
  float offset(const Pipe& pipe) const {
    const platform::Text& text = *labels->labelOf(pipe);
    const Vector3 at = text.transform().position();
    Vector3 middle;
    int cells = 0;
    for (int i = 0; i < pipe.transform().childCount(); ++i) {
      const platform::Transform& child = pipe.transform().child(i);
      if (child.sceneObject().name().rfind("Cell", 0) != 0) continue;
      middle = middle + child.position();
      ++cells;
    }
    EXPECT_GT(cells, 0);
    return (Vector2(at.x, at.y) - screenOfWorld(cells ? middle / static_cast<float>(cells) : middle)).magnitude();
  }

  PipeLabelsUI* labels = nullptr;
};

// PipeBag4: Plus and Multiply parts, one Multiply capped.
TEST_F(PipeLabelsUITest, EveryPartOfTheBagReadsItsOperationOverIt) {
  ASSERT_NE(labels, nullptr);
  const char* expected[] = {"+1", "x2", "+3", "+2", "+2", "x0"};
  ASSERT_EQ(board->pipes().size(), std::size(expected) + 1);
  EXPECT_EQ(labels->labelCount(), std::size(expected));
  EXPECT_EQ(labels->labelOf(rootPipe()), nullptr) << "the root has no label";
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    Pipe& pipe = part(static_cast<int>(i));
    platform::Text* text = labels->labelOf(pipe);
    ASSERT_NE(text, nullptr) << i;
    EXPECT_EQ(text->text(), expected[i]) << i;
    EXPECT_TRUE(text->sceneObject().activeInHierarchy()) << i;
    EXPECT_FALSE(text->raycastTarget()) << i;
    EXPECT_LT(offset(pipe), 1.0f) << i;
  }
}

TEST_F(PipeLabelsUITest, ALabelFollowsItsPartThroughADragAndHidesWithIt) {
  Pipe& pipe = part(2);
  holdAndMove(pipe, cell(1, 2));
  EXPECT_LT(offset(pipe), 1.0f) << "over the held part";
  release();
  EXPECT_LT(offset(pipe), 1.0f) << "over the dropped part";

  pipe.sceneObject().setActive(false);
  frames(1);
  EXPECT_FALSE(labels->labelOf(pipe)->sceneObject().activeInHierarchy());
  EXPECT_TRUE(labels->labelOf(part(0))->sceneObject().activeInHierarchy()) << "the others stay";
  pipe.sceneObject().setActive(true);
  frames(1);
  EXPECT_TRUE(labels->labelOf(pipe)->sceneObject().activeInHierarchy());
}

// The labels read with the grid: in the race, where the connected parts ride on the rocket
// without it, they would cover the rocket.
TEST_F(PipeLabelsUITest, TheRaceHidesTheLabelsWithTheGrid) {
  plugInto(part(0), *rootPipe().OUTs()[0]);
  ASSERT_TRUE(part(0).isConnected());
  frames(1);
  EXPECT_TRUE(labels->labelOf(part(0))->sceneObject().activeInHierarchy()) << "the puzzle shows them";
  board->showOnlyPipes();
  frames(1);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(labels->labelOf(part(i))->sceneObject().activeInHierarchy()) << i;
}

TEST_F(PipeLabelsUITest, PartsBehindTheCameraHaveNoLabel) {
  Pipe& pipe = part(1);
  // Behind the camera's eye, well off the board.
  pipe.transform().setPosition(camera().transform().position() - camera().transform().forward() * 5.0f);
  frames(1);
  EXPECT_FALSE(labels->labelOf(pipe)->sceneObject().activeInHierarchy());
}

TEST_F(PipeLabelsUITest, TheLabelsLetAFingerPlugAPartIn) {
  // The press lands on the label first: the part under it must still be picked.
  Pipe& pipe = part(2);
  plugInto(pipe, *rootPipe().OUTs()[0]);
  EXPECT_TRUE(pipe.isConnected());
  EXPECT_FLOAT_EQ(readout->power(), 4.0f);
  EXPECT_LT(offset(pipe), 1.0f);
}

}  // namespace pipe_labels_ui_test

#include "game/autoplay/AutoPlayer.h"
#include "game/content/PipeCatalog.h"
#include "game/flow/GameSceneFixture.h"

namespace pipe_labels_ui_test {

// The game scene's labels follow the player rocket's board, which the game builds later.
class PipeLabelsInTheGameTest : public GameSceneFixture {};

TEST_F(PipeLabelsInTheGameTest, ThePlayerRocketsPartsAreLabelled) {
  startGame();
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_TRUE(bot.tapToStart());
  step();
  PipePanel* board = gameplay().pipePanel();
  ASSERT_NE(board, nullptr);
  PipeLabelsUI* labels = platform::findObjectOfType<PipeLabelsUI>();
  ASSERT_NE(labels, nullptr);
  ASSERT_EQ(labels->labelCount(), board->pipes().size() - 1);
  for (Pipe* pipe : board->pipes()) {
    if (pipe == board->rootPipe()) continue;
    platform::Text* text = labels->labelOf(*pipe);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), PipeLabelsUI::label(*pipe));
    EXPECT_TRUE(text->sceneObject().activeInHierarchy());
  }
}

}  // namespace pipe_labels_ui_test
