#pragma once
// What the player sees, as pixels and as a PNG file: the colour buffer of the bound framebuffer
// read back before the frame is presented.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/storage/Result.h"

namespace platform {

class Screenshot {
 public:
  /// Reads the bound framebuffer (rows from the bottom up, RGBA).
  static Screenshot capture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Rows from the bottom up, 4 bytes per pixel.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// (x, y) from the lower-left corner; transparent black outside.
  Color pixel(int x, int y) const;
  /// Writes a PNG (top row first, as image files keep it). Fails with a message naming the path.
  Result<void> writePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
