/*
 * Checks a gauge that takes its reading from the skybox material and not from the rocket. A test
 * writes the height and the target into the material, runs one frame and reads the ratio the gauge
 * passed to the progress bar. Until that material is set as the skybox, the ratio stays at zero.
 */
#include "game/ui/ClimbGaugeUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class ClimbGaugeUITest : public EngineFixture {
 protected:
  ClimbGaugeUITest() {
    auto& canvas = platform::SceneObject::create<platform::RectTransform>("Canvas");
    canvas.addComponent<platform::Canvas>();
    auto& track = platform::SceneObject::create<platform::RectTransform>("Track", canvas.transform());
    auto& background = track.addComponent<platform::Image>();
    auto& fill = platform::SceneObject::create<platform::RectTransform>("Fill", track.transform());
    progress = &track.addComponent<UILevelGameProgress>();
    progress->setImages(background, fill.addComponent<platform::Image>());
    track.addComponent<ClimbGaugeUI>().setProgress(*progress);
  }

  // Both values are written before the frame, so the gauge sees a matching pair.
  void climbTo(float height, float target) {
    sky->setFloat("_CurrentDistance", height);
    sky->setFloat("_Distance", target);
    step();
  }

  std::shared_ptr<platform::Material> sky = std::make_shared<platform::Material>("Sky", "SkyGradient");
  UILevelGameProgress* progress = nullptr;
};

TEST_F(ClimbGaugeUITest, ShowsTheHeightTheSkyHoldsOverTheTarget) {
  step();
  EXPECT_FLOAT_EQ(progress->ratio(), 0.0f) << "no sky yet";
  platform::RenderSettings::setSkybox(sky);
  struct Case {
    float height, target, ratio;
  };
  // 500 of 2000 is 0.25. Heights past the target stop at 1 and negative ones at 0, and a target of
  // zero gives 0 instead of a division by zero.
  for (const Case c : {Case{0.0f, 2000.0f, 0.0f}, Case{500.0f, 2000.0f, 0.25f}, Case{2100.0f, 2000.0f, 1.0f},
                       Case{-5.0f, 2000.0f, 0.0f}, Case{300.0f, 0.0f, 0.0f}}) {
    climbTo(c.height, c.target);
    EXPECT_FLOAT_EQ(progress->ratio(), c.ratio) << c.height << " of " << c.target;
  }
}

}  // namespace
