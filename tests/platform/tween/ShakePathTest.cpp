/*
 * Checks the random path behind a shake: how many turns generate() makes, how they are directed
 * and sized, and how offsetAt() interpolates between them. Each test seeds its own Random, so a
 * run is repeatable, and compares properties of the turns and not particular random values.
 */
#include "platform/tween/ShakePath.h"

#include <cmath>
#include <cstddef>

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace platform {
namespace {

TEST(ShakePathTest, TurnsVibratoTimesASecond) {
  Random random(1);
  // The count is duration times vibrato: 1.5 * 50 = 75 here and 0.5 * 10 = 5 below.
  EXPECT_EQ(ShakePath::generate(1.5f, Vector3(1, 1, 1), 50, 90.0f, true, random).turns().size(), 75u);
  EXPECT_EQ(ShakePath::generate(0.5f, Vector3(1, 1, 1), 10, 90.0f, true, random).turns().size(), 5u);
  // However short, a shake turns at least once.
  EXPECT_EQ(ShakePath::generate(0.01f, Vector3(1, 1, 1), 10, 90.0f, true, random).turns().size(), 1u);
  // A negative vibrato is raised to the same minimum of one turn.
  EXPECT_EQ(ShakePath::generate(1.0f, Vector3(1, 1, 1), -5, 90.0f, true, random).turns().size(), 1u);
}

TEST(ShakePathTest, EachTurnHeadsWithinRandomnessOfStraightBack) {
  for (float randomness : {0.0f, 30.0f, 90.0f}) {
    SCOPED_TRACE(randomness);
    Random random(3);
    const ShakePath path = ShakePath::generate(2.0f, Vector3(1, 1, 1), 20, randomness, false, random);
    const auto& turns = path.turns();
    for (std::size_t i = 1; i < turns.size(); ++i) {
      // The angle is measured from the reverse of the previous turn, so a randomness of 0 means
      // straight back and forth. The first turn has no predecessor, and 0.05 degrees allows for
      // rounding.
      EXPECT_LE(Vector3::angle(turns[i], -turns[i - 1]), randomness + 0.05f) << "turn " << i;
    }
  }
}

TEST(ShakePathTest, FadeOutShrinksTheTurnsLinearly) {
  Random random(5);
  const ShakePath faded = ShakePath::generate(1.0f, Vector3(2, 2, 2), 4, 90.0f, true, random);
  // Turn i of 4 has length 2 * (1 - i / 4): the first keeps full strength and the last still has a
  // quarter of it.
  const float expected[] = {2.0f, 1.5f, 1.0f, 0.5f};
  ASSERT_EQ(faded.turns().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(faded.turns()[i].magnitude(), expected[i], 1e-5f);

  const ShakePath steady = ShakePath::generate(1.0f, Vector3(2, 2, 2), 4, 90.0f, false, random);
  for (const Vector3& turn : steady.turns()) EXPECT_NEAR(turn.magnitude(), 2.0f, 1e-5f);
}

TEST(ShakePathTest, OffsetGoesFromRestThroughTheTurnsBackToRest) {
  Random random(9);
  const ShakePath path = ShakePath::generate(1.0f, Vector3(1, 1, 1), 3, 90.0f, false, random);
  const auto& turns = path.turns();
  ASSERT_EQ(turns.size(), 3u);
  // Four segments of a quarter each: rest, turn 0, turn 1, turn 2, rest.
  EXPECT_EQ(path.offsetAt(0.0f), Vector3::zero());
  EXPECT_TRUE(approximately(path.offsetAt(0.125f), turns[0] * 0.5f));
  EXPECT_TRUE(approximately(path.offsetAt(0.25f), turns[0]));
  // 0.625 is two and a half segments in, halfway between turn 1 and turn 2.
  EXPECT_TRUE(approximately(path.offsetAt(0.625f), (turns[1] + turns[2]) * 0.5f));
  EXPECT_EQ(path.offsetAt(1.0f), Vector3::zero());
  EXPECT_EQ(path.offsetAt(1.3f), Vector3::zero());
  EXPECT_EQ(path.offsetAt(-0.2f), Vector3::zero());
  // A default-constructed path has no turns and must stay at rest.
  EXPECT_EQ(ShakePath().offsetAt(0.5f), Vector3::zero());
}

}  // namespace
}  // namespace platform
