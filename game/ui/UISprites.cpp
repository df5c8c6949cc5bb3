#include "game/ui/UISprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/render/Texture.h"

namespace {

int pixels(float length) { return std::max(1, static_cast<int>(std::lround(length))); }

/// White pixels whose alpha falls from 1 to 0 across the edge's one-pixel band. `distance(x, y)` is
/// the signed distance of a pixel centre to the shape's edge, in pixels, negative inside; a
/// template, so that the per-pixel call is inlined.
template <typename Distance>
std::shared_ptr<platform::Sprite> draw(const std::string& name, int width, int height, const Distance& distance) {
  auto texture = std::make_shared<platform::Texture>(name, width, height);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      rgba[at] = rgba[at + 1] = rgba[at + 2] = 255;
      // lround of a value in 0..255, without the library call: a float plus a half is exact in
      // double, and rounding half up is rounding half away from zero there.
      rgba[at + 3] = static_cast<std::uint8_t>(static_cast<double>(alpha * 255.0f) + 0.5);
    }
  }
  texture->setPixels(std::move(rgba));
  return platform::Sprite::create(std::move(texture));
}

float roundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
  const float qx = std::abs(x) - (halfWidth - radius);
  const float qy = std::abs(y) - (halfHeight - radius);
  // Off the corners one of the two is 0, and hypot(a, 0) is a exactly: only corner pixels need it.
  const float outside = qx > 0.0f && qy > 0.0f ? std::hypot(qx, qy) : std::max(qx, 0.0f) + std::max(qy, 0.0f);
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

/// Distance to the convex polygon of `corners` (counter-clockwise): the largest distance outside
/// one of its edges. Exact inside and near edges, which is all an anti-aliased edge needs.
float convexDistance(float x, float y, const std::vector<platform::Vector2>& corners) {
  float largest = -1e9f;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const platform::Vector2 a = corners[i];
    const platform::Vector2 b = corners[(i + 1) % corners.size()];
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    const float length = std::hypot(ex, ey);
    // Outward normal of a counter-clockwise edge: (ey, -ex).
    largest = std::max(largest, ((x - a.x) * ey - (y - a.y) * ex) / length);
  }
  return largest;
}

}  // namespace

std::shared_ptr<platform::Sprite> UISprites::roundedRectangle(platform::Vector2 size, float radius) {
  const int width = pixels(size.x);
  const int height = pixels(size.y);
  const float r = std::clamp(radius, 0.0f, static_cast<float>(std::min(width, height)) * 0.5f);
  const float halfWidth = static_cast<float>(width) * 0.5f;
  const float halfHeight = static_cast<float>(height) * 0.5f;
  return draw(fmt::format("ui/rounded_{0}x{1}_r{2}", width, height, pixels(r)), width, height,
              [=](float x, float y) { return roundedBoxDistance(x - halfWidth, y - halfHeight, halfWidth, halfHeight, r); });
}

std::shared_ptr<platform::Sprite> UISprites::circle(float diameter) {
  const int side = pixels(diameter);
  const float radius = static_cast<float>(side) * 0.5f;
  return draw(fmt::format("ui/circle_{0}", side), side, side,
              [=](float x, float y) { return std::hypot(x - radius, y - radius) - radius; });
}

std::shared_ptr<platform::Sprite> UISprites::arrowDown(platform::Vector2 size) {
  const int width = pixels(size.x);
  const int height = pixels(size.y);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Rows run from the bottom up, so a head at the bottom points down. Corners counter-clockwise.
  const std::vector<platform::Vector2> head = {{w * 0.5f, 0.0f}, {w, h * 0.5f}, {0.0f, h * 0.5f}};
  const std::vector<platform::Vector2> shaft = {{w * 0.35f, h * 0.45f}, {w * 0.65f, h * 0.45f}, {w * 0.65f, h}, {w * 0.35f, h}};
  return draw(fmt::format("ui/arrow_{0}x{1}", width, height), width, height, [=](float x, float y) {
    return std::min(convexDistance(x, y, head), convexDistance(x, y, shaft));
  });
}

std::shared_ptr<platform::Sprite> UISprites::triangle(platform::Vector2 size) {
  const int width = pixels(size.x);
  const int height = pixels(size.y);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const std::vector<platform::Vector2> corners = {{0.0f, 0.0f}, {w, 0.0f}, {w * 0.5f, h}};
  return draw(fmt::format("ui/triangle_{0}x{1}", width, height), width, height,
              [=](float x, float y) { return convexDistance(x, y, corners); });
}
