/*
 * Checks that the cache shares a sprite under its name only while somebody holds it, and that
 * without an engine there is no cache and each call draws its own. The counter raised by dot()
 * tells a shared sprite from one drawn again.
 */
#include "platform/ui/SpriteCache.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

std::shared_ptr<Sprite> dot(int& made) {
  ++made;
  return Sprite::create(std::make_shared<Texture>("dot", 1, 1));
}

class SpriteCacheTest : public EngineFixture {};

TEST_F(SpriteCacheTest, ANameIsDrawnOnceWhileItsSpriteIsShown) {
  int made = 0;
  std::shared_ptr<Sprite> first = SpriteCache::made("ui/dot", [&] { return dot(made); });
  std::shared_ptr<Sprite> second = SpriteCache::made("ui/dot", [&] { return dot(made); });
  EXPECT_EQ(first, second);
  EXPECT_EQ(made, 1);
  EXPECT_NE(SpriteCache::made("ui/other", [&] { return dot(made); }), first) << "another name, another sprite";
  EXPECT_EQ(made, 2);

  // Nobody shows it any more: the cache did not keep it, and draws it again when asked.
  first.reset();
  second.reset();
  EXPECT_EQ(SpriteCache::current()->find("ui/dot"), nullptr);
  EXPECT_NE(SpriteCache::made("ui/dot", [&] { return dot(made); }), nullptr);
  EXPECT_EQ(made, 3);
}

TEST(SpriteCacheWithoutEngineTest, EveryCallMakesItsOwn) {
  ASSERT_EQ(SpriteCache::current(), nullptr);
  int made = 0;
  // Both temporary pointers live until the comparison is done, so the two sprites exist together
  // and cannot share an address.
  EXPECT_NE(SpriteCache::made("ui/dot", [&] { return dot(made); }), SpriteCache::made("ui/dot", [&] { return dot(made); }));
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace platform
