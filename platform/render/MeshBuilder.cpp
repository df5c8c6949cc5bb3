/*
 * Builds meshes from outlines, paths and other meshes. lathe and extrusion pass a 2D outline
 * through outlineOf, which decides where vertices are shared, then lay down rings of vertices and
 * join them with quads. Extrusion's rings follow the path once roundCorners has bent its corners;
 * lathe's circle the y axis. roundedBox grids the sides of a box and pulls the points onto the
 * rounded surface, and combined appends placed copies of existing meshes. Indices depend
 * throughout on the order in which vertices were added.
 */
#include "platform/render/MeshBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/render/MeshGeometry.h"

namespace platform {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;

[[noreturn]] void refuse(const char* shape, const std::string& why) {
  throw std::invalid_argument(fmt::format("MeshBuilder::{}: {}", shape, why));
}

/// MeshBuilder's collector: its surfaces of revolution meet their axis in triangles without area,
/// which are left out.
struct Geometry : MeshGeometry {
  Geometry() { dropsFlatTriangles = true; }
};

/// A vertex of a 2D outline: its point, its outward normal and how far along the outline it is
/// (0..1 by length).
struct OutlineVertex {
  Vector2 point;
  Vector2 normal;
  float along = 0.0f;
};

/// The vertices of an outline with the outside on the right of its walk, and for each segment
/// the vertex it starts and ends at. Where neighbouring segments turn by less than the crease
/// angle they share one vertex with the mean normal; at a crease each keeps its own. A closed
/// outline ends on a copy of its first vertex with `along` 1, so textures wrap.
struct Outline {
  std::vector<OutlineVertex> vertices;
  std::vector<std::pair<int, int>> segments;
};

// Measures the segments first, then walks the points to decide how the two segments meeting at
// each share vertices. A closed outline has one segment more, back to the first point.
Outline outlineOf(const std::vector<Vector2>& points, bool closed, const char* shape) {
  const int count = static_cast<int>(points.size());
  const int segmentCount = closed ? count : count - 1;
  std::vector<Vector2> normals(static_cast<std::size_t>(segmentCount));
  std::vector<float> distance(static_cast<std::size_t>(segmentCount) + 1, 0.0f);
  for (int s = 0; s < segmentCount; ++s) {
    const Vector2 step = points[static_cast<std::size_t>((s + 1) % count)] - points[static_cast<std::size_t>(s)];
    const float length = step.magnitude();
    if (!(length > 1e-6f)) refuse(shape, fmt::format("points {} and {} are the same", s, (s + 1) % count));
    // A quarter turn clockwise gives the right-hand side of the step: a step of (0, 1) has normal
    // (1, 0).
    normals[static_cast<std::size_t>(s)] = Vector2(step.y, -step.x) / length;
    distance[static_cast<std::size_t>(s) + 1] = distance[static_cast<std::size_t>(s)] + length;
  }
  const float total = distance.back();
  // Cosine falls as the angle grows, so a dot product of at least this value means a turn no
  // sharper than the crease angle.
  const float creaseCosine = static_cast<float>(std::cos(MeshBuilder::kCreaseDegrees * kDegreesToRadians));

  Outline outline;
  outline.segments.assign(static_cast<std::size_t>(segmentCount), {-1, -1});
  const auto add = [&](int point, Vector2 normal, float along) {
    outline.vertices.push_back({points[static_cast<std::size_t>(point)], normal, along});
    return static_cast<int>(outline.vertices.size() - 1);
  };
  for (int i = 0; i < count; ++i) {
    // The segments that end and start at point i, or -1 where an open outline has none. In a
    // closed one the last segment ends at point 0.
    const int in = i > 0 ? i - 1 : (closed ? segmentCount - 1 : -1);
    const int out = i < segmentCount ? i : -1;
    const float along = distance[static_cast<std::size_t>(i)] / total;
    const float endAlong = closed && i == 0 ? 1.0f : along;  // the closing segment ends at the seam
    if (in >= 0 && out >= 0 &&
        Vector2::dot(normals[static_cast<std::size_t>(in)], normals[static_cast<std::size_t>(out)]) >= creaseCosine) {
      const Vector2 normal = (normals[static_cast<std::size_t>(in)] + normals[static_cast<std::size_t>(out)]).normalized();
      const int shared = add(i, normal, along);
      outline.segments[static_cast<std::size_t>(out)].first = shared;
      // Away from the seam both segments use one vertex. At the seam along is 0 and endAlong 1, so
      // the incoming segment gets a second vertex with the same normal: shading stays smooth while
      // the texture coordinate jumps.
      outline.segments[static_cast<std::size_t>(in)].second = endAlong == along ? shared : add(i, normal, endAlong);
    } else {
      // At a crease both lines run and add two vertices; at an open end only one does.
      if (in >= 0) outline.segments[static_cast<std::size_t>(in)].second = add(i, normals[static_cast<std::size_t>(in)], endAlong);
      if (out >= 0) outline.segments[static_cast<std::size_t>(out)].first = add(i, normals[static_cast<std::size_t>(out)], along);
    }
  }
  return outline;
}

/// The path with each corner replaced by a curve from `radius` before it to `radius` after it
/// (less where the legs are short), through `steps` points.
std::vector<Vector3> roundCorners(const std::vector<Vector3>& path, float radius, int steps) {
  if (radius <= 0.0f || path.size() < 3) return path;
  std::vector<Vector3> rounded{path.front()};
  for (std::size_t k = 1; k + 1 < path.size(); ++k) {
    const Vector3 corner = path[k];
    const Vector3 in = corner - path[k - 1];
    const Vector3 out = path[k + 1] - corner;
    const Vector3 a = in.normalized();
    const Vector3 b = out.normalized();
    if (Vector3::dot(a, b) > 0.9999f) {
      rounded.push_back(corner);
      continue;
    }
    // Taking at most half of each leg keeps the curves at its two ends from overlapping.
    const float reach = std::min({radius, in.magnitude() * 0.5f, out.magnitude() * 0.5f});
    const Vector3 start = corner - a * reach;
    const Vector3 end = corner + b * reach;
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      const float u = 1.0f - t;
      // A quadratic Bézier curve with the corner as control point, so it leaves and arrives along
      // the legs. For start (3, 0, 0), corner (4, 0, 0) and end (4, 0, 1) its middle, at t = 0.5,
      // is (3.75, 0, 0.25).
      rounded.push_back(start * (u * u) + corner * (2.0f * u * t) + end * (t * t));
    }
  }
  rounded.push_back(path.back());
  // Curves that meet in the middle of a short leg leave the same point twice.
  std::vector<Vector3> distinct{rounded.front()};
  for (std::size_t k = 1; k < rounded.size(); ++k) {
    // Points within 1e-5 of each other (1e-10 squared) count as one, since a step without length
    // would give extrusion no direction.
    if ((rounded[k] - distinct.back()).sqrMagnitude() > 1e-10f) distinct.push_back(rounded[k]);
  }
  return distinct;
}

}  // namespace

// Shapes ------------------------------------------------------------------------------------------

std::shared_ptr<Mesh> MeshBuilder::lathe(const std::vector<Vector2>& profile, int segments) {
  if (profile.size() < 2) refuse("lathe", fmt::format("the profile needs two points or more, not {}", profile.size()));
  if (segments < 3) refuse("lathe", fmt::format("the segments must be at least 3, not {}", segments));
  for (std::size_t i = 0; i < profile.size(); ++i) {
    if (!(profile[i].x >= 0.0f) || !std::isfinite(profile[i].x) || !std::isfinite(profile[i].y)) {
      refuse("lathe", fmt::format("point {} has radius {}; radii are 0 or more", i, profile[i].x));
    }
  }
  // The outside is on the right of the walk, so a profile walked upwards, such as (0.5, 0) to
  // (0.5, 1), faces away from the axis.
  const Outline outline = outlineOf(profile, false, "lathe");
  Geometry geometry;
  const auto ringSize = static_cast<std::uint32_t>(segments + 1);
  for (const OutlineVertex& v : outline.vertices) {
    // The extra vertex at j = segments closes the circle with u = 1, so the texture wraps.
    for (int j = 0; j <= segments; ++j) {
      const Vector3 direction = MeshGeometry::around(j, segments);
      geometry.vertex(direction * v.point.x + Vector3(0.0f, v.point.y, 0.0f),
                      direction * v.normal.x + Vector3(0.0f, v.normal.y, 0.0f),
                      {static_cast<float>(j) / static_cast<float>(segments), v.along});
    }
  }
  for (const auto& [from, to] : outline.segments) {
    // Each outline vertex owns one ring. Segments that meet at a crease use different rings at the
    // same place.
    const auto bottom = static_cast<std::uint32_t>(from) * ringSize;
    const auto top = static_cast<std::uint32_t>(to) * ringSize;
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      geometry.quad(bottom + j, top + j, top + j + 1, bottom + j + 1);
    }
  }
  return geometry.build("Lathe");
}

std::vector<Vector2> MeshBuilder::circle(float radius, int points) {
  std::vector<Vector2> circle;
  for (int i = 0; i < points; ++i) {
    // Counter-clockwise from (radius, 0), without repeating the first point, as extrusion closes
    // its section itself. Zero or fewer points give an empty list.
    const double angle = kTwoPi * i / points;
    circle.emplace_back(static_cast<float>(std::cos(angle)) * radius, static_cast<float>(std::sin(angle)) * radius);
  }
  return circle;
}

std::shared_ptr<Mesh> MeshBuilder::extrusion(const std::vector<Vector2>& section, const std::vector<Vector3>& path,
                                             float cornerRadius, int cornerSteps) {
  if (section.size() < 3) refuse("extrusion", fmt::format("the section needs three points or more, not {}", section.size()));
  if (path.size() < 2) refuse("extrusion", fmt::format("the path needs two points or more, not {}", path.size()));
  if (cornerSteps < 1) refuse("extrusion", fmt::format("the corner steps must be at least 1, not {}", cornerSteps));
  for (std::size_t k = 1; k < path.size(); ++k) {
    if ((path[k] - path[k - 1]).sqrMagnitude() <= 1e-12f) refuse("extrusion", fmt::format("path points {} and {} are the same", k - 1, k));
  }
  // Counter-clockwise outlines have their outside on the right of the walk; turn a clockwise one.
  std::vector<Vector2> outlinePoints = section;
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const Vector2 a = section[i];
    const Vector2 b = section[(i + 1) % section.size()];
    // Shoelace sum: positive for a counter-clockwise walk, negative for a clockwise one. The unit
    // square walked counter-clockwise gives 2.
    twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (twiceArea < 0.0) std::reverse(outlinePoints.begin(), outlinePoints.end());
  const Outline outline = outlineOf(outlinePoints, true, "extrusion");

  const std::vector<Vector3> points = roundCorners(path, cornerRadius, cornerSteps);
  std::vector<float> distance(points.size(), 0.0f);
  for (std::size_t k = 1; k < points.size(); ++k) distance[k] = distance[k - 1] + (points[k] - points[k - 1]).magnitude();

  Geometry geometry;
  const auto ringSize = static_cast<std::uint32_t>(outline.vertices.size());
  Vector3 up;
  for (std::size_t k = 0; k < points.size(); ++k) {
    // The first ring has no step behind it and borrows the one ahead; the last does the reverse.
    const Vector3 in = (points[k > 0 ? k : 1] - points[k > 0 ? k - 1 : 0]).normalized();
    const Vector3 out = k + 1 < points.size() ? (points[k + 1] - points[k]).normalized() : in;
    Vector3 forward = (in + out).normalized();
    if (forward.sqrMagnitude() < 0.5f) forward = in;  // a path that turns right back
    // The starting up must not lie along the path, or removing its forward part would leave next
    // to nothing; a nearly vertical path starts from +z.
    if (k == 0) up = std::fabs(forward.y) > 0.99f ? Vector3::forward() : Vector3::up();
    // Only the part along forward is taken off the previous ring's up, so up stays perpendicular
    // to the path and each ring's vertices line up with those of the ring before.
    up = (up - forward * Vector3::dot(up, forward)).normalized();  // carried, never twisted
    const Vector3 right = Vector3::cross(up, forward);
    for (const OutlineVertex& v : outline.vertices) {
      geometry.vertex(points[k] + right * v.point.x + up * v.point.y, (right * v.normal.x + up * v.normal.y).normalized(),
                      {v.along, distance[k] / distance.back()});
    }
  }
  // Vertex a of one ring meets a + ringSize of the next. Only the wall is built; both ends stay
  // open.
  for (std::uint32_t k = 0; k + 1 < static_cast<std::uint32_t>(points.size()); ++k) {
    for (const auto& [from, to] : outline.segments) {
      const std::uint32_t a = k * ringSize + static_cast<std::uint32_t>(from);
      const std::uint32_t d = k * ringSize + static_cast<std::uint32_t>(to);
      const std::uint32_t b = a + ringSize;
      const std::uint32_t c = d + ringSize;
      // Looking at the outside, the path runs up and the section's walk to the left.
      geometry.quad(d, c, b, a);
    }
  }
  return geometry.build("Extrusion");
}

std::shared_ptr<Mesh> MeshBuilder::roundedBox(Vector3 size, float radius, int segments) {
  for (float side : {size.x, size.y, size.z}) {
    if (!(side > 0.0f) || !std::isfinite(side)) refuse("roundedBox", fmt::format("the sides must be positive, not {}", side));
  }
  const float smallest = std::min({size.x, size.y, size.z});
  // With a radius beyond half the smallest side, inner would turn negative and the clamping below
  // would have its limits the wrong way round. NaN fails the first test.
  if (!(radius > 0.0f) || radius > smallest * 0.5f) {
    refuse("roundedBox", fmt::format("the radius must be above 0 and at most half the smallest side ({}), not {}",
                                     smallest * 0.5f, radius));
  }
  if (segments < 1) refuse("roundedBox", fmt::format("the segments must be at least 1, not {}", segments));
  const Vector3 half = size * 0.5f;
  const Vector3 inner = half - Vector3(radius, radius, radius);
  // Grid lines across a face: even angles through each rounded edge, none across the flat middle.
  const auto lines = [&](float halfSide) {
    const float flat = halfSide - radius;
    std::vector<float> positive;
    for (int k = 0; k <= segments; ++k) {
      const double angle = 0.25 * 3.141592653589793 * k / segments;
      // The tangent spaces the lines so that they divide the rounded edge into equal angles. With
      // halfSide 1, radius 0.5 and 2 segments the positive lines are 0.5, about 0.707 and 1.
      positive.push_back(flat + radius * static_cast<float>(std::tan(angle)));
    }
    // The computed tangent of 45 degrees may miss 1 by a rounding error; the exact value makes the
    // borders of neighbouring sides coincide.
    positive.back() = halfSide;
    std::vector<float> all;
    // The mirrored lines go in from the outside inwards, so the list ascends: the same example
    // gives -1, -0.707, -0.5, 0.5, 0.707, 1.
    for (auto it = positive.rbegin(); it != positive.rend(); ++it) all.push_back(-*it);
    for (float p : positive) {
      if (p > all.back()) all.push_back(p);  // a radius of half the side leaves no flat middle
    }
    return all;
  };
  const auto extent = [&](Vector3 axis) { return std::fabs(Vector3::dot(Vector3::scale(axis, half), Vector3::one())); };
  Geometry geometry;
  for (const MeshGeometry::BoxSide& side : MeshGeometry::kBoxSides) {
    const Vector3 right = Vector3::cross(side.normal, side.up);
    const float halfRight = extent(right);
    const float halfUp = extent(side.up);
    const std::vector<float> across = lines(halfRight);
    const std::vector<float> upwards = lines(halfUp);
    const auto first = static_cast<std::uint32_t>(geometry.positions.size());
    for (float y : upwards) {
      for (float x : across) {
        const Vector3 onBox = Vector3::scale(side.normal, half) + right * x + side.up * y;
        // core is the nearest point of the inner box. With half sides 1 and radius 0.5, (1, 1, 0)
        // has core (0.5, 0.5, 0) and moves to about (0.854, 0.854, 0), while (0.2, 1, 0) on the
        // flat middle has core (0.2, 0.5, 0) and stays put.
        const Vector3 core = Vector3::min(Vector3::max(onBox, inner * -1.0f), inner);
        const Vector3 normal = (onBox - core).normalized();
        geometry.vertex(core + normal * radius, normal, {(x + halfRight) / (2.0f * halfRight), (y + halfUp) / (2.0f * halfUp)});
      }
    }
    const auto columns = static_cast<std::uint32_t>(across.size());
    for (std::uint32_t row = 0; row + 1 < static_cast<std::uint32_t>(upwards.size()); ++row) {
      for (std::uint32_t column = 0; column + 1 < columns; ++column) {
        const std::uint32_t bottomLeft = first + row * columns + column;
        geometry.quad(bottomLeft, bottomLeft + columns, bottomLeft + columns + 1, bottomLeft + 1);
      }
    }
  }
  return geometry.build("RoundedBox");
}

// Pieces ------------------------------------------------------------------------------------------

std::shared_ptr<Mesh> MeshBuilder::combined(std::string name, const std::vector<Piece>& pieces) {
  Geometry geometry;
  for (const Piece& piece : pieces) {
    if (!piece.mesh) continue;
    const Mesh& mesh = *piece.mesh;
    // The inverse transpose keeps normals perpendicular under uneven scale. Doubling x takes the
    // surface direction (1, -1, 0) to (2, -1, 0) and the normal (1, 1, 0) to (0.5, 1, 0), and
    // their dot product is still 0.
    const Matrix4x4 normalPlacement = piece.placement.inverse().transpose();
    const auto first = static_cast<std::uint32_t>(geometry.positions.size());
    for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
      // The Mesh constructor ensures that normals and uvs are empty or one per position, so
      // testing for empty is enough before indexing. Missing normals become +y.
      const Vector3 normal = mesh.normals().empty() ? Vector3::up() : mesh.normals()[i];
      geometry.vertex(piece.placement.multiplyPoint3x4(mesh.positions()[i]),
                      normalPlacement.multiplyVector(normal).normalized(),
                      mesh.uvs().empty() ? Vector2{} : mesh.uvs()[i]);
    }
    // A mesh's indices count from its own first vertex: if 24 vertices came before, its index 0
    // becomes 24.
    for (std::uint32_t index : mesh.indices()) geometry.indices.push_back(first + index);
  }
  return geometry.build(std::move(name));
}

}  // namespace platform
