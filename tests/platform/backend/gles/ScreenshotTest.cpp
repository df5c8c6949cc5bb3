/*
 * Draws a frame through the render fixture, writes it as a PNG and checks the signature and the
 * header's size in the raw bytes, without decoding the picture. A second test checks that a path
 * that cannot be written gives an error result naming it.
 */
#include "platform/backend/gles/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/backend/RenderFixture.h"

namespace platform {
namespace {

using ScreenshotTest = render_test::RenderFixture;

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores integers with the most significant byte first: 00 00 01 2C reads as 300. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended over the higher bits.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST_F(ScreenshotTest, WritesThePictureAsAPngOfTheFrameSize) {
  camera({0.0f, 0.0f, -5.0f}, Color::green());
  const Screenshot shot = draw();
  EXPECT_TRUE(render_test::near(shot.pixel(0, 0), Color::green()));
  const std::string path = (std::filesystem::temp_directory_path() / "piperocket-screenshot-test.png").string();
  ASSERT_TRUE(shot.writePng(path).ok());
  const std::string png = readBytes(path);
  // Removed before the checks, so a failing one leaves no file behind.
  std::remove(path.c_str());
  // The signature takes 8 bytes and the IHDR chunk 25 (length, type, 13 of data, checksum), so the
  // offsets read below are in range.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(bigEndian(png, 16), static_cast<std::uint32_t>(kWidth));
  EXPECT_EQ(bigEndian(png, 20), static_cast<std::uint32_t>(kHeight));
}

TEST_F(ScreenshotTest, UnwritablePathIsAnErrorNamingIt) {
  camera();
  const Result<void> written = draw().writePng("/no/such/folder/shot.png");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find("/no/such/folder/shot.png"), std::string::npos) << written.error();
}

}  // namespace
}  // namespace platform
