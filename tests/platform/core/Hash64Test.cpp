/*
 * Pins the 64-bit hash to fixed values for raw bytes, then checks that chained typed additions
 * depend on value, type and order. The comparisons start from fresh Hash64 objects, so no state
 * passes between them.
 */
#include "platform/core/Hash64.h"

#include <gtest/gtest.h>

namespace {

using platform::Hash64;

TEST(Hash64Test, BytesHashAsPublishedFnv1a) {
  EXPECT_EQ(Hash64().value(), 0xcbf29ce484222325u);
  EXPECT_EQ(Hash64().addBytes("a", 1).value(), 0xaf63dc4c8601ec8cu);
  EXPECT_EQ(Hash64().addBytes("foobar", 6).value(), 0x85944171f73967e8u);
}

TEST(Hash64Test, ValuesAndTheirOrderChangeTheHash) {
  EXPECT_EQ(Hash64().add(1.5f).add(2).value(), Hash64().add(1.5f).add(2).value());
  EXPECT_NE(Hash64().add(1).add(2).value(), Hash64().add(2).add(1).value());
  EXPECT_NE(Hash64().add(0.0f).value(), Hash64().add(-0.0f).value()) << "floats hash by their bits";
  EXPECT_NE(Hash64().add(1.0f).value(), Hash64().add(1.0).value()) << "a float is not the same double";
  EXPECT_NE(Hash64().add(true).value(), Hash64().add(false).value());
  // Both sides feed the letters abc in total, so the boundary between two strings has to reach the
  // hash as well.
  EXPECT_NE(Hash64().add("ab").add("c").value(), Hash64().add("a").add("bc").value());
}

}  // namespace
