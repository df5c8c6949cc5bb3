/*
 * Checks how 64-bit identifiers from the window system become small finger ids that count up from
 * 0.
 */
#include "platform/input/FingerIds.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FingerIdsTest, AFingerKeepsItsIdWhileDownAndAReusedIdentifierIsANewFinger) {
  FingerIds fingers;
  const std::int64_t browserFinger = 9'000'000'001;  // identifiers come from the window system
  EXPECT_EQ(fingers.idOf(browserFinger), 0);
  EXPECT_EQ(fingers.idOf(7), 1);
  EXPECT_EQ(fingers.idOf(browserFinger), 0) << "the same finger moving";
  EXPECT_TRUE(fingers.knows(7));

  // Releasing forgets the identifier but does not hand id 0 out again: with 0 and 1 taken, the
  // next touch gets 2.
  fingers.release(browserFinger);
  EXPECT_FALSE(fingers.knows(browserFinger));
  EXPECT_EQ(fingers.idOf(browserFinger), 2) << "a later finger with the old identifier is another touch";
  EXPECT_EQ(fingers.idOf(7), 1);
}

}  // namespace
}  // namespace platform
