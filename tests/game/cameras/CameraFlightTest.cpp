// The camera never passes through a solid thing: levels played through the frame loop with the
// bot's scripted pointer, the live camera's pose taken every frame and swept in small steps from
// the previous one, its near plane checked against the bounds of everything drawn of the rockets,
// their pads, the board with its parts, and the rest of the level but its clouds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/PipeCatalog.h"
#include "game/flow/GameSceneFixture.h"
#include "game/flow/Level.h"
#include "game/race/Rocket.h"
#include "platform/engine/EngineModule.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace camera_flight_test {

using platform::Bounds;
using platform::Quaternion;
using platform::Vector3;

struct Pose {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60.0f;
  float aspect = 1.0f;
  float nearPlane = 0.3f;
};

/// The box around the eye and the four corners of the near plane.
Bounds nearBox(const Pose& pose) {
  const float halfHeight = pose.nearPlane * std::tan(pose.fieldOfView * 0.5f * 3.14159265f / 180.0f);
  const float halfWidth = halfHeight * pose.aspect;
  const Vector3 forward = pose.rotation * Vector3::forward();
  const Vector3 up = pose.rotation * Vector3::up();
  const Vector3 right = pose.rotation * Vector3::right();
  Bounds box(pose.position, Vector3::zero());
  for (float x : {-1.0f, 1.0f}) {
    for (float y : {-1.0f, 1.0f}) {
      box.encapsulate(Bounds(pose.position + forward * pose.nearPlane + right * (x * halfWidth) + up * (y * halfHeight),
                             Vector3::zero()));
    }
  }
  return box;
}

/// Watches the live camera and records where its near plane touched a solid thing's bounds. It
/// looks when the frame's late step is over, at the pose the frame is drawn with.
class FlightWatcher : public platform::EngineModule {
 public:
  std::vector<std::string> faults;
  int framesWatched = 0;

  void afterLateUpdate() override {
    platform::Camera* camera = platform::Camera::live();
    if (!camera) return;
    const Pose pose{camera->transform().position(), camera->transform().rotation(), camera->fieldOfView(),
                    camera->aspect(), camera->nearClipPlane()};
    const std::vector<Solid> solids = gatherSolids();
    // Between two frames the camera went the straight way; sweep it in steps of a tenth of a unit.
    const Pose from = hasLast_ ? last_ : pose;
    const int steps = std::max(1, static_cast<int>(std::ceil((pose.position - from.position).magnitude() / 0.1f)));
    for (int i = 1; i <= steps && faults.size() < 10; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Pose between = pose;
      between.position = from.position + (pose.position - from.position) * t;
      between.rotation = Quaternion::slerp(from.rotation, pose.rotation, t);
      const Bounds box = nearBox(between);
      for (const Solid& solid : solids) {
        if (!box.intersects(solid.bounds)) continue;
        std::ostringstream text;
        text << "frame " << framesWatched << ": the camera " << camera->name() << " at (" << between.position.x << ", " << between.position.y
             << ", " << between.position.z << ") cuts " << solid.name;
        faults.push_back(text.str());
        break;
      }
    }
    last_ = pose;
    hasLast_ = true;
    ++framesWatched;
  }

 private:
  struct Solid {
    std::string name;
    Bounds bounds;
  };

  static void addRenderers(const platform::Transform& root, std::vector<Solid>& solids) {
    if (!root.sceneObject().activeInHierarchy() || root.sceneObject().name() == "Clouds") return;
    if (const auto* renderer = root.sceneObject().getComponent<platform::MeshRenderer>(); renderer && renderer->enabled()) {
      const Bounds bounds = renderer->bounds();
      if (bounds.extents != Vector3::zero()) solids.push_back({root.parent() ? root.parent()->name() + "/" + root.name() : root.name(), bounds});
    }
    for (int i = 0; i < root.childCount(); ++i) addRenderers(root.child(i), solids);
  }

  static std::vector<Solid> gatherSolids() {
    std::vector<Solid> solids;
    GameplayManager* gameplay = GameplayManager::instance();
    if (!gameplay) return solids;
    if (Rocket* rocket = gameplay->rocket()) addRenderers(rocket->transform(), solids);  // with its board
    if (Level* level = gameplay->level()) addRenderers(level->transform(), solids);       // pads, opponents
    return solids;
  }

  Pose last_;
  bool hasLast_ = false;
};

class CameraFlightTest : public GameSceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  /// The game at saved level `number`, watched from the first frame of that level.
  FlightWatcher& startAtLevel(int number) {
    platform::Screen::setSize(1080, 1920);
    startGame();
    for (int level = 1; level < number; ++level) {
      GameManager::instance()->nextLevel();
      step();
    }
    return engine.addModule(std::make_unique<FlightWatcher>());
  }

  static std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
};

// Every level template (their opponents stand on pads of their own): the start view to the
// puzzle's, and the puzzle's to the race's.
TEST_P(CameraFlightTest, TheFlightsToThePuzzleAndToTheRaceClearEverything) {
  FlightWatcher& watcher = startAtLevel(GetParam());
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_TRUE(bot.tapToStart());
  ASSERT_GE(bot.buildNetwork(), 2.0f);
  ASSERT_TRUE(bot.click("DataPanel/RaceButton", 1.0));
  for (int i = 0; i < 120 && (phase() != GamePhase::RacePhase || gameplay().isBusy()); ++i) step();
  ASSERT_EQ(phase(), GamePhase::RacePhase);
  run(0.5);
  EXPECT_GT(watcher.framesWatched, 120);
  EXPECT_TRUE(watcher.faults.empty()) << listed(watcher.faults);
}

INSTANTIATE_TEST_SUITE_P(LevelTemplates, CameraFlightTest, ::testing::Values(1, 3, 5, 7, 9),
                         [](const ::testing::TestParamInfo<int>& each) { return "Level" + std::to_string(each.param); });

// A whole level with opponents: the flights above, the race camera's climb, the flight back to
// the start view at the finish, and the start view's way down to the next level's pad.
TEST_F(CameraFlightTest, AWholeLevelAndTheWayDownToTheNextClearEverything) {
  FlightWatcher& watcher = startAtLevel(3);
  AutoPlayer bot(engine, PipeCatalog::load());
  ASSERT_TRUE(bot.playUntil(AutoPlayer::Stage::End));
  ASSERT_TRUE(bot.click("NextButton", 1.0));
  run(3.0);
  EXPECT_TRUE(watcher.faults.empty()) << listed(watcher.faults);
}

}  // namespace camera_flight_test
