/*
 * Checks that anchors, pivot, position and size produce the right rectangle, both in local units
 * and in screen pixels, and that this holds when the parent, the screen or the transform changes.
 * A table of placements is run on three screens; the tests after it change one property at a time
 * and read the neighbours that should move or stay. Most edits show at once, but a new screen size
 * reaches existing canvases with the next frame or a forced update. The last tests have no canvas
 * and cover how a plain transform is replaced by a RectTransform on an existing object.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"

namespace platform {
namespace {

using ui_test::Placement;
using ui_test::UiFixture;

// Neighbouring floats near 3840, the largest coordinate in the table, are about 0.00024 apart, so
// this allows a few steps of rounding and still catches an error of a hundredth of a pixel.
constexpr float kTolerance = 1e-3f;

void expectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " y";
}

// Compares position and size separately through the overload above, so a failure says which of the
// two is off and on which axis.
void expectNear(const Rect& actual, const Rect& expected, const std::string& what) {
  expectNear(actual.position(), expected.position(), what + " position");
  expectNear(actual.size(), expected.size(), what + " size");
}

// Drops z, which the layout checks do not look at.
Vector2 planar(Vector3 point) { return {point.x, point.y}; }

// Layout table -------------------------------------------------------------------------------------
// Six placements under a root canvas on three screens: the reference portrait screen (scale 1), the
// same shape at twice the pixels (scale 2, the same units), and a wider screen matched on its height
// (scale 1, a wider canvas, which only stretched rectangles follow).

struct Screenful {
  const char* name;
  int width;
  int height;
  float match;
};

// What one placement must give on one screen. The rectangle is measured from its own pivot, so a
// pivot at the lower-left corner gives a position of (0, 0); the corners are pixels from the lower
// left of the screen.
struct Expected {
  Rect rect;  // local units
  Vector2 lowerLeftPixel;
  Vector2 upperRightPixel;
};

struct LayoutCase {
  const char* name;
  Placement placement;
  // Distance from the anchorMin point to the lower-left corner, as offsetMax is from anchorMax to
  // the upper-right one. Both are relative to the anchors and so hold for all three screens, which
  // is why they stand outside `perScreen`.
  Vector2 offsetMin;
  Vector2 offsetMax;
  // Matched to kScreens by index, so the two must keep the same order and length.
  std::array<Expected, 3> perScreen;  // portrait, doubled, wide
};

const std::array<Screenful, 3> kScreens{{{"portrait", 1080, 1920, 0.5f},
                                         {"doubled", 2160, 3840, 0.5f},
                                         {"wide", 1440, 1920, 1.0f}}};

// A placement lists anchorMin, anchorMax, pivot, anchored position and size delta. Take the middle
// half: on the portrait screen its anchors stand at 0.25 and 0.75 of 1080, that is 270 and 810,
// and the position adds 5, giving 275 to 815. Doubled, these pixels become 550 and 1630. On the
// wide screen the anchors are at 360 and 1080, giving 365 to 1085.
const std::vector<LayoutCase> kLayouts{
    {"centred point",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f}},
     {-100.0f, -50.0f},
     {100.0f, 50.0f},
     {{{{-100, -50, 200, 100}, {440, 910}, {640, 1010}},
       {{-100, -50, 200, 100}, {880, 1820}, {1280, 2020}},
       {{-100, -50, 200, 100}, {620, 910}, {820, 1010}}}}},
    {"lower-left corner",
     {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 20.0f}, {200.0f, 100.0f}},
     {10.0f, 20.0f},
     {210.0f, 120.0f},
     {{{{0, 0, 200, 100}, {10, 20}, {210, 120}},
       {{0, 0, 200, 100}, {20, 40}, {420, 240}},
       {{0, 0, 200, 100}, {10, 20}, {210, 120}}}}},
    {"upper-right corner",
     {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -20.0f}, {200.0f, 100.0f}},
     {-210.0f, -120.0f},
     {-10.0f, -20.0f},
     {{{{-200, -100, 200, 100}, {870, 1800}, {1070, 1900}},
       {{-200, -100, 200, 100}, {1740, 3600}, {2140, 3800}},
       {{-200, -100, 200, 100}, {1230, 1800}, {1430, 1900}}}}},
    {"stretched with a margin",
     {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-40.0f, -60.0f}},
     {20.0f, 30.0f},
     {-20.0f, -30.0f},
     {{{{-520, -930, 1040, 1860}, {20, 30}, {1060, 1890}},
       {{-520, -930, 1040, 1860}, {40, 60}, {2120, 3780}},
       {{-700, -930, 1400, 1860}, {20, 30}, {1420, 1890}}}}},
    {"top bar",
     {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 150.0f}},
     {0.0f, -150.0f},
     {0.0f, 0.0f},
     {{{{-540, -150, 1080, 150}, {0, 1770}, {1080, 1920}},
       {{-540, -150, 1080, 150}, {0, 3540}, {2160, 3840}},
       {{-720, -150, 1440, 150}, {0, 1770}, {1440, 1920}}}}},
    {"middle half, pivot at its corner",
     {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.0f, 0.0f}, {5.0f, 0.0f}, {0.0f, 80.0f}},
     {5.0f, 0.0f},
     {5.0f, 80.0f},
     {{{{0, 0, 540, 80}, {275, 960}, {815, 1040}},
       {{0, 0, 540, 80}, {550, 1920}, {1630, 2080}},
       {{0, 0, 720, 80}, {365, 960}, {1085, 1040}}}}},
};

class RectTransformLayoutTest : public UiFixture {};

TEST_F(RectTransformLayoutTest, AnchorsPivotPositionAndSizeGiveTheRectAndItsScreenCorners) {
  for (std::size_t s = 0; s < kScreens.size(); ++s) {
    const Screenful& screen = kScreens[s];
    // Set before the canvas is created, so that the canvas is laid out for this size from the
    // start; an existing one would not follow until the next frame.
    Screen::setSize(screen.width, screen.height);
    Canvas& root = canvas(std::string("Canvas ") + screen.name, 0, screen.match);
    for (const LayoutCase& layout : kLayouts) {
      const std::string what = std::string(layout.name) + " on the " + screen.name + " screen";
      RectTransform& rect = place(layout.name, root.transform(), layout.placement);
      const Expected& expected = layout.perScreen[s];
      expectNear(rect.rect(), expected.rect, what + ": rect");
      expectNear(rect.anchoredPosition(), layout.placement.anchoredPosition, what + ": anchored position");
      expectNear(rect.offsetMin(), layout.offsetMin, what + ": offsetMin");
      expectNear(rect.offsetMax(), layout.offsetMax, what + ": offsetMax");
      const std::array<Vector3, 4> corners = rect.worldCorners();
      expectNear(planar(corners[0]), expected.lowerLeftPixel, what + ": lower-left corner");
      // The corners run clockwise from the lower left, so 1 and 3 are put together from the two
      // expected corners.
      expectNear(planar(corners[1]), {expected.lowerLeftPixel.x, expected.upperRightPixel.y}, what + ": upper-left corner");
      expectNear(planar(corners[2]), expected.upperRightPixel, what + ": upper-right corner");
      expectNear(planar(corners[3]), {expected.upperRightPixel.x, expected.lowerLeftPixel.y}, what + ": lower-right corner");
    }
    // Takes the placed boxes with it, so the next screen starts without a canvas left from this
    // one.
    Object::destroyImmediate(root.sceneObject());
  }
}

TEST_F(RectTransformLayoutTest, TheRootCanvasCoversTheScreenInItsOwnUnits) {
  Screen::setSize(2160, 1920);
  Canvas& root = canvas("Canvas", 0, 0.5f);  // the width ratio 2 and the height ratio 1 blend to sqrt 2
  const float scale = std::sqrt(2.0f);
  EXPECT_NEAR(root.scaleFactor(), scale, 1e-5f);
  RectTransform& rect = root.rectTransform();
  // The canvas measures about 1527 by 1358 units; times the scale of 1.414 that is the 2160 by
  // 1920 pixels checked below.
  expectNear(rect.rect().size(), {2160.0f / scale, 1920.0f / scale}, "canvas size");
  expectNear(planar(rect.position()), {1080.0f, 960.0f}, "canvas centre");
  EXPECT_NEAR(rect.lossyScale().x, scale, 1e-5f);
  expectNear(planar(rect.worldCorners()[0]), {0.0f, 0.0f}, "lower-left of the screen");
  expectNear(planar(rect.worldCorners()[2]), {2160.0f, 1920.0f}, "upper-right of the screen");
}

TEST_F(RectTransformLayoutTest, ChildrenFollowTheirParentsRectangleAtOnce) {
  Canvas& root = canvas("Canvas");
  // With its pivot and anchors at the lower left the panel covers (10, 20) to (210, 120), which
  // puts its centre at (110, 70). No frame is stepped in this test, so the children have to follow
  // as soon as the panel is changed.
  RectTransform& panel = place("Panel", root.transform(), {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}});
  RectTransform& centred = box("Centred", panel, {0, 0}, {50, 50});
  RectTransform& filling = place("Filling", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
  expectNear(planar(centred.position()), {110.0f, 70.0f}, "centre of the panel in pixels");

  panel.setSizeDelta({400.0f, 100.0f});
  expectNear(planar(centred.position()), {210.0f, 70.0f}, "centre of the wider panel");
  expectNear(centred.anchoredPosition(), {0.0f, 0.0f}, "the anchored position stays");
  // A stretched child's size is the parent's plus its size delta: 400 - 20 = 380 and 100 - 20 =
  // 80.
  expectNear(filling.rect().size(), {380.0f, 80.0f}, "a stretched child takes the new size");

  // The pivot point stays at (10, 20) but is now the upper-right corner, so the 400 by 100 panel
  // reaches down and left to (-390, -80), with its centre at (-190, -30).
  panel.setPivot({1.0f, 1.0f});
  expectNear(panel.anchoredPosition(), {10.0f, 20.0f}, "moving the pivot keeps the anchored position");
  expectNear(planar(panel.worldCorners()[0]), {-390.0f, -80.0f}, "so the rectangle moves");
  expectNear(planar(centred.position()), {-190.0f, -30.0f}, "and its children with it");
}

TEST_F(RectTransformLayoutTest, OffsetsMoveOneEdgeAndKeepTheOther) {
  Canvas& root = canvas("Canvas");
  RectTransform& bar = place("Bar", root.transform(), {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 50}, {0, 100}});
  expectNear(bar.rect(), {-540, -50, 1080, 100}, "a bar along the bottom");

  // An offset setter changes size and anchored position together. The width falls from 1080 to
  // 810, and as the pivot is in the middle the position has to shift by half of the 270, to -135,
  // for the left edge to stay.
  bar.setOffsetMax({-270.0f, bar.offsetMax().y});  // pulls the right edge in by a quarter of the screen
  expectNear(planar(bar.worldCorners()[0]), {0.0f, 0.0f}, "the left edge stays");
  expectNear(planar(bar.worldCorners()[2]), {810.0f, 100.0f}, "the right edge moved");
  expectNear(bar.sizeDelta(), {-270.0f, 100.0f}, "the size delta says what the anchors do not give");

  bar.setOffsetMin({100.0f, 10.0f});
  expectNear(planar(bar.worldCorners()[0]), {100.0f, 10.0f}, "the lower-left corner moved");
  expectNear(planar(bar.worldCorners()[2]), {810.0f, 100.0f}, "the upper-right corner stays");

  // Asks for a final width, whatever the anchors span. They span 1080 here, so the size delta has
  // to become 300 - 1080 = -780.
  bar.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.0f);
  EXPECT_NEAR(bar.rect().width, 300.0f, kTolerance);
}

TEST_F(RectTransformLayoutTest, AScreenChangeReachesTheLayoutAtTheNextFrame) {
  Canvas& root = canvas("Canvas", 0, 1.0f);
  RectTransform& corner = place("Corner", root.transform(), {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}});
  RectTransform& full = place("Full", root.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});

  // Matched on the height the scale stays 1 and the canvas grows to 1440 units, so the corner box
  // ends at 1440 - 10 = 1430 and 1920 - 20 = 1900.
  Screen::setSize(1440, 1920);
  step();
  expectNear(planar(corner.worldCorners()[2]), {1430.0f, 1900.0f}, "the corner follows the screen's corner");
  expectNear(corner.anchoredPosition(), {-10.0f, -20.0f}, "at the same anchored position");
  expectNear(full.rect().size(), {1440.0f, 1920.0f}, "a stretched rectangle follows the screen's size");

  Screen::setSize(720, 1280);  // matched on the height: two thirds of a pixel per unit
  // Updates the layout without running a frame. The scale is 1280 / 1920, and 720 pixels divided
  // by it are 1080 units again.
  Canvas::forceUpdateCanvases();
  expectNear(full.rect().size(), {1080.0f, 1920.0f}, "in units");
  expectNear(planar(full.worldCorners()[2]), {720.0f, 1280.0f}, "in pixels");
}

// Position as the transform sees it ---------------------------------------------------------------

TEST_F(RectTransformLayoutTest, TheLocalPositionIsTheLayout) {
  Canvas& root = canvas("Canvas");
  // Anchored to the lower-left corner of a canvas at scale 1, so anchored position and screen
  // pixels are the same numbers.
  RectTransform& rect = place("Box", root.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 200}, {50, 50}});
  expectNear(planar(rect.position()), {100.0f, 200.0f}, "world position in screen pixels");

  rect.setPosition({300.0f, 400.0f, 0.0f});
  expectNear(rect.anchoredPosition(), {300.0f, 400.0f}, "moving the transform moves the layout");

  // The local position counts from the canvas's pivot at its centre, not from the anchor: x is 300
  // - 540 = -240 and goes to -180. The anchored position moves by the same 60, to 360.
  Tween::moveLocalX(rect, rect.localPosition().x + 60.0f, 0.5f);
  engine.runFrames(40);
  expectNear(rect.anchoredPosition(), {360.0f, 400.0f}, "a tween of the local position");
  EXPECT_NEAR(rect.localPosition().z, 0.0f, kTolerance);
}

TEST_F(RectTransformLayoutTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPosition) {
  Canvas& root = canvas("Canvas");
  RectTransform& left = place("Left", root.transform(), {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {300, 0}});
  // Right is a strip 300 wide along the right edge, from x = 780 to 1080, while Left starts at 0.
  // An item 10 units into Right is therefore at 790.
  RectTransform& right = place("Right", root.transform(), {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {300, 0}});
  RectTransform& item = place("Item", left, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}});

  item.setParent(&right, false);
  expectNear(item.anchoredPosition(), {10.0f, 10.0f}, "without keeping the world pose: the same place in the new parent");
  expectNear(planar(item.worldCorners()[0]), {790.0f, 10.0f}, "which is on the right");

  // Left's corner is at the screen's origin, so keeping the pixels means an anchored position of
  // 790, well outside the strip; the item is not pulled back into its parent.
  item.setParent(&left, true);
  expectNear(planar(item.worldCorners()[0]), {790.0f, 10.0f}, "keeping the world pose: the same pixels");
  expectNear(item.anchoredPosition(), {790.0f, 10.0f}, "at a new anchored position");
}

TEST_F(RectTransformLayoutTest, ScreenPointsInsideTheRectangleFollowRotationAndScale) {
  Canvas& root = canvas("Canvas");
  RectTransform& rect = box("Box", root.transform(), {0, 0}, {200, 100});  // centred on (540, 960)
  // The box covers (440, 910) to (640, 1010): this point is 5 pixels inside its lower-left corner,
  // and the next is 5 above its top edge.
  EXPECT_TRUE(rect.containsScreenPoint({445.0f, 915.0f}));
  EXPECT_FALSE(rect.containsScreenPoint({545.0f, 1015.0f}));

  // A quarter turn swaps the sides, so the box now covers x 490 to 590 and y 860 to 1060.
  rect.setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  EXPECT_TRUE(rect.containsScreenPoint({545.0f, 1050.0f})) << "now tall";
  EXPECT_FALSE(rect.containsScreenPoint({630.0f, 960.0f})) << "and narrow";

  rect.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  EXPECT_FALSE(rect.containsScreenPoint({540.0f, 960.0f})) << "seen edge-on it covers nothing";

  rect.setLocalEulerAngles({0.0f, 0.0f, 0.0f});
  // A z scale of 0 leaves a transform that has no inverse in three dimensions. The test must still
  // work for a flat rectangle, which now covers x 490 to 590, so it cannot depend on such an
  // inverse.
  rect.setLocalScale({0.5f, 0.5f, 0.0f});
  EXPECT_TRUE(rect.containsScreenPoint({580.0f, 960.0f}));
  EXPECT_FALSE(rect.containsScreenPoint({600.0f, 960.0f})) << "half the width";
}

TEST_F(RectTransformLayoutTest, ValuesThatAreNotFiniteAreRefused) {
  Canvas& root = canvas("Canvas");
  RectTransform& rect = box("Box", root.transform(), {5, 5}, {200, 100});
  LogCapture log;
  // One bad component refuses the whole call: the valid height of 10 is dropped as well and the
  // size stays 200 by 100. The same goes for the y values of the two calls below.
  rect.setSizeDelta({std::nanf(""), 10.0f});
  rect.setAnchoredPosition({INFINITY, 0.0f});
  rect.setAnchors({0.0f, 0.0f}, {std::nanf(""), 1.0f});
  EXPECT_EQ(log.count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.contains("'Box'"));
  expectNear(rect.sizeDelta(), {200.0f, 100.0f}, "size");
  expectNear(rect.anchoredPosition(), {5.0f, 5.0f}, "position");
  expectNear(rect.anchorMax(), {0.5f, 0.5f}, "anchors");
}

// Becoming a UI object ----------------------------------------------------------------------------

using RectTransformInstallTest = EngineFixture;

TEST_F(RectTransformInstallTest, TheRectTransformTakesThePlaceOfThePlainTransform) {
  auto& parent = SceneObject::create("Parent");
  auto& object = SceneObject::create("Object", parent.transform());
  auto& child = SceneObject::create("Child", object.transform());
  object.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
  object.transform().setLocalScale({2.0f, 2.0f, 2.0f});
  // A handle and a plain reference are taken before the replacement because they end differently:
  // the handle turns empty at once, while the reference may still be asked isAlive() until the
  // frame ends. No frame is stepped here for that reason.
  const Ref<Transform> old(object.transform());
  const Transform& taken = object.transform();

  RectTransform& rect = object.addComponent<RectTransform>();

  EXPECT_FALSE(old) << "the plain transform is gone";
  EXPECT_FALSE(taken.isAlive()) << "a reference taken before reads a dead transform until the frame ends";
  EXPECT_EQ(&object.transform(), &rect);
  EXPECT_EQ(object.getComponent<Transform>(), &rect);
  // The count of 1 shows a replacement and not an addition. Parent, children, local position and
  // scale are carried over, and the links from both neighbours point to the new transform.
  EXPECT_EQ(object.componentCount(), 1);
  EXPECT_EQ(rect.parent(), &parent.transform());
  EXPECT_EQ(parent.transform().child(0).sceneObject().name(), "Object");
  ASSERT_EQ(rect.childCount(), 1);
  EXPECT_EQ(&rect.child(0), &child.transform());
  EXPECT_EQ(child.transform().parent(), &rect);
  EXPECT_EQ(rect.localPosition(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(rect.localScale(), Vector3(2.0f, 2.0f, 2.0f));
  EXPECT_EQ(object.layer(), RectTransform::kUILayer);
  EXPECT_EQ(&object.addComponent<RectTransform>(), &rect) << "a second request returns the same one";
}

TEST_F(RectTransformInstallTest, AnObjectOnItsOwnLayerKeepsIt) {
  auto& object = SceneObject::create("Object");
  // The layer is set before the RectTransform is added, since that is the moment when an object on
  // the default layer would be moved to the UI layer.
  object.setLayer(8);
  object.addComponent<RectTransform>();
  EXPECT_EQ(object.layer(), 8);
}

TEST_F(RectTransformInstallTest, CreatingAUiObjectUnderAUiParentLaysItOut) {
  auto& parent = SceneObject::create<RectTransform>("Parent");
  auto& parentRect = *parent.getComponent<RectTransform>();
  // With the pivot at the lower left, local positions under this parent count from that corner, so
  // its upper-right corner is at (300, 200), the same numbers as its size.
  parentRect.setPivot({0.0f, 0.0f});
  parentRect.setSizeDelta({300.0f, 200.0f});
  auto& child = SceneObject::create<RectTransform>("Child", parentRect);
  auto& rect = *child.getComponent<RectTransform>();
  EXPECT_EQ(rect.parent(), &parentRect);
  rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  expectNear(planar(rect.localPosition()), {300.0f, 200.0f}, "pinned to the parent's upper-right corner");
}

TEST_F(RectTransformInstallTest, ComponentsKeepRunningAfterTheReplacement) {
  // A component that does nothing but count its updates, so a lost or doubled registration after
  // the transform is replaced shows in the total: one frame before and two after make 3.
  struct Counter : Component {
    int updates = 0;
    void update() override { ++updates; }
  };
  auto& object = SceneObject::create("Object");
  auto& counter = object.addComponent<Counter>();
  step();
  object.addComponent<RectTransform>();
  step();
  step();
  EXPECT_EQ(counter.updates, 3);
}

}  // namespace
}  // namespace platform
