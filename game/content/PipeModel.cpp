#include "game/content/PipeModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshBuilder.h"

using platform::MeshBuilder;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kElbowRadius = 0.32f;

/// The middle of a cell (column, row) on the tube's plane.
Vector3 centreOf(Vector2 cell) { return Vector3(-cell.x, -cell.y, PipeModel::kTubeDepth); }

/// From the part's own cell along its row to `cell`, then down its column.
void walkTo(std::vector<Vector3>& path, Vector2 cell) {
  const Vector3 corner = centreOf(Vector2(cell.x, 0.0f));
  if (cell.x != 0.0f) path.push_back(corner);
  if (cell.y != 0.0f) path.push_back(centreOf(cell));
}

struct Flange {
  Vector3 at;
  bool across;  // the tube runs along x there
};

void addFlange(std::vector<Flange>& flanges, Vector3 at, bool across) {
  for (const Flange& flange : flanges) {
    if ((flange.at - at).sqrMagnitude() < 1e-6f) return;
  }
  flanges.push_back({at, across});
}

/// A flange on every edge between cells that a leg of the path crosses (edges lie half way
/// between cell middles, which are whole numbers).
void flangesAlong(std::vector<Flange>& flanges, const std::vector<Vector3>& path) {
  for (std::size_t k = 1; k < path.size(); ++k) {
    const Vector3 from = path[k - 1];
    const Vector3 to = path[k];
    const bool across = std::fabs(to.x - from.x) > 0.01f;
    const float low = std::min(across ? from.x : from.y, across ? to.x : to.y);
    const float high = std::max(across ? from.x : from.y, across ? to.x : to.y);
    for (float edge = std::floor(low) + 0.5f; edge < high - 0.01f; edge += 1.0f) {
      if (edge <= low + 0.01f) continue;
      addFlange(flanges, across ? Vector3(edge, from.y, from.z) : Vector3(from.x, edge, from.z), across);
    }
  }
}

std::shared_ptr<platform::Mesh> flangeMesh() {
  const float r = PipeModel::kTubeRadius;
  return MeshBuilder::lathe({{0.92f * r, -0.045f},
                             {1.32f * r, -0.045f},
                             {1.42f * r, -0.025f},
                             {1.42f * r, 0.025f},
                             {1.32f * r, 0.045f},
                             {0.92f * r, 0.045f}},
                            12);
}

}  // namespace

std::shared_ptr<platform::Mesh> PipeModel::plate() {
  return MeshBuilder::roundedBox(Vector3(kPlateSize, kPlateSize, kPlateDepth), 0.06f, 1);
}

std::shared_ptr<platform::Mesh> PipeModel::pipe(const PipeShape& shape, bool capped) {
  const Vector3 entry(0.0f, 0.5f, kTubeDepth);
  std::vector<std::vector<Vector3>> paths;
  if (capped) {
    // Into the own cell, and on to each other cell, where the flow stops.
    paths.push_back({entry, centreOf({0.0f, 0.0f})});
    for (const Vector2& cell : shape.cells) {
      if (cell.x == 0.0f && cell.y == 0.0f) continue;
      std::vector<Vector3> path{centreOf({0.0f, 0.0f})};
      walkTo(path, cell);
      paths.push_back(path);
    }
  } else {
    for (const Vector2& out : shape.outs) {
      const Vector2 above(out.x, out.y - 1.0f);
      std::vector<Vector3> path{entry, centreOf({0.0f, 0.0f})};
      walkTo(path, above);
      path.push_back(centreOf(above) + Vector3(0.0f, -0.5f, 0.0f));
      paths.push_back(path);
    }
  }

  const auto section = MeshBuilder::circle(kTubeRadius, 10);
  const auto flange = flangeMesh();
  const auto dome = platform::Mesh::sphere(kTubeRadius * 1.12f, 10, 6);
  std::vector<MeshBuilder::Piece> pieces;
  std::vector<Flange> flanges;
  for (const std::vector<Vector3>& path : paths) {
    pieces.push_back({MeshBuilder::extrusion(section, path, kElbowRadius, 3), platform::Matrix4x4::identity()});
    flangesAlong(flanges, path);
    if (path.front().y > 0.25f) addFlange(flanges, path.front(), false);  // where it plugs into the part before
    if (!capped) addFlange(flanges, path.back(), false);
    if (capped) pieces.push_back({dome, platform::Matrix4x4::translate(path.back())});
  }
  const auto across = platform::Quaternion::euler(0.0f, 0.0f, 90.0f);
  for (const Flange& f : flanges) {
    pieces.push_back({flange, platform::Matrix4x4::TRS(f.at, f.across ? across : platform::Quaternion::identity(), Vector3::one())});
  }
  return MeshBuilder::combined("Pipe", pieces);
}
