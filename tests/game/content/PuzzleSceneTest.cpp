/*
 * Plays the pipe puzzle scene in an engine with a hand-driven clock and checks what a player would
 * notice: parts plug in, the power readout follows, and a plugged part's tube swells and settles.
 * Each scene test builds its own engine with physics, gets the scene through the catalog or
 * straight from its builder, runs a few frames and then finds the board by type. Touches are
 * scripted in screen points, so part positions go through the board's own camera first. Frames
 * must run between press, move and release for the board to follow the finger. The last test needs
 * no engine, as it checks the label text alone.
 */
#include "game/content/PuzzleScene.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/content/PowerReadout.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"

namespace puzzle_scene_test {

using platform::Vector2;
using platform::Vector3;

// The app's way: physics from the start, the scene from the catalog through the scene loader.
TEST(PuzzleSceneTest, LoadsFromTheCatalogAndPlays) {
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  engine.addModule(std::make_unique<platform::PhysicsWorld>());
  auto& scenes = engine.addModule(std::make_unique<platform::SceneLoading>());
  // The main scene gets an empty builder, so the catalog holds two entries and the puzzle has to
  // be picked by its name.
  scenes.catalog().add(platform::SceneCatalog::kMainScene, [](platform::Scene&) {});
  registerPuzzleScene(scenes.catalog());
  ASSERT_TRUE(scenes.catalog().contains(kPuzzleScene));

  scenes.loadScene(kPuzzleScene);
  // The lookups below come after some frames, which give the requested load and the components'
  // start time to happen.
  engine.runFrames(3);
  PipePanel* board = platform::findObjectOfType<PipePanel>();
  PowerReadout* readout = platform::findObjectOfType<PowerReadout>();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(readout, nullptr);
  ASSERT_NE(board->camera(), nullptr);
  EXPECT_TRUE(board->isActive());
  EXPECT_FLOAT_EQ(readout->power(), 1.0f);
  platform::Text* powerText = platform::findObjectOfType<platform::Text>();
  ASSERT_NE(powerText, nullptr);
  EXPECT_EQ(powerText->text(), "POWER: 1");
  ASSERT_EQ(board->pipes().size(), 6u);  // the root and the scene's bag

  // A part from the bag onto the root's OUT point, as a finger would.
  const platform::Camera& camera = *board->camera();
  // Touches are flat screen points, so the depth that the camera returns is dropped.
  const auto screen = [&camera](Vector3 world) {
    const Vector3 point = camera.worldToScreenPoint(world);
    return Vector2(point.x, point.y);
  };
  // The index relies on the order of the bag: this part must add 3 for the readout to go from 1 to
  // 4 below.
  Pipe& part = *board->pipes()[2];  // a Plus 3
  platform::ScriptedInput finger(engine);
  finger.press(screen(part.transform().position()));
  // The press gets frames of its own while the finger is still over the part; moved at once, it
  // could be seen first at the OUT point.
  engine.runFrames(2);
  finger.moveTo(screen(board->rootPipe()->OUTs()[0]->transform().position()));
  engine.runFrames(3);
  finger.release();
  engine.runFrames(2);
  EXPECT_TRUE(part.isConnected());
  EXPECT_FLOAT_EQ(readout->power(), 4.0f);
  EXPECT_EQ(powerText->text(), "POWER: 4");
}

// The plug-in pop: the part just plugged swells its tube and settles; the others stay as they are.
TEST(PuzzleSceneTest, APluggedPartsPipePopsAndSettles) {
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  engine.addModule(std::make_unique<platform::PhysicsWorld>());
  // The builder is called directly here, without catalog or loader, since the pop does not depend
  // on how the scene was loaded.
  buildPuzzleScene(engine.createScene("Puzzle"));
  engine.runFrames(3);
  PipePanel* board = platform::findObjectOfType<PipePanel>();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->camera(), nullptr);
  const platform::Camera& camera = *board->camera();
  const auto screen = [&camera](Vector3 world) {
    const Vector3 point = camera.worldToScreenPoint(world);
    return Vector2(point.x, point.y);
  };
  // Finds the child named "Pipe", the piece that is scaled by the pop. Without one it records a
  // failure and returns the part's own transform, so the reference stays valid and the test can
  // run on.
  const auto tubeOf = [](const Pipe& pipe) -> const platform::Transform& {
    for (int i = 0; i < pipe.transform().childCount(); ++i) {
      if (pipe.transform().child(i).sceneObject().name() == "Pipe") return pipe.transform().child(i);
    }
    ADD_FAILURE() << "a part without its pipe";
    return pipe.transform();
  };
  Pipe& part = *board->pipes()[2];
  Pipe& other = *board->pipes()[3];
  // Measured before any touch. The other part is compared with this same value, so both must have
  // the same scale at rest.
  const float rest = tubeOf(part).localScale().x;
  platform::ScriptedInput finger(engine);
  finger.press(screen(part.transform().position()));
  engine.runFrames(2);
  EXPECT_NEAR(tubeOf(part).localScale().x, rest, 1e-5f) << "picking a part up is no plug";
  finger.moveTo(screen(board->rootPipe()->OUTs()[0]->transform().position()));
  // Steps one frame at a time and stops on the frame that connects, because the pop is short and a
  // fixed run could miss it. The bound of 10 keeps a part that never connects from looping
  // forever.
  int frames = 0;
  while (!part.isConnected() && frames++ < 10) engine.runFrames(1);
  ASSERT_TRUE(part.isConnected());
  engine.runFrames(1);
  EXPECT_GT(tubeOf(part).localScale().x, rest * 1.05f) << "the pop starts as the part connects";
  EXPECT_NEAR(tubeOf(other).localScale().x, rest, 1e-5f);
  finger.release();
  engine.runFrames(30);
  EXPECT_NEAR(tubeOf(part).localScale().x, rest, 1e-4f);
}

TEST(PuzzleSceneTest, PowerLabelReadsAsAPlayerExpects) {
  const struct {
    float power;
    const char* label;
  } cases[] = {
      {0.0f, "POWER: 0"},     {5.0f, "POWER: 5"},         {4.999f, "POWER: 5"},  {2.5f, "POWER: 2.5"},
      {-0.01f, "POWER: 0"},   {-3.0f, "POWER: -3"},       {0.3f, "POWER: 0.3"}, {1.0e9f, "POWER: 1000000000"},
  };
  // The cases cover rounding (4.999 reads 5), a small negative that must not read "-0", a fraction
  // kept at 2.5, and a large value written without an exponent.
  for (const auto& row : cases) EXPECT_EQ(PowerReadout::label(row.power), row.label) << row.power;
}

}  // namespace puzzle_scene_test
