#pragma once
// What the mesh makers share (Mesh's primitives, MeshBuilder's shapes): a collector of vertices
// and triangles that becomes a Mesh, and the steps around the y axis that surfaces of revolution
// take, and the faces of a box. Internal to platform/render.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace platform {

/// Collects vertices and triangles; corners are always given clockwise as seen from the front.
struct MeshGeometry {
  /// Leaves out triangles without area (where a surface of revolution meets its axis).
  bool dropsFlatTriangles = false;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;

  std::uint32_t vertex(Vector3 position, Vector3 normal, Vector2 uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (dropsFlatTriangles) {
      const Vector3 pa = positions[a];
      if (Vector3::cross(positions[b] - pa, positions[c] - pa).sqrMagnitude() <= 1e-14f) return;
    }
    indices.insert(indices.end(), {a, b, c});
  }
  /// Bottom-left, top-left, top-right, bottom-right as seen from the front.
  void quad(std::uint32_t bottomLeft, std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomRight) {
    triangle(bottomLeft, topLeft, topRight);
    triangle(bottomLeft, topRight, bottomRight);
  }
  std::shared_ptr<Mesh> build(std::string name) {
    return std::make_shared<Mesh>(std::move(name), std::move(positions), std::move(normals), std::move(uvs),
                                  std::move(indices));
  }

  /// The unit direction at step `index` of `segments` around the y axis. Angles grow from +x
  /// towards +z, to the right for a viewer outside looking in; the last step is the first one
  /// again, bit for bit, so seams close.
  static Vector3 around(int index, int segments) {
    const double angle = 6.283185307179586 * (index % segments) / segments;
    return {static_cast<float>(std::cos(angle)), 0.0f, static_cast<float>(std::sin(angle))};
  }

  /// A face of an axis-aligned box: its outward normal and the way its rows run up.
  struct BoxSide {
    Vector3 normal;
    Vector3 up;
  };
  static constexpr std::array<BoxSide, 6> kBoxSides{{
      {Vector3::right(), Vector3::up()},   {Vector3::left(), Vector3::up()},
      {Vector3::forward(), Vector3::up()}, {Vector3::back(), Vector3::up()},
      {Vector3::up(), Vector3::forward()}, {Vector3::down(), Vector3::forward()},
  }};
};

}  // namespace platform
