#pragma once
// Triangle geometry in an object's local space: positions, normals, texture coordinates and an
// index list, three indices per triangle. Meshes are immutable values shared through
// std::shared_ptr by the renderers that draw them.
//
// Winding: a triangle's front face is the one from which its corners appear clockwise. In our
// left-handed space (see Vector3) that is the side cross(b - a, c - a) points to, and the
// procedural shapes put it outside. The projection keeps x right and y up, so the GLES renderer
// culls back faces with glFrontFace(GL_CW).
//
//   Construction   Mesh(...), box, quad, plane, cylinder, cone, sphere
//   Queries        positions, normals, uvs, indices, triangleCount, bounds

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Mesh {
 public:
  // ---- Construction ----------------------------------------------------------------------------

  /// Normals and uvs are either empty or one per position; the index count is a multiple of three
  /// and every index names a position. Anything else throws std::invalid_argument saying what is
  /// wrong. The bounds are computed from the positions.
  Mesh(std::string name, std::vector<Vector3> positions, std::vector<Vector3> normals,
       std::vector<Vector2> uvs, std::vector<std::uint32_t> indices);

  // Procedural shapes, centred on the origin. Bad sizes or counts throw std::invalid_argument.

  /// A box of the given full size with flat faces, each face's uvs covering 0..1.
  static std::shared_ptr<Mesh> box(Vector3 size = Vector3::one());
  /// A rectangle in the xy plane facing -z, towards an unrotated camera behind it.
  static std::shared_ptr<Mesh> quad(float width = 1.0f, float height = 1.0f);
  /// A floor in the xz plane facing up, cut into `subdivisions` x `subdivisions` cells.
  static std::shared_ptr<Mesh> plane(float width = 10.0f, float depth = 10.0f,
                                     int subdivisions = 10);
  /// Upright along y, smooth sides and flat caps; `segments` (at least 3) around.
  static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f,
                                        int segments = 24);
  /// Base of `radius` at -height / 2, tip at +height / 2, smooth sides and a flat base.
  static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  /// Latitude-longitude sphere: `segments` (at least 3) around, `rings` (at least 2) pole to pole.
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);

  // ---- Queries ---------------------------------------------------------------------------------

  const std::string& name() const { return name_; }
  const std::vector<Vector3>& positions() const { return positions_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  int vertexCount() const { return static_cast<int>(positions_.size()); }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  /// The smallest box around the positions (zero size at the origin when there are none).
  const Bounds& bounds() const { return bounds_; }

 private:
  std::string name_;
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
};

}  // namespace platform
