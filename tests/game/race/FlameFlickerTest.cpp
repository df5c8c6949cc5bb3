/*
 * Checks how a flame's flicker moves with the clock and with the engine's heat. The wobble
 * function is sampled alone first, for its range and its pace. Then a flicker component works on a
 * real particle system for some frames while a test rocket supplies the heat, and the emitted size
 * and speed are compared with their starting values. The cold run comes first, because the hot run
 * is judged against its longest flame.
 */
#include "game/race/FlameFlicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/race/Rocket.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

/// A rocket whose heat the test sets.
struct HeatedRocket : Rocket {
  // Writes the inherited field directly, so heat can be set without flying.
  void setHeat(float heat) { _heat = heat; }
};

using FlameFlickerTest = EngineFixture;

TEST(FlameFlickerWobbleTest, ChangesAboutFrequencyTimesASecondWithinItsRange) {
  struct Case {
    float frequency;
  };
  for (const Case c : {Case{15.0f}, Case{20.0f}}) {
    SCOPED_TRACE(c.frequency);
    // Sampled finely over ten seconds: every value in range, and the direction of change turns
    // about as often as new levels come (each level is a peak or a trough, or lies between).
    int turns = 0;
    float previous = FlameFlicker::wobble(0.0f, c.frequency);
    float previousChange = 0.0f;
    for (int i = 1; i <= 10000; ++i) {
      const float value = FlameFlicker::wobble(static_cast<float>(i) * 0.001f, c.frequency);
      ASSERT_GE(value, -1.0f);
      ASSERT_LE(value, 1.0f);
      const float change = value - previous;
      // The product is negative only when a rise follows a fall or the reverse.
      if (change * previousChange < 0.0f) ++turns;
      // A flat sample leaves the last real direction in place, so a turn across a plateau still
      // counts.
      if (change != 0.0f) previousChange = change;
      previous = value;
    }
    // At frequency 15, ten seconds hold 150 levels: more than 60 turns are required here and at
    // most 151 allowed below.
    EXPECT_GT(turns, static_cast<int>(c.frequency * 10.0f * 0.4f));
    EXPECT_LE(turns, static_cast<int>(c.frequency * 10.0f) + 1);
    EXPECT_EQ(FlameFlicker::wobble(3.21f, c.frequency), FlameFlicker::wobble(3.21f, c.frequency)) << "the clock alone";
  }
}

TEST_F(FlameFlickerTest, FlameStretchesWithinItsAmplitudeAndLengthensWithHeat) {
  SceneObject& ship = SceneObject::create("Rocket");
  auto& rocket = ship.addComponent<HeatedRocket>();
  SceneObject& flameObject = SceneObject::create("Flame", ship.transform());
  flameObject.transform().setLocalScale(Vector3(2.0f, 2.0f, 2.0f));
  platform::ParticleSettings settings;
  // Both ranges have a maximum of twice the minimum, the ratio the checks in the loop expect to
  // survive.
  settings.startSize = platform::FloatRange(1.0f, 2.0f);
  settings.startSpeed = platform::FloatRange(10.0f, 20.0f);
  auto& flame = flameObject.addComponent<platform::ParticleSystem>(settings);
  auto& flicker = flameObject.addComponent<FlameFlicker>();
  flicker.setRocket(&rocket);
  // The speed sets the flame's length, the size its width; the transform is someone else's.
  const auto lengths = [&](float heat) {
    rocket.setHeat(heat);
    float shortest = 1e9f, longest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
      step();
      const platform::FloatRange size = flame.settings.startSize;
      const platform::FloatRange speed = flame.settings.startSpeed;
      EXPECT_NEAR(size.max, 2.0f * size.min, 1e-5f) << "the range keeps its shape";
      // The width moves by half the amplitude around 1, and the bound is the same for a cold and a
      // hot engine.
      EXPECT_NEAR(size.min, 1.0f, 0.5f * flicker.amplitude + 1e-5f);
      EXPECT_NEAR(speed.max, 2.0f * speed.min, 1e-4f);
      EXPECT_EQ(flameObject.transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));
      shortest = std::min(shortest, speed.min);
      longest = std::max(longest, speed.min);
    }
    return std::pair{shortest, longest};
  };
  const auto [coldShortest, coldLongest] = lengths(0.0f);
  EXPECT_GE(coldShortest, 10.0f * (1.0f - flicker.amplitude) - 1e-4f);
  EXPECT_LE(coldLongest, 10.0f * (1.0f + flicker.amplitude) + 1e-4f);
  // The full swing is 20 times the amplitude, from 10 * (1 - a) to 10 * (1 + a); over half of it
  // must appear within 120 frames.
  EXPECT_GT(coldLongest - coldShortest, 10.0f * flicker.amplitude) << "it flickers";
  const auto [hotShortest, hotLongest] = lengths(1.0f);
  // Compares the shortest hot flame with the longest cold one, so the heat must outweigh the
  // flicker.
  EXPECT_GT(hotShortest, coldLongest * 1.05f) << "a hot engine's flame is longer";
  // Flicker and heat multiply, so the upper bound is the product of both at their largest.
  EXPECT_LE(hotLongest, 10.0f * (1.0f + flicker.amplitude) * (1.0f + flicker.heatStretch) + 1e-3f);
}

}  // namespace
