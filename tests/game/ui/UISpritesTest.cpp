#include "game/ui/UISprites.h"

#include <gtest/gtest.h>

#include "platform/render/Texture.h"

namespace {

float alphaAt(const platform::Sprite& sprite, int x, int y) { return sprite.texture()->getPixel(x, y).a; }

/// The pixel (x, y) of the whole `width` x `height` picture a sprite stands for: the same pixel
/// when it is not sliced; in a sliced one the corners' own pixels, the middle one in between.
platform::Color wholePixel(const platform::Sprite& sprite, int width, int height, int x, int y) {
  const platform::Sprite::Border border = sprite.border();
  const auto from = [](int at, int length, int kept, float low, float high) {
    if (low == 0.0f && high == 0.0f) return at;
    if (static_cast<float>(at) < low) return at;
    if (static_cast<float>(at) >= static_cast<float>(length) - high) return at - (length - kept);
    return static_cast<int>(low);  // the middle pixel
  };
  return sprite.texture()->getPixel(from(x, width, sprite.texture()->width(), border.left, border.right),
                                    from(y, height, sprite.texture()->height(), border.bottom, border.top));
}

TEST(UISpritesTest, ShapesAreWhiteWithTheirOutlineInTheAlpha) {
  const auto rounded = UISprites::roundedRectangle({200.0f, 80.0f}, 30.0f);
  ASSERT_NE(rounded, nullptr);
  const auto alpha = [&](int x, int y) { return wholePixel(*rounded, 200, 80, x, y).a; };
  EXPECT_EQ(wholePixel(*rounded, 200, 80, 100, 40), platform::Color::white());
  EXPECT_EQ(alpha(0, 0), 0.0f) << "the corner is cut";
  EXPECT_EQ(alpha(100, 0), 1.0f) << "the straight edge is not";
  EXPECT_EQ(alpha(199, 40), 1.0f);
  EXPECT_EQ(alpha(199, 79), 0.0f);
  EXPECT_EQ(alpha(10, 10), alpha(189, 69)) << "the corners mirror each other";

  const auto disc = UISprites::circle(64.0f);
  EXPECT_EQ(alphaAt(*disc, 32, 32), 1.0f);
  EXPECT_EQ(alphaAt(*disc, 1, 1), 0.0f);
  EXPECT_GT(alphaAt(*disc, 0, 32), 0.99f) << "the rim is soft";

  // Rows run bottom up: the arrow's tip is at the bottom, its shaft at the top.
  const auto arrow = UISprites::arrowDown({100.0f, 140.0f});
  EXPECT_EQ(alphaAt(*arrow, 50, 2), 1.0f);
  EXPECT_EQ(alphaAt(*arrow, 5, 2), 0.0f);
  EXPECT_EQ(alphaAt(*arrow, 50, 130), 1.0f);
  EXPECT_EQ(alphaAt(*arrow, 5, 130), 0.0f);

  const auto sign = UISprites::triangle({120.0f, 100.0f});
  EXPECT_EQ(alphaAt(*sign, 60, 90), 1.0f);
  EXPECT_EQ(alphaAt(*sign, 5, 90), 0.0f);
  EXPECT_EQ(alphaAt(*sign, 5, 1), 1.0f);
}

TEST(UISpritesTest, RoundedRectanglesKeepTheirCornersAndOneStraightPixelBetween) {
  struct Case {
    platform::Vector2 size;
    float radius;
    int textureWidth, textureHeight;
    float borderX, borderY;
  };
  const Case cases[] = {
      {{960.0f, 1200.0f}, 40.0f, 81, 81, 40.5f, 40.5f},
      {{760.0f, 56.0f}, 28.0f, 57, 56, 28.5f, 0.0f},  // a pill: its height is all curve
      {{44.0f, 220.0f}, 22.0f, 44, 45, 0.0f, 22.5f},
      {{57.0f, 57.0f}, 28.0f, 57, 57, 0.0f, 0.0f},    // nothing to leave out: a plain sprite
      {{300.0f, 100.0f}, 0.0f, 300, 100, 0.0f, 0.0f},  // square corners: no slices either
  };
  for (const Case& c : cases) {
    const auto sprite = UISprites::roundedRectangle(c.size, c.radius);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->width(), c.textureWidth) << c.size.x << " x " << c.size.y;
    EXPECT_EQ(sprite->texture()->height(), c.textureHeight) << c.size.x << " x " << c.size.y;
    EXPECT_EQ(sprite->border(), (platform::Sprite::Border{c.borderX, c.borderY, c.borderX, c.borderY}))
        << c.size.x << " x " << c.size.y;
  }
}

TEST(UISpritesTest, IconsAreDrawnInTheirSquare) {
  struct Case {
    const char* name;
    std::shared_ptr<platform::Sprite> sprite;
    // Fractions of the side, y up: a point the shape covers and one it leaves clear.
    float solidX, solidY, clearX, clearY;
  };
  const Case cases[] = {
      {"speaker", UISprites::speaker(120.0f), 0.45f, 0.5f, 0.8f, 0.5f},
      {"soundWaves", UISprites::soundWaves(120.0f), 0.82f, 0.5f, 0.5f, 0.5f},
      {"phone", UISprites::phone(120.0f), 0.34f, 0.5f, 0.5f, 0.55f},
      {"vibrationWaves", UISprites::vibrationWaves(120.0f), 0.13f, 0.5f, 0.5f, 0.5f},
      {"slash", UISprites::slash(120.0f), 0.5f, 0.5f, 0.2f, 0.2f},
      {"coin", UISprites::coin(120.0f), 0.5f, 0.12f, 0.5f + 0.33f, 0.5f},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.sprite, nullptr) << c.name;
    EXPECT_EQ(c.sprite->texture()->width(), 120) << c.name;
    EXPECT_EQ(c.sprite->texture()->height(), 120) << c.name;
    EXPECT_GT(alphaAt(*c.sprite, static_cast<int>(c.solidX * 120), static_cast<int>(c.solidY * 120)), 0.9f) << c.name;
    EXPECT_LT(alphaAt(*c.sprite, static_cast<int>(c.clearX * 120), static_cast<int>(c.clearY * 120)), 0.1f) << c.name;
  }
}

}  // namespace
