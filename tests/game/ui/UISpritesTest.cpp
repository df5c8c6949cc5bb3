/*
 * Generates four sprite shapes at given sizes and probes single pixels, expecting alpha 1 inside
 * the outline and 0 outside it.
 */
#include "game/ui/UISprites.h"

#include <gtest/gtest.h>

#include "platform/render/Texture.h"

namespace {

float alphaAt(const platform::Sprite& sprite, int x, int y) { return sprite.texture()->getPixel(x, y).a; }

TEST(UISpritesTest, ShapesAreWhiteWithTheirOutlineInTheAlpha) {
  const auto rounded = UISprites::roundedRectangle({200.0f, 80.0f}, 30.0f);
  ASSERT_NE(rounded, nullptr);
  EXPECT_EQ(rounded->texture()->width(), 200);
  EXPECT_EQ(rounded->texture()->height(), 80);
  EXPECT_EQ(rounded->texture()->getPixel(100, 40), platform::Color::white());
  EXPECT_EQ(alphaAt(*rounded, 0, 0), 0.0f) << "the corner is cut";
  EXPECT_EQ(alphaAt(*rounded, 100, 0), 1.0f) << "the straight edge is not";
  // Column 199 is the last of 200, and row 40 is half way up, clear of the 30 rounded off at each
  // corner.
  EXPECT_EQ(alphaAt(*rounded, 199, 40), 1.0f);

  const auto disc = UISprites::circle(64.0f);
  EXPECT_EQ(alphaAt(*disc, 32, 32), 1.0f);
  // This pixel is about 44 from the centre, well beyond the radius of 32.
  EXPECT_EQ(alphaAt(*disc, 1, 1), 0.0f);
  EXPECT_GT(alphaAt(*disc, 0, 32), 0.99f) << "the rim is soft";

  // Rows run bottom up: the arrow's tip is at the bottom, its shaft at the top.
  const auto arrow = UISprites::arrowDown({100.0f, 140.0f});
  EXPECT_EQ(alphaAt(*arrow, 50, 2), 1.0f);
  EXPECT_EQ(alphaAt(*arrow, 5, 2), 0.0f);
  EXPECT_EQ(alphaAt(*arrow, 50, 130), 1.0f);
  EXPECT_EQ(alphaAt(*arrow, 5, 130), 0.0f);

  const auto sign = UISprites::triangle({120.0f, 100.0f});
  // The triangle points up: at row 90 of 100 about a tenth of its width is left, some 12 pixels
  // around x = 60, while row 1 spans nearly all 120.
  EXPECT_EQ(alphaAt(*sign, 60, 90), 1.0f);
  EXPECT_EQ(alphaAt(*sign, 5, 90), 0.0f);
  EXPECT_EQ(alphaAt(*sign, 5, 1), 1.0f);
}

}  // namespace
