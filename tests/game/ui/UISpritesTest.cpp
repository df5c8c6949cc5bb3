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
  EXPECT_EQ(alphaAt(*rounded, 199, 40), 1.0f);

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
