// Every part in the bag can be seen and taken: the game scene at each pipe bag's first level and
// at several phone shapes, through the frame loop and a scripted pointer, after a first part is
// plugged in (so that the RACE button shows). Every point of a part's front face is on screen,
// under no drawn widget, behind nothing drawn, and a press there holds that part; its label sits
// on it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/PipeCatalog.h"
#include "game/flow/GameSceneFixture.h"
#include "game/flow/Level.h"
#include "game/flow/Masks.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "game/race/Rocket.h"
#include "game/ui/PipeLabelsUI.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pipe_bag_visibility_test {

using platform::Vector2;
using platform::Vector3;

struct Shape {
  int width;
  int height;
};

struct BagCase {
  int level;  // the first level with that bag
  Shape screen;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BagCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BagCase& c, std::ostream* os) { *os << "level " << c.level << " at " << c.screen.width << "x" << c.screen.height; }

/// Whether the segment from `a` to `b` passes through the box.
bool segmentCrosses(Vector3 a, Vector3 b, const platform::Bounds& box) {
  // The part of the segment still inside the box, as fractions of the way from `a` to `b`.
  // Starting at 0 to 1 rather than an endless line leaves out boxes behind `a` or beyond `b`.
  float enter = 0.0f;
  float leave = 1.0f;
  const Vector3 low = box.center - box.extents;
  const Vector3 high = box.center + box.extents;
  const float from[] = {a.x, a.y, a.z};
  const float along[] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const float lows[] = {low.x, low.y, low.z};
  const float highs[] = {high.x, high.y, high.z};
  for (int axis = 0; axis < 3; ++axis) {
    // A segment parallel to this pair of faces has no crossing to compute, and dividing by zero
    // could give NaN; it is either between them all along or misses the box.
    if (along[axis] == 0.0f) {
      if (from[axis] < lows[axis] || from[axis] > highs[axis]) return false;
      continue;
    }
    float t0 = (lows[axis] - from[axis]) / along[axis];
    float t1 = (highs[axis] - from[axis]) / along[axis];
    // Going in the negative direction the segment meets the high face first, so the two crossings
    // are swapped.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    // The ranges of the axes must overlap. If x is inside from 0.8 to 0.9 and z from 0.4 to 0.6,
    // enter is 0.8 and leave 0.6: the segment has left one pair of faces before entering the
    // other. Equal values, a mere touch, count as crossing.
    if (enter > leave) return false;
  }
  return true;
}

class PipeBagVisibilityTest : public GameSceneFixture, public ::testing::WithParamInterface<BagCase> {
 protected:
  // Sets `board`, which the camera and pointer helpers dereference, so it has to run first. The
  // screen size is set before the game starts, so the scene is built for that shape.
  void startLevel() {
    platform::Screen::setSize(GetParam().screen.width, GetParam().screen.height);
    startGame();
    // A game starts at level 1, so level 3 takes two calls, with a frame after each one.
    for (int level = 1; level < GetParam().level; ++level) {
      GameManager::instance()->nextLevel();
      step();
    }
    // The bot is used only to get past the start screen; the test's own finger does the rest.
    AutoPlayer bot(engine, PipeCatalog::load());
    ASSERT_TRUE(bot.tapToStart());
    run(0.5);
    board = gameplay().pipePanel();
    ASSERT_NE(board, nullptr);
  }

  platform::Camera& camera() const { return *board->camera(); }
  // Drops the depth, which a pointer position has no use for.
  Vector2 screenOf(Vector3 world) const {
    const Vector3 at = camera().worldToScreenPoint(world);
    return Vector2(at.x, at.y);
  }

  /// Plugs the first Plus part with a value into the root, so that the power reaches 2.
  void plugAFirstPart() {
    for (Pipe* pipe : board->pipes()) {
      // The unplugged board has power 1, so a Plus part worth at least 1 is enough to reach 2. The
      // root is in the same list and cannot be plugged into itself.
      if (pipe == board->rootPipe() || pipe->OP() != OP::Plus || pipe->Value() < 1) continue;
      finger.press(screenOf(pipe->transform().position()));
      step();
      step();
      const ConnectPoint& out = *board->rootPipe()->OUTs().front();
      // The part is carried to the root's first OUT point and held there for a moment before
      // release, so the board has frames in which to follow the finger.
      finger.moveTo(screenOf(out.transform().position()));
      run(0.1);
      finger.release();
      run(0.2);
      ASSERT_TRUE(pipe->isConnected());
      return;
    }
    FAIL() << "no Plus part in the bag";
  }

  // Walks up the parents, starting with the object itself, because renderers and colliders may sit
  // on children of the part.
  bool isPartOf(const platform::Transform& object, const Pipe& pipe) const {
    for (const platform::Transform* at = &object; at; at = at->parent()) {
      if (at == &pipe.transform()) return true;
    }
    return false;
  }

  /// Widgets drawn over the point: any visible graphic but the parts' own labels.
  std::string widgetOver(Vector2 point) const {
    const PipeLabelsUI* labels = platform::findObjectOfType<PipeLabelsUI>();
    for (platform::Graphic* graphic : platform::findObjectsOfType<platform::Graphic>()) {
      // A graphic can be invisible in three ways: disabled itself, under an inactive object, or
      // fully transparent. None of them hides a part.
      if (!graphic->enabled() || !graphic->sceneObject().activeInHierarchy() || graphic->renderColor().a <= 0.0f) continue;
      // Labels lie over their parts by design, so counting them would fail the points beneath
      // them.
      if (labels && isPartOfLabels(graphic->transform(), *labels)) continue;
      if (graphic->raycastHits(point)) return graphic->name();
    }
    return {};
  }
  static bool isPartOfLabels(const platform::Transform& object, const PipeLabelsUI& labels) {
    for (const platform::Transform* at = &object; at; at = at->parent()) {
      if (at == &labels.transform()) return true;
    }
    return false;
  }

  /// Something drawn between the eye and the point, other than the part itself.
  std::string objectBefore(Vector3 point, const Pipe& pipe) const {
    const Vector3 eye = camera().transform().position();
    for (platform::MeshRenderer* renderer : platform::findObjectsOfType<platform::MeshRenderer>()) {
      // The part itself must be left out: the point lies on its own face, so its box would be
      // reported.
      if (!renderer->enabled() || !renderer->sceneObject().activeInHierarchy() || isPartOf(renderer->transform(), pipe)) continue;
      // Tests the renderer's bounding box, not its mesh, so an object may be reported when only an
      // empty corner of its box is in the way.
      if (segmentCrosses(eye, point, renderer->bounds())) return renderer->name();
    }
    return {};
  }

  platform::ScriptedInput finger{engine};
  PipePanel* board = nullptr;
};

TEST_P(PipeBagVisibilityTest, EveryPartInTheBagIsSeenAndTakenAnywhereOnItsShape) {
  // A failed ASSERT in a helper only returns from that helper; this wrapper ends the test too,
  // before a null `board` is used.
  ASSERT_NO_FATAL_FAILURE(startLevel());
  ASSERT_NO_FATAL_FAILURE(plugAFirstPart());
  step();
  UIGameMenuCanvas* screen = platform::findObjectOfType<UIGameMenuCanvas>();
  platform::Transform* race = screen->menu()->find("DataPanel/RaceButton");
  ASSERT_TRUE(race && race->sceneObject().activeInHierarchy()) << "the RACE button shows";
  const PipeLabelsUI* labels = platform::findObjectOfType<PipeLabelsUI>();
  ASSERT_NE(labels, nullptr);

  const float width = static_cast<float>(platform::Screen::width());
  const float height = static_cast<float>(platform::Screen::height());
  for (Pipe* pipe : board->pipes()) {
    // The root and the part just plugged in are on the board, not in the bag.
    if (pipe == board->rootPipe() || pipe->isConnected()) continue;
    const Vector3 home = pipe->initialLocalPosition();
    ASSERT_EQ(pipe->transform().localPosition(), home) << pipe->name() << " waits in the bag";
    int points = 0;
    for (int i = 0; i < pipe->transform().childCount(); ++i) {
      const platform::Transform& piece = pipe->transform().child(i);
      const std::string& kind = piece.sceneObject().name();
      // Matches names that begin with "Cell", or exactly "Joint"; other children are not sampled.
      if (kind.rfind("Cell", 0) != 0 && kind != "Joint") continue;
      // Nine points on each piece, in its own frame: the centre, and 0.4 to either side along both
      // axes. The piece's transform then carries them into the world.
      for (float dx : {-0.4f, 0.0f, 0.4f}) {
        for (float dy : {-0.4f, 0.0f, 0.4f}) {
          const Vector3 point = piece.transformPoint(Vector3(dx, dy, 0.15f));  // on the front face
          const Vector2 at = screenOf(point);
          std::ostringstream where;
          where << pipe->name() << " (" << labels->labelOf(*pipe)->text() << ") " << kind << " at " << dx << "," << dy
                << ", screen " << at.x << "," << at.y;
          ++points;
          // The checks on a point do not stop the test, so one run lists all the points that are
          // hidden or out of reach.
          EXPECT_TRUE(at.x > 0.0f && at.x < width && at.y > 0.0f && at.y < height) << where.str() << " is off screen";
          const std::string widget = widgetOver(at);
          EXPECT_TRUE(widget.empty()) << where.str() << " is under the widget " << widget;
          const std::string object = objectBefore(point, *pipe);
          EXPECT_TRUE(object.empty()) << where.str() << " is behind " << object;

          // Presses for real at the same point, since a part can be in plain view while the press
          // picks a neighbour.
          finger.press(at);
          step();
          step();
          EXPECT_EQ(board->pickedPipe(), pipe) << where.str() << ": a press there does not hold the part";
          finger.release();
          step();
          step();
          // Fatal, unlike the checks above: the next points are computed from the part's position,
          // so a part that stayed away from home would spoil them.
          ASSERT_EQ(pipe->transform().localPosition(), home) << where.str() << ": let go, the part is home again";
        }
      }
    }
    // Guards against passing without a test: if no child matched the names, none of the checks
    // above would have run.
    EXPECT_GT(points, 0);

    const platform::Text* label = labels->labelOf(*pipe);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->sceneObject().activeInHierarchy()) << pipe->name();
    const Vector3 labelAt = label->transform().position();
    platform::RaycastHit hit;
    // The label's position is used as a screen point and cast into the scene. The PIPE mask keeps
    // other colliders from taking the hit, and the parent walk accepts a collider on a child of
    // the part.
    const bool onPart = platform::Physics::raycast(camera().screenPointToRay(labelAt), hit, 200.0f, Masks::PIPE) &&
                        hit.collider && isPartOf(hit.collider->transform(), *pipe);
    EXPECT_TRUE(onPart) << "the label " << label->text() << " is not on its part";
  }
}

// The first level of each pipe bag, at the smallest phone, a tall one and the reference shape.
INSTANTIATE_TEST_SUITE_P(
    Bags, PipeBagVisibilityTest,
    ::testing::Values(BagCase{1, {360, 640}}, BagCase{3, {360, 640}}, BagCase{5, {360, 640}}, BagCase{8, {360, 640}},
                      BagCase{1, {390, 844}}, BagCase{3, {390, 844}}, BagCase{5, {390, 844}}, BagCase{8, {390, 844}},
                      BagCase{1, {1080, 1920}}, BagCase{8, {1080, 1920}}),
    [](const ::testing::TestParamInfo<BagCase>& each) {
      // GoogleTest allows only letters, digits and underscores in these names and needs them
      // unique; level 1 on the smallest screen becomes "Level1At360x640".
      return "Level" + std::to_string(each.param.level) + "At" + std::to_string(each.param.screen.width) + "x" +
             std::to_string(each.param.screen.height);
    });

}  // namespace pipe_bag_visibility_test
