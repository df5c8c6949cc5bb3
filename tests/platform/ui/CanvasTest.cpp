/*
 * Checks how a canvas turns screen pixels into units, in which order graphics are drawn, and how
 * group settings reach the graphics below them. The scaler tests build their own engine and scene
 * and pass screen sizes straight to scaleFactorFor(). The others run on UiFixture, put images
 * under canvases, and read the outcome through the draw order, render colours or world corners.
 * Changes are read back without stepping a frame, except for the tween, which needs frames to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace platform {
namespace {

using ui_test::UiFixture;

// Scale factors ------------------------------------------------------------------------------------

struct ScaleCase {
  const char* name;
  CanvasScaler::ScreenMatchMode mode;
  // Weight between the two ratios: 0 follows the width, 1 the height. The Expand row passes 0,
  // which as a weight would give 2, yet expects 1, because that mode takes the smaller ratio
  // whatever the weight.
  float match;
  Vector2 screen;
  float expected;
};

// With weight m the factor is (width / 1080)^(1 - m) * (height / 1920)^m. For 4320 by 1920 and m =
// 0.25 the ratios are 4 and 1, so the result is 4^0.75 = 2^1.5, about 2.83.
TEST(CanvasScalerTest, ScaleFactorsForAReferenceOf1080By1920) {
  const std::vector<ScaleCase> cases{
      {"the reference itself", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1080, 1920}, 1.0f},
      {"twice the reference", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.3f, {2160, 3840}, 2.0f},
      {"twice as wide, following the width", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, {2160, 1920}, 2.0f},
      {"twice as wide, following the height", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, {2160, 1920}, 1.0f},
      {"twice as wide, halfway: a geometric mean", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f,
       {2160, 1920}, std::sqrt(2.0f)},
      {"landscape, halfway: the ratios cancel", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1920, 1080},
       1.0f},
      {"a quarter of the way to the height", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.25f, {4320, 1920},
       std::pow(2.0f, 1.5f)},
      {"expand keeps the whole reference", CanvasScaler::ScreenMatchMode::Expand, 0.0f, {2160, 1920}, 1.0f},
      {"shrink fills the screen", CanvasScaler::ScreenMatchMode::Shrink, 0.0f, {2160, 1920}, 2.0f},
  };
  Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
  engine.createScene("Main");
  auto& scaler = SceneObject::create("Canvas").addComponent<CanvasScaler>();
  scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution({1080.0f, 1920.0f});
  for (const ScaleCase& scale : cases) {
    // One scaler serves all the rows, so mode and weight are both written for each; otherwise a
    // row would inherit them from the one before.
    scaler.setScreenMatchMode(scale.mode);
    scaler.setMatchWidthOrHeight(scale.match);
    EXPECT_NEAR(scaler.scaleFactorFor(scale.screen), scale.expected, 1e-4f) << scale.name;
  }
  // The loop leaves the scaler in Shrink mode, where a 100 by 100 screen would give 100 / 1080,
  // about 0.09. A result of 3 therefore comes from the fixed factor.
  scaler.setUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler.setScaleFactor(3.0f);
  EXPECT_EQ(scaler.scaleFactorFor({100.0f, 100.0f}), 3.0f) << "constant pixel size ignores the screen";
}

// A refused setter logs one error and leaves the stored value alone; the values read back are the
// defaults, as nothing valid was set before. A finite weight out of range is not refused but moved
// to the nearer bound.
TEST(CanvasScalerTest, BadSettingsAreRefused) {
  Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
  engine.createScene("Main");
  auto& scaler = SceneObject::create("Canvas").addComponent<CanvasScaler>();
  LogCapture log;
  scaler.setReferenceResolution({0.0f, 1920.0f});
  scaler.setScaleFactor(-1.0f);
  scaler.setMatchWidthOrHeight(std::nanf(""));
  EXPECT_EQ(log.count(LogLevel::Error), 3u);
  EXPECT_EQ(scaler.referenceResolution(), Vector2(800.0f, 600.0f));
  EXPECT_EQ(scaler.scaleFactor(), 1.0f);
  scaler.setMatchWidthOrHeight(7.0f);
  EXPECT_EQ(scaler.matchWidthOrHeight(), 1.0f) << "clamped";
}

// Canvases -----------------------------------------------------------------------------------------

class CanvasTest : public UiFixture {
 protected:
  Image& image(const std::string& name, Transform& parent) {
    return box(name, parent, {0, 0}, {100, 100}).sceneObject().addComponent<Image>();
  }

  // Lists names back to front, so the last one is the graphic on top.
  static std::vector<std::string> drawnNames() {
    std::vector<std::string> names;
    for (const Canvas::DrawnGraphic& drawn : Canvas::drawOrder()) names.push_back(drawn.graphic->name());
    return names;
  }
};

TEST_F(CanvasTest, ACanvasOnAPlainObjectMakesItAUiObjectAndInstallsTheEventSystem) {
  auto& object = SceneObject::create("Canvas");
  // The null check before the canvas is added proves that neither the fixture nor a plain object
  // installs the event system, so its later presence is the canvas's doing.
  ASSERT_EQ(engine.module<EventSystem>(), nullptr);
  Canvas& created = object.addComponent<Canvas>();
  EXPECT_NE(dynamic_cast<RectTransform*>(&object.transform()), nullptr);
  EXPECT_EQ(object.layer(), RectTransform::kUILayer);
  EXPECT_NE(engine.module<EventSystem>(), nullptr);
  EXPECT_EQ(created.rectTransform().rect(), Rect(-540.0f, -960.0f, 1080.0f, 1920.0f)) << "no scaler: one pixel per unit";
}

TEST_F(CanvasTest, CanvasesDrawBySortingOrderThenInHierarchyOrder) {
  Canvas& top = canvas("Top", 5);
  Canvas& bottom = canvas("Bottom", -1);
  Canvas& middle = canvas("Middle", 0);
  // Middle and Tied share sorting order 0, so their place in the scene decides: the one created
  // first draws first, underneath.
  Canvas& tied = canvas("Tied", 0);
  image("Top image", top.transform());
  Image& panel = image("Panel", bottom.transform());
  image("Panel child", panel.transform());
  image("Panel sibling", bottom.transform());
  image("Middle image", middle.transform());
  image("Tied image", tied.transform());
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Panel", "Panel child", "Panel sibling", "Middle image", "Tied image",
                                                    "Top image"}));

  bottom.setSortingOrder(10);
  EXPECT_EQ(drawnNames().back(), "Panel sibling") << "raising the sorting order puts a canvas on top";
}

TEST_F(CanvasTest, NestedCanvasesDrawWithTheirParentUnlessTheyOverrideTheSorting) {
  Canvas& root = canvas("Root", 0);
  Canvas& other = canvas("Other", 3);
  image("Other image", other.transform());
  image("First", root.transform());
  // The nested canvas sits between First and Last among the root's children, so its image must
  // come out between theirs while it does not override the sorting.
  auto& nestedObject = box("Nested", root.transform(), {0, 0}, {200, 200}).sceneObject();
  Canvas& nested = nestedObject.addComponent<Canvas>();
  image("Inside nested", nestedObject.transform());
  image("Last", root.transform());

  EXPECT_FALSE(nested.isRootCanvas());
  EXPECT_EQ(&nested.rootCanvas(), &root);
  EXPECT_EQ(nested.rectTransform().rect(), Rect(-100.0f, -100.0f, 200.0f, 200.0f)) << "laid out as a child";
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"First", "Inside nested", "Last", "Other image"}));

  nested.setOverrideSorting(true);
  // Order 4 counts against Other's 3 only once the override is on; the nested canvas then leaves
  // its place inside Root and draws last.
  nested.setSortingOrder(4);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"First", "Last", "Other image", "Inside nested"}));

  nested.setEnabled(false);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"First", "Last", "Other image"})) << "a disabled canvas draws nothing";
}

TEST_F(CanvasTest, OnlyEnabledGraphicsOnActiveObjectsOfEnabledCanvasesAreDrawn) {
  Canvas& root = canvas("Root");
  image("Shown", root.transform());
  image("Disabled", root.transform()).setEnabled(false);
  Image& hiddenParent = image("Inactive", root.transform());
  image("Under inactive", hiddenParent.transform());
  hiddenParent.sceneObject().setActive(false);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Shown"}));
  root.setEnabled(false);
  EXPECT_TRUE(drawnNames().empty());
}

TEST_F(CanvasTest, AMenuCanvasMovedUnderAContainerStillCoversTheScreen) {
  auto& container = SceneObject::create("UI Container");
  container.transform().setPosition({3.0f, 4.0f, 0.0f});
  container.transform().setLocalScale({2.0f, 2.0f, 2.0f});
  Canvas& menu = canvas("Menu");
  menu.transform().setParent(&container.transform(), true);
  EXPECT_TRUE(menu.isRootCanvas());
  const auto corners = menu.rectTransform().worldCorners();
  EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 1920.0f, 1e-3f);
}

// Canvas groups ------------------------------------------------------------------------------------

TEST_F(CanvasTest, GroupAlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
  Canvas& root = canvas("Root");
  Image& panel = image("Panel", root.transform());
  Image& row = image("Row", panel.transform());
  Image& cell = image("Cell", row.transform());
  // This alpha belongs to the panel's graphic and is not passed down: the panel shows 0.8 * 0.5 =
  // 0.4, while the cell gets 0.5 * 0.5 = 0.25 from the two groups alone.
  panel.setColor({1.0f, 1.0f, 1.0f, 0.8f});
  auto& panelGroup = panel.sceneObject().addComponent<CanvasGroup>();
  auto& rowGroup = row.sceneObject().addComponent<CanvasGroup>();
  panelGroup.setAlpha(0.5f);
  rowGroup.setAlpha(0.5f);

  EXPECT_FLOAT_EQ(CanvasGroup::effectAt(cell.sceneObject()).alpha, 0.25f);
  EXPECT_FLOAT_EQ(panel.renderColor().a, 0.4f) << "the graphic's own alpha times its group's";
  EXPECT_FLOAT_EQ(cell.renderColor().a, 0.25f);

  rowGroup.setIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(cell.renderColor().a, 0.5f) << "the panel's group no longer counts below the row";
  // Disabling the row's group also ends its ignoring of parents. Were that flag still honoured
  // without the group's alpha, the cell would read 1; were both alphas counted, 0.25.
  rowGroup.setEnabled(false);
  EXPECT_FLOAT_EQ(cell.renderColor().a, 0.5f) << "a disabled group counts for nothing, the panel's counts again";

  // The row's group is still disabled, so the panel's setting reaches the cell. The two flags are
  // independent: turning off interaction leaves ray casts blocked.
  panelGroup.setInteractable(false);
  EXPECT_FALSE(CanvasGroup::effectAt(cell.sceneObject()).interactable);
  EXPECT_TRUE(CanvasGroup::effectAt(cell.sceneObject()).blocksRaycasts);
}

TEST_F(CanvasTest, GroupAlphaIsClampedAndTweensLikeAnyAlpha) {
  Canvas& root = canvas("Root");
  auto& group = root.sceneObject().addComponent<CanvasGroup>();
  group.setAlpha(1.5f);
  EXPECT_EQ(group.alpha(), 1.0f);
  group.setAlpha(-0.5f);
  EXPECT_EQ(group.alpha(), 0.0f);
  {
    LogCapture log;
    group.setAlpha(std::nanf(""));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(group.alpha(), 0.0f);
  }
  Tween::alpha(group, 1.0f, 0.5f);
  // The 40 frames must add up to at least the tween's 0.5 seconds, that is 0.0125 seconds a frame
  // or more.
  engine.runFrames(40);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

}  // namespace
}  // namespace platform
