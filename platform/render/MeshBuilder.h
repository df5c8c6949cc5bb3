#pragma once
// Procedural geometry beyond the primitive shapes of Mesh: the shapes game content is made of (a
// rocket turned on a lathe, a pipe swept along its path, a bevelled block) and the merging of
// several pieces into one mesh, so a model made of many pieces is one draw. Every builder gives
// smooth normals where the surface is smooth, a hard edge where it turns by more than
// `kCreaseDegrees`, texture coordinates in 0..1, and the winding of Mesh (fronts outside).
//
//   Shapes    lathe, extrusion, roundedBox
//   Pieces    combined

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshBuilder {
 public:
  /// Neighbouring faces that meet at a larger angle get a hard edge (vertices of their own).
  static constexpr float kCreaseDegrees = 40.0f;

  // ---- Shapes ----------------------------------------------------------------------------------

  /// A surface of revolution around the y axis. `profile` holds (radius, height) points in the
  /// order of the surface, with the outside on the right of the walk: bottom to top for a side,
  /// towards the axis for a top. A point of radius 0 closes the surface there. u runs around
  /// (from +x towards +z), v along the profile by length. Needs two points or more, radii of 0 or
  /// more and `segments` of 3 or more; else std::invalid_argument.
  static std::shared_ptr<Mesh> lathe(const std::vector<Vector2>& profile, int segments = 24);

  /// `section`, a closed outline in its own plane (x right, y up, counter-clockwise), swept along
  /// `path`. Corners of the path are rounded with `cornerRadius` (0 keeps them sharp) in
  /// `cornerSteps` steps, so a pipe bends in an elbow. The section keeps its "up" as the path
  /// turns (it is carried along, not twisted); it starts up along world +y, or +z where the path
  /// starts vertical. u runs around the section, v along the path by length; the ends are open.
  /// Needs a section of three points or more and a path of two or more, no two in a row the same.
  static std::shared_ptr<Mesh> extrusion(const std::vector<Vector2>& section, const std::vector<Vector3>& path,
                                         float cornerRadius = 0.0f, int cornerSteps = 4);
  /// A circle of `points` points of `radius`, for a round pipe: extrusion(circle(r), path).
  static std::vector<Vector2> circle(float radius, int points = 12);

  /// A box of `size` whose edges and corners are rounded with `radius` (at most half the smallest
  /// side) in `segments` steps per quarter turn. Flat parts have the box's normals; every face's
  /// uvs cover 0..1.
  static std::shared_ptr<Mesh> roundedBox(Vector3 size, float radius, int segments = 3);

  // ---- Pieces ----------------------------------------------------------------------------------

  struct Piece {
    std::shared_ptr<Mesh> mesh;
    /// Where the piece sits in the combined mesh's space.
    Matrix4x4 placement = Matrix4x4::identity();
  };
  /// One mesh of every piece, each carried by its placement (normals by its inverse transpose).
  /// Pieces without a mesh are skipped.
  static std::shared_ptr<Mesh> combined(std::string name, const std::vector<Piece>& pieces);
};

}  // namespace platform
