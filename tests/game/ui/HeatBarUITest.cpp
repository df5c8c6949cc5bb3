/*
 * Drives a heat gauge built from its game template and checks that its stored value and its drawn
 * fill change together on update() and initialize() but separately on reset().
 */
#include "game/ui/HeatBarUI.h"

#include <gtest/gtest.h>

#include "game/content/GameScreenTemplates.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "support/EngineFixture.h"

namespace {

class HeatBarUITest : public EngineFixture {
 protected:
  HeatBarUI& bar = *platform::instantiate(GameScreenTemplates::heatBar()).getComponent<HeatBarUI>();
};

TEST_F(HeatBarUITest, TheFillFollowsTheHeatAndAResetOnlyForgetsIt) {
  ASSERT_NE(bar.innerBar(), nullptr);
  EXPECT_EQ(bar.innerBar()->type(), platform::Image::Type::Filled);
  bar.update(0.4f);
  EXPECT_EQ(bar.innerBar()->fillAmount(), 0.4f);
  EXPECT_EQ(bar.heatValue(), 0.4f);
  // Only the stored value drops to 0 here; the image keeps 0.4 until another call writes it.
  bar.reset();
  EXPECT_EQ(bar.heatValue(), 0.0f);
  EXPECT_EQ(bar.innerBar()->fillAmount(), 0.4f) << "the fill waits for the next update";
  bar.update(1.0f);
  EXPECT_EQ(bar.innerBar()->fillAmount(), 1.0f);
  // Unlike reset(), this also empties the drawn fill.
  bar.initialize();
  EXPECT_EQ(bar.innerBar()->fillAmount(), 0.0f);
}

TEST_F(HeatBarUITest, SetPointPlacesTheGaugeAtAWorldPosition) {
  bar.setPoint({320.0f, 1100.0f, 0.0f});
  EXPECT_EQ(bar.transform().position(), (platform::Vector3{320.0f, 1100.0f, 0.0f}));
}

}  // namespace
