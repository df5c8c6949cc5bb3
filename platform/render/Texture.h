#pragma once
// A named image asset: its size in pixels and, when the content is known to the core, its pixels as
// RGBA bytes. Textures are shared through std::shared_ptr like the other render assets; a texture
// that only names what the renderer loads has no pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

class Texture {
 public:
  /// Throws std::invalid_argument for a width or height below one pixel.
  Texture(std::string name, int width, int height);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }

  // ---- Pixels ----------------------------------------------------------------------------------
  // Rows from the bottom up, 4 bytes (R, G, B, A) per pixel.

  bool hasPixels() const { return !pixels_.empty(); }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// Refused (logged, nothing changes) unless `rgba` holds exactly width * height * 4 bytes.
  bool setPixels(std::vector<std::uint8_t> rgba);
  /// Transparent black where there are no pixels or (x, y) is outside the texture.
  Color getPixel(int x, int y) const;
  /// The first write gives a texture without pixels transparent black ones. Outside the texture:
  /// logged, nothing changes.
  void setPixel(int x, int y, Color color);
  /// Grows with every change of the pixels, so a renderer knows when its copy is stale.
  std::uint64_t revision() const { return revision_; }

 private:
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t offset(int x, int y) const;

  std::string name_;
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform
