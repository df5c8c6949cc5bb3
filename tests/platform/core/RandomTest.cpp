/*
 * Checks a seeded random number generator in three ways: exact output for fixed seeds, bounds at
 * ordinary and extreme ranges, and evenness of the distribution. A generator is a stream whose
 * state moves on with the draws, so tests build their own from a constant seed and the order of
 * calls within a test matters. Adding or removing a draw shifts what follows it, which can change
 * the outcome of the statistical checks.
 */
#include "platform/core/Random.h"

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Worked out independently of this code, from the published algorithms (splitmix64 seeding,
// xoshiro128**, Lemire's bounded integers); every build must give these numbers.
TEST(RandomTest, SeedGivesPinnedSequence) {
  Random bits(42);
  const std::vector<std::uint32_t> expectedBits = {0x69e85a2au, 0xf843fad0u, 0x0105185fu,
                                                   0x8a1f1ea6u, 0xa66be2a9u, 0x9844904eu,
                                                   0xaf4213e7u, 0x85c95cd7u};
  for (std::uint32_t expected : expectedBits) {
    EXPECT_EQ(bits.nextUInt(), expected);
  }

  // The same stream seen through range(): the first word, 0x69e85a2a, is about 0.4137 of 2^32, and
  // scaled to 100 values that gives 41. The third, 0x0105185f, is about 0.004 and gives 0.
  Random integers(42);
  for (int expected : {41, 96, 0, 53, 65, 59, 68, 52, 83, 68}) {
    EXPECT_EQ(integers.range(0, 100), expected);
  }

  Random floats(42);
  for (float expected : {0.4137016832828522f, 0.9697872996330261f, 0.003983974922448397f}) {
    EXPECT_EQ(floats.value(), expected);
  }

  // A double uses up two 32-bit words: the second value here, 0.00398, matches the third word of
  // the bit sequence, and the third value, 0.65, matches the fifth.
  Random doubles(42);
  for (double expected : {0.413701663485213, 0.0039839967013189925, 0.6500837005662723}) {
    EXPECT_EQ(doubles.nextDouble(), expected);
  }

  EXPECT_EQ(Random().nextUInt(), 0x92495418u);  // the default seed
}

TEST(RandomTest, SameSeedSameSequenceDifferentSeedsDiffer) {
  Random first(7);
  Random second(7);
  Random other(8);
  std::vector<std::uint32_t> drawn;
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t value = first.nextUInt();
    drawn.push_back(value);
    EXPECT_EQ(second.nextUInt(), value);
    differences += other.nextUInt() != value ? 1 : 0;
  }
  // Two streams may agree at some position by chance, so a few equal draws out of 100 are
  // tolerated.
  EXPECT_GT(differences, 95);

  first.seed(7);  // reseeding restarts the sequence
  for (std::uint32_t value : drawn) {
    EXPECT_EQ(first.nextUInt(), value);
  }
}

TEST(RandomTest, EmptyRangesGiveTheirMinimum) {
  Random random(1);
  EXPECT_EQ(random.range(3, 3), 3);
  // Reversed integer bounds count as empty and give the first argument, here 5, not the smaller
  // one.
  EXPECT_EQ(random.range(5, 2), 5);
  EXPECT_EQ(random.rangeInclusive(4, 4), 4);
  EXPECT_EQ(random.rangeInclusive(5, 2), 5);
  EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, IntRangesStayInBoundsAndReachEveryValue) {
  Random random(3);
  std::set<int> exclusive;
  std::set<int> inclusive;
  for (int i = 0; i < 1000; ++i) {
    const int a = random.range(-2, 3);
    ASSERT_GE(a, -2);
    ASSERT_LT(a, 3);
    exclusive.insert(a);
    const int b = random.rangeInclusive(-2, 2);
    ASSERT_GE(b, -2);
    ASSERT_LE(b, 2);
    inclusive.insert(b);
  }
  EXPECT_EQ(exclusive, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(inclusive, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, WholeIntRangeDoesNotOverflow) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  Random random(4);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 100; ++i) {
    // The exclusive range holds 2^32 - 1 values, while the inclusive one below holds 2^32, a count
    // that no longer fits in 32 bits and would wrap to zero.
    EXPECT_NE(random.range(kMin, kMax), kMax);
    const int value = random.rangeInclusive(kMin, kMax);
    negative = negative || value < 0;
    positive = positive || value > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(RandomTest, FloatsStayInBounds) {
  Random random(5);
  for (int i = 0; i < 10000; ++i) {
    const float a = random.range(-1.5f, 2.5f);
    ASSERT_GE(a, -1.5f);
    ASSERT_LE(a, 2.5f);
    // Reversed float bounds need only give something between the two, unlike reversed integer
    // bounds, which must give the first argument.
    const float reversed = random.range(2.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 2.0f);
    // value() may reach 1 itself, while nextDouble() below must stay under it.
    const float unit = random.value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
    const double fraction = random.nextDouble();
    ASSERT_GE(fraction, 0.0);
    ASSERT_LT(fraction, 1.0);
  }
  // The width of this range is twice the largest float, which overflows to infinity if computed as
  // a float; the result must still be finite.
  const float extreme = random.range(-std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::max());
  EXPECT_LE(extreme, std::numeric_limits<float>::max());
  EXPECT_GE(extreme, -std::numeric_limits<float>::max());
}

// Seeds are fixed, so these statistical checks give the same answer on every run.
TEST(RandomTest, SmallRangeIsUniform) {
  Random random(6);
  constexpr int kDraws = 100000;
  std::array<int, 10> buckets{};
  for (int i = 0; i < kDraws; ++i) {
    ++buckets[static_cast<std::size_t>(random.range(0, 10))];
  }
  double chiSquare = 0.0;
  const double expected = kDraws / 10.0;
  for (int count : buckets) {
    // With 10000 draws expected in a bucket, a count of 10100 adds 100 * 100 / 10000 = 1 to the
    // sum.
    chiSquare += (count - expected) * (count - expected) / expected;
  }
  EXPECT_LT(chiSquare, 30.0);  // 9 degrees of freedom: above 27.9 one time in a thousand
}

TEST(RandomTest, LargeRangeHasNoBias) {
  // [-2^31, 2^30) spans 3 * 2^30, so 32 bits cover it 4/3 times: taking them modulo the span would
  // put half the draws in the first third, and scaling them without rejection would put half the
  // draws on every third value.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kThird = 1 << 30;
  Random random(7);
  constexpr int kDraws = 30000;
  int inFirstThird = 0;
  int onEveryThird = 0;
  for (int i = 0; i < kDraws; ++i) {
    const int value = random.range(kMin, kThird);
    inFirstThird += value < kMin + kThird ? 1 : 0;
    // The offset from kMin can reach almost 3 * 2^30, too much for an int, so the subtraction is
    // done in long long.
    onEveryThird += (static_cast<long long>(value) - kMin) % 3 == 0 ? 1 : 0;
  }
  // The standard deviation of such a share over 30000 draws is about 0.003, so 0.02 leaves ample
  // room for chance yet catches a share of one half.
  EXPECT_NEAR(static_cast<double>(inFirstThird) / kDraws, 1.0 / 3.0, 0.02);
  EXPECT_NEAR(static_cast<double>(onEveryThird) / kDraws, 1.0 / 3.0, 0.02);
}

}  // namespace
}  // namespace platform
