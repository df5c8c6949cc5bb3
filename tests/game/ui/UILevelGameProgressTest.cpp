/*
 * Runs a progress bar frame by frame on a 400 by 40 background and checks both the ratio it
 * animates and the width it draws. The fixture builds the canvas, background and fill, hands the
 * two images and a speed to the component, and lets one frame pass before the test body starts.
 * The test then sets targets with update() and lets step() move the shown ratio towards them.
 */
#include "game/ui/UILevelGameProgress.h"

#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using platform::RectTransform;
using platform::SceneObject;

class UILevelGameProgressTest : public EngineFixture {
 protected:
  UILevelGameProgressTest() {
    platform::Screen::setSize(1080, 1920);
    SceneObject& canvas = SceneObject::create<RectTransform>("Canvas");
    canvas.addComponent<platform::Canvas>();
    SceneObject& back = SceneObject::create<RectTransform>("Background", canvas.transform());
    static_cast<RectTransform&>(back.transform()).setSizeDelta({400.0f, 40.0f});
    auto& background = back.addComponent<platform::Image>();
    SceneObject& fill = SceneObject::create<RectTransform>("Bar", back.transform());
    barRect = &static_cast<RectTransform&>(fill.transform());
    // Anchors on the parent's corners with a zero size delta make the fill exactly as wide as the
    // background, so a full bar is 400 units.
    barRect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    barRect->setSizeDelta({0.0f, 0.0f});
    bar = &fill.addComponent<platform::Image>();
    progress = &back.addComponent<UILevelGameProgress>();
    progress->setImages(background, *bar);
    progress->setProgressAnimateSpeed(0.5f);
    step();
  }

  float shownWidth() const { return barRect->rect().width; }

  RectTransform* barRect = nullptr;
  platform::Image* bar = nullptr;
  UILevelGameProgress* progress = nullptr;
};

TEST_F(UILevelGameProgressTest, TheFillClimbsAtItsSpeedAndDropsAtOnce) {
  progress->update(0.5f);
  EXPECT_TRUE(bar->enabled());
  for (int frame = 0; frame < 30; ++frame) step();  // half a second at 0.5 per second
  EXPECT_NEAR(progress->animatedRatio(), 0.25f, 0.01f);
  EXPECT_NEAR(shownWidth(), 100.0f, 4.0f);
  // Sixty more frames at this speed would add 0.5 to the 0.25 reached so far, so the exact
  // comparison passes only if the value stops at its target.
  for (int frame = 0; frame < 60; ++frame) step();
  EXPECT_EQ(progress->animatedRatio(), 0.5f) << "never past the ratio";
  EXPECT_NEAR(shownWidth(), 200.0f, 0.01f);

  progress->update(0.1f);
  step();
  EXPECT_EQ(progress->animatedRatio(), 0.1f);
  EXPECT_NEAR(shownWidth(), 40.0f, 0.01f);

  progress->initialize();
  EXPECT_FALSE(bar->enabled()) << "an empty bar shows no picture";
}

}  // namespace
