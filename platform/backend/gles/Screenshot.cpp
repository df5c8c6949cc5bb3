/*
 * Copies the framebuffer into memory in GL's bottom-up row order, which pixel lookups use directly
 * and PNG writing reverses. Capture needs a current context; the other methods work on the copy
 * alone.
 */
#include "platform/backend/gles/Screenshot.h"

#include <GLES3/gl3.h>

// The one translation unit that compiles the PNG writer.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

Screenshot Screenshot::capture(int width, int height) {
  Screenshot shot;
  shot.width_ = width;
  shot.height_ = height;
  shot.pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels_.data());
  return shot;
}

Color Screenshot::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  // In a 100-pixel-wide shot, (2, 3) starts at byte (3 * 100 + 2) * 4 = 1208.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return Color::fromBytes(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]);
}

Result<void> Screenshot::writePng(const std::string& path) const {
  if (width_ < 1 || height_ < 1) return Failure{"cannot write '" + path + "': the screenshot is empty"};
  const int stride = width_ * 4;
  // Alpha is written opaque: the window shows no transparency, and a viewer would.
  std::vector<std::uint8_t> rows(pixels_.size());
  for (int y = 0; y < height_; ++y) {
    // Output row y comes from row height - 1 - y: with 3 rows, the first written is row 2, the top
    // of the picture.
    const std::uint8_t* from = pixels_.data() + static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(stride);
    std::uint8_t* to = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    // Every fourth byte, at i = 3, 7, 11 and so on, is alpha.
    for (int i = 0; i < stride; ++i) to[i] = (i % 4 == 3) ? 255 : from[i];
  }
  if (stbi_write_png(path.c_str(), width_, height_, 4, rows.data(), stride) == 0) {
    return Failure{"cannot write '" + path + "' (is the folder there and writable?)"};
  }
  return {};
}

}  // namespace platform
