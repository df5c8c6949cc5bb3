/*
 * Pixel bytes are stored in one flat row-by-row buffer that is either empty or exactly width *
 * height * 4 long. `setPixels` replaces it whole, while `setPixel` creates it on demand and writes
 * four bytes at `offset`. Both raise the revision only after a successful write.
 */
#include "platform/render/Texture.h"

#include <cmath>
#include <stdexcept>

#include "platform/log/Log.h"

namespace platform {
namespace {

std::uint8_t toByte(float channel) {
  // Clamping comes first because an out-of-range value would wrap in the byte cast; 0.5 becomes
  // 127.5 and rounds to 128.
  return static_cast<std::uint8_t>(std::lround(Mathf::clamp01(channel) * 255.0f));
}

}  // namespace

Texture::Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {
  if (width < 1 || height < 1) {
    // Uses `name_` because the parameter has already been moved from.
    throw std::invalid_argument("Texture '" + name_ + "': the size must be at least 1 x 1 pixels, not " +
                                std::to_string(width) + " x " + std::to_string(height));
  }
}

std::size_t Texture::offset(int x, int y) const {
  // Widened before multiplying so that large sizes don't overflow int. In a texture 4 wide, (1, 2)
  // lies at (2 * 4 + 1) * 4 = 36.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
}

bool Texture::setPixels(std::vector<std::uint8_t> rgba) {
  const std::size_t expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
  if (rgba.size() != expected) {
    Log::error("[Texture::setPixels] '{0}' is {1} x {2} pixels and needs {3} bytes, not {4}", name_, width_, height_,
               expected, rgba.size());
    return false;
  }
  pixels_ = std::move(rgba);
  ++revision_;
  return true;
}

Color Texture::getPixel(int x, int y) const {
  if (!hasPixels() || !inside(x, y)) return Color::clear();
  const std::size_t at = offset(x, y);
  return Color::fromBytes(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]);
}

void Texture::setPixel(int x, int y, Color color) {
  if (!inside(x, y)) {
    Log::error("[Texture::setPixel] ({0}, {1}) is outside '{2}', which is {3} x {4} pixels", x, y, name_, width_,
               height_);
    return;
  }
  // Follows the bounds check, so a refused write allocates nothing.
  if (!hasPixels()) pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  const std::size_t at = offset(x, y);
  pixels_[at] = toByte(color.r);
  pixels_[at + 1] = toByte(color.g);
  pixels_[at + 2] = toByte(color.b);
  pixels_[at + 3] = toByte(color.a);
  ++revision_;
}

}  // namespace platform
