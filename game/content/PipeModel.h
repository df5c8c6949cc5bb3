#pragma once
// What a pipe part looks like, built from its shape (PipeCatalog): a bevelled plate under every
// covered cell, and the pipe itself, a tube a third of a cell wide that comes in at the top edge
// of the part's own cell, runs along its row with elbows where it turns, and leaves at the bottom
// edge of the cell above each OUT point, with flanges where it crosses a cell's edge. A capped
// part's tube ends in domes inside its cells. Local units of the part: one cell is one unit,
// columns run towards -x and rows towards -y; the face looks along +z.

#include <memory>

#include "game/content/PipeCatalog.h"
#include "platform/render/Mesh.h"

struct PipeModel {
  /// Edge length of a cell's plate and its depth.
  static constexpr float kPlateSize = 0.9f;
  static constexpr float kPlateDepth = 0.14f;
  /// The tube's radius and how far in front of the plate's middle its axis runs.
  static constexpr float kTubeRadius = 1.0f / 6.0f;
  static constexpr float kTubeDepth = 0.17f;

  static std::shared_ptr<platform::Mesh> plate();
  /// The tube with its flanges (and domes when capped), one mesh.
  static std::shared_ptr<platform::Mesh> pipe(const PipeShape& shape, bool capped);
};
