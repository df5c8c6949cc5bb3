#include "game/ui/UISprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/render/Texture.h"
#include "platform/ui/SpriteCache.h"

namespace {

// Rounds to the nearest pixel but never below 1, so 12.6 gives 13 and 0.2 gives 1. That keeps
// textures from being empty and polygon edges from having zero length.
int pixels(float length) { return std::max(1, static_cast<int>(std::lround(length))); }

/// The alpha of a pixel whose centre lies `d` pixels outside the edge: 1 to 0 across a one-pixel
/// band. lround of a value in 0..255, without the library call: a float plus a half is exact in
/// double, and rounding half up is rounding half away from zero there.
std::uint8_t edgeAlpha(float d) {
  const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(static_cast<double>(alpha * 255.0f) + 0.5);
}

enum class Symmetry { None, BothAxes };

/// White pixels whose alpha falls from 1 to 0 across the edge's one-pixel band. `distance(x, y)` is
/// the signed distance of a pixel centre to the shape's edge, in pixels, negative inside; a
/// template, so that the per-pixel call is inlined. A shape symmetric about both centre lines
/// (measured from the centre, so a pixel and its mirror image get the same bits) is worked out for
/// one quarter and mirrored.
template <typename Distance>
std::shared_ptr<platform::Texture> drawTexture(const std::string& name, int width, int height, const Distance& distance,
                                               Symmetry symmetry = Symmetry::None) {
  auto texture = std::make_shared<platform::Texture>(name, width, height);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
  const auto set = [&](int x, int y, std::uint8_t alpha) {
    rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + 3] = alpha;
  };
  const bool mirrored = symmetry == Symmetry::BothAxes;
  const int rows = mirrored ? (height + 1) / 2 : height;
  const int columns = mirrored ? (width + 1) / 2 : width;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const std::uint8_t alpha = edgeAlpha(distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      set(x, y, alpha);
      if (!mirrored) continue;
      set(width - 1 - x, y, alpha);
      set(x, height - 1 - y, alpha);
      set(width - 1 - x, height - 1 - y, alpha);
    }
  }
  texture->setPixels(std::move(rgba));
  return texture;
}

/// The sprite of the picture `name`, drawn once for the running engine (SpriteCache).
template <typename Distance>
std::shared_ptr<platform::Sprite> draw(const std::string& name, int width, int height, const Distance& distance,
                                       Symmetry symmetry = Symmetry::None) {
  return platform::SpriteCache::made(
      name, [&] { return platform::Sprite::create(drawTexture(name, width, height, distance, symmetry)); });
}

float roundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
  const float qx = std::abs(x) - (halfWidth - radius);
  const float qy = std::abs(y) - (halfHeight - radius);
  // Off the corners one of the two is 0, and hypot(a, 0) is a exactly: only corner pixels need it.
  const float outside = qx > 0.0f && qy > 0.0f ? std::hypot(qx, qy) : std::max(qx, 0.0f) + std::max(qy, 0.0f);
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

/// A convex polygon of counter-clockwise corners, its edges worked out once for every pixel.
class ConvexPolygon {
 public:
  ConvexPolygon(std::initializer_list<platform::Vector2> corners)
      : ConvexPolygon(std::vector<platform::Vector2>(corners)) {}
  explicit ConvexPolygon(const std::vector<platform::Vector2>& corners) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const platform::Vector2 a = corners[i];
      const platform::Vector2 b = corners[(i + 1) % corners.size()];
      edges_.push_back({a.x, a.y, b.x - a.x, b.y - a.y, std::hypot(b.x - a.x, b.y - a.y)});
    }
  }

  /// The largest distance outside one of its edges. Exact inside and near edges, which is all an
  /// anti-aliased edge needs.
  float distance(float x, float y) const {
    float largest = -1e9f;
    for (const Edge& edge : edges_) {
      // Outward normal of a counter-clockwise edge: (ey, -ex).
      largest = std::max(largest, ((x - edge.x) * edge.ey - (y - edge.y) * edge.ex) / edge.length);
    }
    return largest;
  }

 private:
  struct Edge {
    float x, y;    // where it starts
    float ex, ey;  // to where it ends
    float length;
  };
  std::vector<Edge> edges_;
};

/// Distance to the segment from `a` to `b`, less half of `width`: a stroke with round ends.
float strokeDistance(float x, float y, platform::Vector2 a, platform::Vector2 b, float width) {
  const float ex = b.x - a.x, ey = b.y - a.y;
  const float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
  return std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)) - width * 0.5f;
}

/// An arc of `radius` round `centre` that spans `halfAngle` radians either side of `direction`
/// (radians, 0 pointing right), drawn `width` thick with round ends; its ends worked out once.
class Arc {
 public:
  Arc(platform::Vector2 centre, float radius, float direction, float halfAngle, float width)
      : centre_(centre), radius_(radius), direction_(direction), halfAngle_(halfAngle), halfWidth_(width * 0.5f) {
    for (const int side : {0, 1}) {
      const float end = direction + (side == 1 ? halfAngle : -halfAngle);
      ends_[side] = {centre.x + radius * std::cos(end), centre.y + radius * std::sin(end)};
    }
  }

  /// The distance of (x, y) to the arc, given the angle of (x, y) round the centre and its distance
  /// from it, which arcs round one centre share.
  float distance(float x, float y, float angle, float fromCentre) const {
    const float off = std::remainder(angle - direction_, 2.0f * 3.14159265f);
    if (std::abs(off) <= halfAngle_) return std::abs(fromCentre - radius_) - halfWidth_;
    const platform::Vector2 end = ends_[off > 0.0f ? 1 : 0];
    return std::hypot(x - end.x, y - end.y) - halfWidth_;
  }

  /// The distance to the nearest of `arcs`, which share one centre.
  template <std::size_t N>
  static float nearest(const std::array<Arc, N>& arcs, float x, float y) {
    const platform::Vector2 centre = arcs[0].centre_;
    const float angle = std::atan2(y - centre.y, x - centre.x);
    const float fromCentre = std::hypot(x - centre.x, y - centre.y);
    float nearest = 1e9f;
    for (const Arc& arc : arcs) nearest = std::min(nearest, arc.distance(x, y, angle, fromCentre));
    return nearest;
  }

 private:
  platform::Vector2 centre_;
  float radius_, direction_, halfAngle_, halfWidth_;
  platform::Vector2 ends_[2];  // at direction - halfAngle, at direction + halfAngle
};

/// An icon in a square of `side` pixels whose shape is given in fractions of the side (0 to 1,
/// y up), so every size draws the same picture.
template <typename UnitDistance>
std::shared_ptr<platform::Sprite> icon(const char* name, float side, const UnitDistance& unitDistance) {
  const int pixelSide = pixels(side);
  const float scale = static_cast<float>(pixelSide);
  return draw(fmt::format("ui/{0}_{1}", name, pixelSide), pixelSide, pixelSide,
              [=](float x, float y) { return unitDistance(x / scale, y / scale) * scale; });
}

constexpr float kStroke = 0.085f;

}  // namespace

std::shared_ptr<platform::Sprite> UISprites::speaker(float side) {
  const ConvexPolygon box{{0.14f, 0.38f}, {0.32f, 0.38f}, {0.32f, 0.62f}, {0.14f, 0.62f}};
  const ConvexPolygon cone{{0.28f, 0.38f}, {0.52f, 0.16f}, {0.52f, 0.84f}, {0.28f, 0.62f}};
  return icon("speaker", side, [&](float x, float y) { return std::min(box.distance(x, y), cone.distance(x, y)); });
}

std::shared_ptr<platform::Sprite> UISprites::soundWaves(float side) {
  const std::array<Arc, 2> waves{Arc({0.5f, 0.5f}, 0.16f, 0.0f, 0.75f, kStroke),
                                 Arc({0.5f, 0.5f}, 0.32f, 0.0f, 0.75f, kStroke)};
  return icon("sound_waves", side, [&](float x, float y) { return Arc::nearest(waves, x, y); });
}

std::shared_ptr<platform::Sprite> UISprites::phone(float side) {
  return icon("phone", side, [](float x, float y) {
    const float outline = std::abs(roundedBoxDistance(x - 0.5f, y - 0.5f, 0.16f, 0.3f, 0.06f)) - kStroke * 0.5f;
    const float button = std::hypot(x - 0.5f, y - 0.29f) - 0.035f;
    return std::min(outline, button);
  });
}

std::shared_ptr<platform::Sprite> UISprites::vibrationWaves(float side) {
  constexpr float kHalf = 0.5f;
  constexpr float kPi = 3.14159265f;
  const platform::Vector2 centre{0.5f, 0.5f};
  const float width = kStroke * 0.8f;
  const std::array<Arc, 4> waves{Arc(centre, 0.25f, 0.0f, kHalf, width), Arc(centre, 0.25f, kPi, kHalf, width),
                                 Arc(centre, 0.37f, 0.0f, kHalf, width), Arc(centre, 0.37f, kPi, kHalf, width)};
  return icon("vibration_waves", side, [&](float x, float y) { return Arc::nearest(waves, x, y); });
}

std::shared_ptr<platform::Sprite> UISprites::slash(float side) {
  return icon("slash", side, [](float x, float y) {
    return strokeDistance(x, y, {0.16f, 0.84f}, {0.84f, 0.16f}, kStroke * 1.65f);
  });
}

std::shared_ptr<platform::Sprite> UISprites::coin(float side) {
  const ConvexPolygon upright{{0.44f, 0.3f}, {0.56f, 0.3f}, {0.56f, 0.7f}, {0.44f, 0.7f}};
  return icon("coin", side, [&](float x, float y) {
    const float centre = std::hypot(x - 0.5f, y - 0.5f);
    const float disc = centre - 0.46f;
    const float groove = std::abs(centre - 0.33f) - 0.035f;
    const float mark = upright.distance(x, y);
    // The disc with the groove and the upright mark cut out of it.
    return std::max(disc, -std::min(groove, mark));
  });
}

namespace {

/// How a rounded rectangle of `length` pixels along one axis, corners of `radius`, is cut in
/// slices: the pixels past the corner's curve are the straight part, all alike, so the texture
/// keeps the corners' pixels and one straight pixel between them (`kept`), and `dropped` straight
/// pixels are left out.
struct Slicing {
  int kept;
  int dropped;
};

Slicing slicingOf(int length, float radius) {
  // The first pixel whose centre lies past the corner's curve.
  const int straight = static_cast<int>(std::ceil(radius - 0.5f));
  const int kept = 2 * straight + 1;
  // Below half a pixel of radius the inside's edge pixels are not all alike: no slices then.
  if (radius < 0.5f || length <= kept) return {length, 0};
  return {kept, length - kept};
}

}  // namespace

std::shared_ptr<platform::Sprite> UISprites::roundedRectangle(platform::Vector2 size, float radius) {
  const int width = pixels(size.x);
  const int height = pixels(size.y);
  const float r = std::clamp(radius, 0.0f, static_cast<float>(std::min(width, height)) * 0.5f);
  const std::string name = fmt::format("ui/rounded_{0}x{1}_r{2}", width, height, pixels(r));
  return platform::SpriteCache::made(name, [&] {
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    const Slicing across = slicingOf(width, r);
    const Slicing up = slicingOf(height, r);
    // Every pixel of the texture is the whole picture's own, worked out where it lies in the
    // whole: those right of (above) the middle pixel shifted past the pixels left out.
    const float middleX = static_cast<float>(across.kept / 2 + 1);
    const float middleY = static_cast<float>(up.kept / 2 + 1);
    const float shiftX = static_cast<float>(across.dropped);
    const float shiftY = static_cast<float>(up.dropped);
    auto texture = drawTexture(name, across.kept, up.kept, [=](float x, float y) {
      const float wholeX = x < middleX ? x : x + shiftX;
      const float wholeY = y < middleY ? y : y + shiftY;
      return roundedBoxDistance(wholeX - halfWidth, wholeY - halfHeight, halfWidth, halfHeight, r);
    }, Symmetry::BothAxes);
    // Each border ends in the middle of the straight pixel, so the stretch only repeats that pixel.
    const float borderX = across.dropped > 0 ? static_cast<float>(across.kept) * 0.5f : 0.0f;
    const float borderY = up.dropped > 0 ? static_cast<float>(up.kept) * 0.5f : 0.0f;
    if (borderX == 0.0f && borderY == 0.0f) return platform::Sprite::create(std::move(texture));
    return platform::Sprite::sliced(std::move(texture), {borderX, borderY, borderX, borderY});
  });
}

std::shared_ptr<platform::Sprite> UISprites::circle(float diameter) {
  const int side = pixels(diameter);
  const float radius = static_cast<float>(side) * 0.5f;
  return draw(fmt::format("ui/circle_{0}", side), side, side,
              [=](float x, float y) { return std::hypot(x - radius, y - radius) - radius; }, Symmetry::BothAxes);
}

std::shared_ptr<platform::Sprite> UISprites::arrowDown(platform::Vector2 size) {
  const int width = pixels(size.x);
  const int height = pixels(size.y);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Rows run from the bottom up, so a head at the bottom points down. Corners counter-clockwise.
  const ConvexPolygon head{{w * 0.5f, 0.0f}, {w, h * 0.5f}, {0.0f, h * 0.5f}};
  const ConvexPolygon shaft{{w * 0.35f, h * 0.45f}, {w * 0.65f, h * 0.45f}, {w * 0.65f, h}, {w * 0.35f, h}};
  return draw(fmt::format("ui/arrow_{0}x{1}", width, height), width, height,
              [&](float x, float y) { return std::min(head.distance(x, y), shaft.distance(x, y)); });
}

std::shared_ptr<platform::Sprite> UISprites::triangle(platform::Vector2 size) {
  const int width = pixels(size.x);
  const int height = pixels(size.y);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const ConvexPolygon sign{{0.0f, 0.0f}, {w, 0.0f}, {w * 0.5f, h}};
  return draw(fmt::format("ui/triangle_{0}x{1}", width, height), width, height,
              [&](float x, float y) { return sign.distance(x, y); });
}
