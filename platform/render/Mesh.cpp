/*
 * Checks and builds triangle geometry. Each procedural shape validates its sizes first, then adds
 * vertices to a Builder, joins them into triangles by index and ends in build, which names the
 * result. The constructor checks the arrays against each other and computes the bounds once, as
 * there are no setters. The index arithmetic relies on the order in which vertices were added, so
 * the two must change together. Places that need two normals or two texture coordinates get
 * separate vertices at the same position.
 */
#include "platform/render/Mesh.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/render/MeshGeometry.h"

namespace platform {
namespace {

constexpr double kPi = 3.141592653589793;

// NaN fails the comparison and infinity fails isfinite, so neither reaches the vertex arithmetic.
void requirePositive(float value, const char* what, const char* shape) {
  if (!(value > 0.0f) || !std::isfinite(value)) {
    throw std::invalid_argument(
        fmt::format("Mesh::{}: {} must be positive, not {}", shape, what, value));
  }
}

void requireAtLeast(int value, int least, const char* what, const char* shape) {
  if (value < least) {
    throw std::invalid_argument(
        fmt::format("Mesh::{}: {} must be at least {}, not {}", shape, what, least, value));
  }
}

/// The primitives' collector, with flat rectangles.
struct Builder : MeshGeometry {
  /// A flat rectangle facing `normal`, its half sizes along its right and up as seen from the
  /// front. For a viewer looking along -normal, right = cross(normal, up).
  void face(Vector3 center, Vector3 normal, Vector3 halfRight, Vector3 halfUp) {
    // The corners go to quad clockwise as seen from the front: up the left edge, across, down the
    // right. They belong to this face alone, so its edges stay hard.
    const std::uint32_t bottomLeft = vertex(center - halfRight - halfUp, normal, {0.0f, 0.0f});
    const std::uint32_t topLeft = vertex(center - halfRight + halfUp, normal, {0.0f, 1.0f});
    const std::uint32_t topRight = vertex(center + halfRight + halfUp, normal, {1.0f, 1.0f});
    const std::uint32_t bottomRight = vertex(center + halfRight - halfUp, normal, {1.0f, 0.0f});
    quad(bottomLeft, topLeft, topRight, bottomRight);
  }
};

/// A flat disc at height y facing up (+1) or down (-1).
void cap(Builder& builder, float radius, float y, float facing, int segments) {
  const Vector3 normal{0.0f, facing, 0.0f};
  const std::uint32_t center = builder.vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
  // Rim vertices start right after the centre. There are segments + 1 of them, the last closing
  // the circle, so here + 1 needs no wrap-around.
  const std::uint32_t first = static_cast<std::uint32_t>(builder.positions.size());
  for (int i = 0; i <= segments; ++i) {
    const Vector3 direction = MeshGeometry::around(i, segments);
    // The cap's texture is a circle cut from the middle of the square: direction (1, 0, 0) maps to
    // (1, 0.5).
    builder.vertex(direction * radius + Vector3(0.0f, y, 0.0f), normal,
                   {0.5f + 0.5f * direction.x, 0.5f + 0.5f * direction.z});
  }
  for (int i = 0; i < segments; ++i) {
    const std::uint32_t here = first + static_cast<std::uint32_t>(i);
    // The ring turns counter-clockwise seen from above, clockwise seen from below.
    if (facing > 0.0f) {
      builder.triangle(center, here + 1, here);
    } else {
      builder.triangle(center, here, here + 1);
    }
  }
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vector3> positions, std::vector<Vector3> normals,
           std::vector<Vector2> uvs, std::vector<std::uint32_t> indices)
    : name_(std::move(name)),
      positions_(std::move(positions)),
      normals_(std::move(normals)),
      uvs_(std::move(uvs)),
      indices_(std::move(indices)) {
  // The checks read the members, because the parameters have been moved from by now. An empty
  // array means the attribute is absent.
  if (!normals_.empty() && normals_.size() != positions_.size()) {
    throw std::invalid_argument(fmt::format("Mesh '{}': {} normals for {} positions", name_,
                                            normals_.size(), positions_.size()));
  }
  if (!uvs_.empty() && uvs_.size() != positions_.size()) {
    throw std::invalid_argument(
        fmt::format("Mesh '{}': {} uvs for {} positions", name_, uvs_.size(), positions_.size()));
  }
  if (indices_.size() % 3 != 0) {
    throw std::invalid_argument(
        fmt::format("Mesh '{}': {} indices do not make whole triangles", name_, indices_.size()));
  }
  // i / 3 turns a place in the list into a triangle number: the entry at place 7 belongs to
  // triangle 2, counting from 0.
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    if (indices_[i] >= positions_.size()) {
      throw std::invalid_argument(
          fmt::format("Mesh '{}': index {} of triangle {} names no position ({} positions)", name_,
                      indices_[i], i / 3, positions_.size()));
    }
  }
  if (!positions_.empty()) {
    // Starting from the first position rather than zero keeps the origin out of the box when the
    // mesh lies away from it.
    Vector3 low = positions_.front();
    Vector3 high = positions_.front();
    for (const Vector3& position : positions_) {
      low = Vector3::min(low, position);
      high = Vector3::max(high, position);
    }
    bounds_ = Bounds::fromMinMax(low, high);
  }
}

std::shared_ptr<Mesh> Mesh::box(Vector3 size) {
  requirePositive(size.x, "the width", "box");
  requirePositive(size.y, "the height", "box");
  requirePositive(size.z, "the depth", "box");
  const Vector3 half = size * 0.5f;
  Builder builder;
  for (const MeshGeometry::BoxSide& side : MeshGeometry::kBoxSides) {
    // The side's normal, right and up are unit axes, so scaling each by the half size picks out
    // that side's extent. For size (2, 4, 6) the +y side is centred at (0, 2, 0).
    const Vector3 right = Vector3::cross(side.normal, side.up);
    builder.face(Vector3::scale(side.normal, half), side.normal, Vector3::scale(right, half),
                 Vector3::scale(side.up, half));
  }
  return builder.build("Box");
}

std::shared_ptr<Mesh> Mesh::quad(float width, float height) {
  requirePositive(width, "the width", "quad");
  requirePositive(height, "the height", "quad");
  Builder builder;
  // With the normal along -z and up along +y, cross(normal, up) is +x, which is why the half width
  // lies on x.
  builder.face(Vector3::zero(), Vector3::back(), {width * 0.5f, 0.0f, 0.0f},
               {0.0f, height * 0.5f, 0.0f});
  return builder.build("Quad");
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth, int subdivisions) {
  requirePositive(width, "the width", "plane");
  requirePositive(depth, "the depth", "plane");
  requireAtLeast(subdivisions, 1, "the subdivisions", "plane");
  Builder builder;
  const auto cells = static_cast<float>(subdivisions);
  for (int row = 0; row <= subdivisions; ++row) {
    for (int column = 0; column <= subdivisions; ++column) {
      // u and v also place the vertex: 0.5 falls on the origin, 0 and 1 half the width or depth to
      // either side.
      const float u = static_cast<float>(column) / cells;
      const float v = static_cast<float>(row) / cells;
      builder.vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, Vector3::up(), {u, v});
    }
  }
  // Seen from above, x is right and z is up.
  const auto stride = static_cast<std::uint32_t>(subdivisions + 1);
  for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(subdivisions); ++row) {
    for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(subdivisions); ++column) {
      // With 10 subdivisions the stride is 11, so the cell at row 1, column 2 has corners 13, 24,
      // 25 and 14, clockwise from its bottom left.
      const std::uint32_t bottomLeft = row * stride + column;
      builder.quad(bottomLeft, bottomLeft + stride, bottomLeft + stride + 1, bottomLeft + 1);
    }
  }
  return builder.build("Plane");
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
  requirePositive(radius, "the radius", "cylinder");
  requirePositive(height, "the height", "cylinder");
  requireAtLeast(segments, 3, "the segments", "cylinder");
  Builder builder;
  const float top = height * 0.5f;
  const std::uint32_t first = 0;
  // Column i holds its bottom vertex at 2 * i and its top one at 2 * i + 1. The extra column at i
  // = segments closes the seam with u = 1 instead of 0, so the texture does not run backwards
  // across the last segment.
  for (int i = 0; i <= segments; ++i) {
    const Vector3 direction = MeshGeometry::around(i, segments);
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    builder.vertex(direction * radius + Vector3(0.0f, -top, 0.0f), direction, {u, 0.0f});
    builder.vertex(direction * radius + Vector3(0.0f, top, 0.0f), direction, {u, 1.0f});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    const std::uint32_t bottom = first + 2 * i;
    builder.quad(bottom, bottom + 1, bottom + 3, bottom + 2);
  }
  // The caps add their own rims, because the side's vertices carry horizontal normals and sharing
  // them would smooth the shading over the edge.
  cap(builder, radius, top, 1.0f, segments);
  cap(builder, radius, -top, -1.0f, segments);
  return builder.build("Cylinder");
}

std::shared_ptr<Mesh> Mesh::cone(float radius, float height, int segments) {
  requirePositive(radius, "the radius", "cone");
  requirePositive(height, "the height", "cone");
  requireAtLeast(segments, 3, "the segments", "cone");
  Builder builder;
  const float top = height * 0.5f;
  // The side's normal leans up by the slope: perpendicular to the line from the rim to the tip.
  const auto slanted = [&](Vector3 direction) {
    // In the plane of radius and height the line runs (-radius, height) and the normal (height,
    // radius), whose dot product is 0. For radius 0.5 and height 1 the normal is (1, 0.5) before
    // normalising.
    return (direction * height + Vector3(0.0f, radius, 0.0f)).normalized();
  };
  for (int i = 0; i <= segments; ++i) {
    const Vector3 direction = MeshGeometry::around(i, segments);
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    builder.vertex(direction * radius + Vector3(0.0f, -top, 0.0f), slanted(direction), {u, 0.0f});
  }
  for (int i = 0; i < segments; ++i) {
    // One tip per segment, with the normal of the segment's middle, so shading stays smooth.
    const Vector3 middle = (MeshGeometry::around(i, segments) + MeshGeometry::around(i + 1, segments)).normalized();
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const std::uint32_t tip = builder.vertex({0.0f, top, 0.0f}, slanted(middle), {u, 1.0f});
    // The rim was added first, so segment i uses vertices i and i + 1. Adding anything before the
    // rim would break these indices.
    const auto rim = static_cast<std::uint32_t>(i);
    builder.triangle(rim, tip, rim + 1);
  }
  cap(builder, radius, -top, -1.0f, segments);
  return builder.build("Cone");
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
  requirePositive(radius, "the radius", "sphere");
  requireAtLeast(segments, 3, "the segments", "sphere");
  requireAtLeast(rings, 2, "the rings", "sphere");
  Builder builder;
  for (int ring = 0; ring <= rings; ++ring) {
    // From the north pole (+y) down; the poles are exact so that their copies coincide.
    const double polar = kPi * ring / rings;
    // In floating point the sine of kPi is tiny but not zero, which would spread the copies of the
    // south pole apart.
    const float height =
        ring == 0 ? 1.0f : (ring == rings ? -1.0f : static_cast<float>(std::cos(polar)));
    const float across = ring == 0 || ring == rings ? 0.0f : static_cast<float>(std::sin(polar));
    for (int i = 0; i <= segments; ++i) {
      const Vector3 direction = MeshGeometry::around(i, segments);
      // The unit direction from the centre serves as the normal and, scaled by the radius, as the
      // position.
      const Vector3 normal{direction.x * across, height, direction.z * across};
      builder.vertex(normal * radius, normal,
                     {static_cast<float>(i) / static_cast<float>(segments),
                      1.0f - static_cast<float>(ring) / static_cast<float>(rings)});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int ring = 0; ring < rings; ++ring) {
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t topLeft =
          static_cast<std::uint32_t>(ring) * stride + static_cast<std::uint32_t>(i);
      const std::uint32_t bottomLeft = topLeft + stride;
      // At the poles one of the two triangles has collapsed to a line: leave it out.
      if (ring != 0) builder.triangle(bottomLeft, topLeft, topLeft + 1);
      // The top band keeps only this triangle of each cell and the bottom band only the other.
      // With 24 segments and 16 rings that leaves 24 * 30 = 720 triangles.
      if (ring != rings - 1) builder.triangle(bottomLeft, topLeft + 1, bottomLeft + 1);
    }
  }
  return builder.build("Sphere");
}

}  // namespace platform
