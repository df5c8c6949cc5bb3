/*
 * Checks how a light's setters treat bad input: nonsense is refused with a logged error, while an
 * out-of-range shadow strength is clamped without one being expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/log/Log.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using LightTest = EngineFixture;

TEST_F(LightTest, NonsenseValuesAreRefusedAndTheOldOnesKept) {
  Light& light = SceneObject::create("Sun").addComponent<Light>(LightType::Spot);
  light.setIntensity(2.0f);
  light.setRange(25.0f);
  light.setSpotAngle(60.0f);
  // Each call spoils one value, and the spot angle is tried at both ends, 0 and 180, which are
  // themselves refused.
  const std::function<void()> spoilers[] = {
      [&] { light.setIntensity(-1.0f); },  [&] { light.setIntensity(std::nanf("")); },
      [&] { light.setRange(0.0f); },       [&] { light.setSpotAngle(0.0f); },
      [&] { light.setSpotAngle(180.0f); },
  };
  // Captured only from here on, so the count of 5 belongs to the five spoilers alone.
  LogCapture log;
  for (const auto& spoil : spoilers) spoil();
  EXPECT_EQ(log.count(LogLevel::Error), 5u);
  EXPECT_TRUE(log.contains("'Sun'"));
  EXPECT_EQ(light.type(), LightType::Spot);
  EXPECT_EQ(light.intensity(), 2.0f);
  EXPECT_EQ(light.range(), 25.0f);
  EXPECT_EQ(light.spotAngle(), 60.0f);
}

TEST_F(LightTest, ShadowStrengthIsClampedToNoneAndBlack) {
  Light& light = SceneObject::create("Sun").addComponent<Light>();
  struct Case {
    float asked;
    float kept;
  };
  for (const Case c : {Case{0.35f, 0.35f}, Case{-2.0f, 0.0f}, Case{1.5f, 1.0f}, Case{1.0f, 1.0f}}) {
    light.setShadowStrength(c.asked);
    EXPECT_EQ(light.shadowStrength(), c.kept) << c.asked;
  }
  LogCapture log;
  // The last case above left the strength at 1, which is the value the refused NaN must leave in
  // place.
  light.setShadowStrength(std::nanf(""));
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_EQ(light.shadowStrength(), 1.0f) << "a NaN is refused, not clamped";
}

}  // namespace
}  // namespace platform
