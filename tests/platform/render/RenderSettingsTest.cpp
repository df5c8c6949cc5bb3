/*
 * Drives the fog, sky, ambient light and shadow plane through static calls on RenderSettings,
 * while the fixture keeps an engine running. The values live in a RenderSettingsState module of
 * that engine, absent until something is set, so reads before then answer with defaults. Setters
 * that get a bad value log one error and leave the old value standing, which the last two tests
 * count through a LogCapture. The fog tests compare visibility with values worked out by hand for
 * each mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/log/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using RenderSettingsTest = EngineFixture;

TEST_F(RenderSettingsTest, StartsWithoutFogOrSky) {
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_EQ(RenderSettings::fogVisibility(1000.0f), 1.0f) << "no fog, nothing hidden";
  // Comes after the reads above on purpose: a getter that created the module to answer would show
  // up here.
  EXPECT_EQ(engine.module<RenderSettingsState>(), nullptr) << "reading installs nothing";
}

TEST_F(RenderSettingsTest, FogAndSkyAreOneCallEachAndSurviveSceneLoads) {
  auto sky = std::make_shared<Material>("Sky", "Skybox/Gradient");
  sky->setColor("_TopColor", Color::blue());
  RenderSettings::setFog(true);
  RenderSettings::setFogColor(Color(0.8f, 0.6f, 0.9f));
  RenderSettings::setSkybox(sky);

  Scene& level = engine.createScene("Level");
  engine.setActiveScene(level);
  // Unloads the scene that was active when the values were set, so settings tied to a scene would
  // be lost before the checks below.
  engine.unloadScene(mainScene);
  step();

  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogColor(), Color(0.8f, 0.6f, 0.9f));
  ASSERT_EQ(RenderSettings::skybox(), sky);
  RenderSettings::skybox()->setColor("_BottomColor", Color::red());
  EXPECT_EQ(sky->getColor("_BottomColor"), Color::red()) << "the sky material is shared";
  RenderSettings::setFog(false);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogColor(), Color(0.8f, 0.6f, 0.9f))
      << "switching fog keeps its colour";
}

TEST_F(RenderSettingsTest, FogVisibilityFollowsTheMode) {
  RenderSettings::setFog(true);
  RenderSettings::setFogMode(FogMode::Linear);
  RenderSettings::setFogDistances(10.0f, 30.0f);
  EXPECT_FLOAT_EQ(RenderSettings::fogVisibility(5.0f), 1.0f);
  // Linear fog falls from 1 at the start distance to 0 at the end: (30 - 20) / (30 - 10) = 0.5.
  // The distances 5 and 40 lie outside that range and must clamp to 1 and 0.
  EXPECT_FLOAT_EQ(RenderSettings::fogVisibility(20.0f), 0.5f);
  EXPECT_FLOAT_EQ(RenderSettings::fogVisibility(40.0f), 0.0f);

  RenderSettings::setFogDensity(0.05f);
  RenderSettings::setFogMode(FogMode::Exponential);
  EXPECT_NEAR(RenderSettings::fogVisibility(20.0f), std::exp(-1.0f), 1e-6f);
  RenderSettings::setFogMode(FogMode::ExponentialSquared);
  EXPECT_NEAR(RenderSettings::fogVisibility(20.0f), std::exp(-1.0f), 1e-6f);
  // Density times distance is 1 at 20, and 1 squared is still 1, so both exponential modes agree
  // there. At 40 the product is 2 and its square 4, which tells the squared mode from the plain
  // one.
  EXPECT_NEAR(RenderSettings::fogVisibility(40.0f), std::exp(-4.0f), 1e-6f);
}

TEST_F(RenderSettingsTest, AmbientIsOneColourOrASkyAndGroundHemisphere) {
  RenderSettings::setAmbientHemisphere(Color(0.6f, 0.7f, 0.9f), Color(0.3f, 0.25f, 0.2f));
  EXPECT_EQ(RenderSettings::ambientLight(), Color(0.6f, 0.7f, 0.9f));
  EXPECT_EQ(RenderSettings::ambientGroundColor(), Color(0.3f, 0.25f, 0.2f));
  // One colour from every side, as before the hemisphere: it sets the ground too.
  RenderSettings::setAmbientLight(Color(0.4f, 0.4f, 0.4f));
  EXPECT_EQ(RenderSettings::ambientGroundColor(), Color(0.4f, 0.4f, 0.4f));
}

TEST_F(RenderSettingsTest, ShadowPlaneMustBeFinite) {
  RenderSettings::setShadowPlaneHeight(-2.0f);
  LogCapture log;
  RenderSettings::setShadowPlaneHeight(std::nanf(""));
  RenderSettings::setShadowPlaneHeight(INFINITY);
  EXPECT_EQ(log.count(LogLevel::Error), 2u);
  EXPECT_EQ(RenderSettings::shadowPlaneHeight(), -2.0f);
}

TEST_F(RenderSettingsTest, BadFogValuesAreRefused) {
  LogCapture log;
  RenderSettings::setFogDensity(-1.0f);
  RenderSettings::setFogDistances(50.0f, 20.0f);
  RenderSettings::setFogDistances(-1.0f, 20.0f);
  EXPECT_EQ(log.count(LogLevel::Error), 3u);
  // No valid fog value was set before, so these are the defaults. A reversed pair must change
  // neither distance, not just skip the bad one.
  EXPECT_EQ(RenderSettings::fogDensity(), 0.01f);
  EXPECT_EQ(RenderSettings::fogStartDistance(), 0.0f);
  EXPECT_EQ(RenderSettings::fogEndDistance(), 300.0f);
}

}  // namespace
}  // namespace platform
