/*
 * Checks that the atlas hands out one stable glyph per character and size, refuses new glyphs once
 * it is full, and makes room again when a new frame begins. Each test builds its own atlas, so no
 * glyphs carry over between tests. Tests that need real outlines load the default font from disk
 * and stop at once when that fails.
 */
#include "platform/backend/gles/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Font.h"

// Glyphs are rasterised on the CPU; only `texture()` needs a GL context, and these tests do not
// call it.
namespace platform {
namespace {

std::shared_ptr<const Font> defaultFont() {
  Result<std::shared_ptr<const Font>> font = Font::load(Font::defaultPath());
  return font ? *font : nullptr;
}

TEST(GlyphAtlasTest, GlyphIsMadeOnceAtEachSize) {
  const auto font = defaultFont();
  ASSERT_NE(font, nullptr);
  GlyphAtlas atlas;
  const GlyphAtlas::Glyph* small = atlas.glyph(*font, U'A', 12);
  const GlyphAtlas::Glyph* large = atlas.glyph(*font, U'A', 48);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(atlas.glyph(*font, U'A', 12), small) << "the same glyph, not a second copy";
  EXPECT_FALSE(small->empty);
  // The sizes differ by 48 / 12 = 4 times; asking for more than 3 leaves room for rounding at the
  // small size.
  EXPECT_GT(large->top - large->bottom, 3.0f * (small->top - small->bottom));
  EXPECT_GT(small->top, 0.0f) << "a capital stands on the baseline";
  EXPECT_NEAR(small->bottom, 0.0f, 1.0f);
  const GlyphAtlas::Glyph* space = atlas.glyph(*font, U' ', 12);
  ASSERT_NE(space, nullptr);
  EXPECT_TRUE(space->empty) << "nothing to draw, but the pen still advances";
}

TEST(GlyphAtlasTest, FullAtlasStartsOverAtTheNextFrame) {
  const auto font = defaultFont();
  ASSERT_NE(font, nullptr);
  GlyphAtlas atlas;
  // Each step asks for a size not made before, so each call needs new room. Unless the bound of
  // 2000 ends the loop, `size` is then the first one refused.
  int size = 60;
  while (atlas.glyph(*font, U'W', size) != nullptr && size < 2000) ++size;
  ASSERT_LT(size, 2000) << "the atlas fills up";
  EXPECT_EQ(atlas.glyph(*font, U'W', size + 1), nullptr) << "full until the frame ends";
  EXPECT_EQ(atlas.resets(), 0);
  atlas.beginFrame();
  EXPECT_EQ(atlas.resets(), 1);
  EXPECT_NE(atlas.glyph(*font, U'W', size), nullptr) << "room again";
  // Nothing was refused since the reset, so this frame start must leave the atlas alone.
  atlas.beginFrame();
  EXPECT_EQ(atlas.resets(), 1) << "an atlas with room keeps its glyphs";
}

TEST(GlyphAtlasTest, FontWithoutAFileHasNoGlyphs) {
  GlyphAtlas atlas;
  EXPECT_EQ(atlas.glyph(*Font::fallback(), U'A', 12), nullptr);
}

}  // namespace
}  // namespace platform
