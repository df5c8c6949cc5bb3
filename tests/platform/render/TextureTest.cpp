/*
 * Checks a texture's size and its optional pixels, which are stored as RGBA bytes. A texture
 * without pixels reads as clear, and the first valid write creates the whole buffer.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

TEST(TextureTest, ATextureNamesItsSizeAndMayCarryPixels) {
  Texture texture("hand", 4, 2);
  EXPECT_EQ(texture.name(), "hand");
  EXPECT_EQ(texture.width(), 4);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_FALSE(texture.hasPixels());
  EXPECT_EQ(texture.getPixel(1, 1), Color::clear());

  texture.setPixel(3, 1, Color(1.0f, 0.5f, 0.0f, 1.0f));
  ASSERT_TRUE(texture.hasPixels());
  EXPECT_EQ(texture.pixels().size(), 32u);
  // Channels are rounded to bytes: 0.5 * 255 = 127.5 becomes 128, so the colour read back isn't
  // exactly the one written.
  EXPECT_EQ(texture.getPixel(3, 1), Color::fromBytes(255, 128, 0, 255));
  EXPECT_EQ(texture.pixels()[(1 * 4 + 3) * 4 + 1], 128) << "rows from the bottom, RGBA";
  EXPECT_EQ(texture.getPixel(0, 0), Color::clear());
}

TEST(TextureTest, WrongSizesAndPlacesAreRefused) {
  EXPECT_THROW(Texture("empty", 0, 10), std::invalid_argument);
  Texture texture("tile", 2, 2);
  LogCapture log;
  // A 2 x 2 texture takes exactly 2 * 2 * 4 = 16 bytes, and 15 is one short.
  EXPECT_FALSE(texture.setPixels(std::vector<std::uint8_t>(15, 255)));
  texture.setPixel(2, 0, Color::white());
  EXPECT_EQ(log.count(LogLevel::Error), 2u);
  EXPECT_FALSE(texture.hasPixels());
  EXPECT_TRUE(texture.setPixels(std::vector<std::uint8_t>(16, 255)));
  EXPECT_EQ(texture.getPixel(1, 1), Color::white());
  EXPECT_EQ(texture.getPixel(-1, 0), Color::clear());
}

}  // namespace
}  // namespace platform
