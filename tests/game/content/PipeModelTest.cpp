#include "game/content/PipeModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/content/PipeCatalog.h"

namespace pipe_model_test {

using platform::Vector2;
using platform::Vector3;

const std::string kAssetRoot = PIPEROCKET_SOURCE_DIR "/assets";
constexpr PipeType kTypes[] = {PipeType::Pipe_1,          PipeType::Pipe_2_Left, PipeType::Pipe_2_Right,
                               PipeType::Pipe_2_Vertical, PipeType::Pipe_2,      PipeType::Pipe3};

/// The middle of a cell in the part's frame: columns run towards -x, rows towards -y.
Vector2 middleOf(Vector2 cell) { return {-cell.x, -cell.y}; }

bool near(const platform::Mesh& mesh, Vector2 point, float reach) {
  for (const Vector3& p : mesh.positions()) {
    if ((Vector2(p.x, p.y) - point).magnitude() <= reach) return true;
  }
  return false;
}

TEST(PipeModelTest, PipeRunsFromTheTopOfItsCellToAboveEachOutAndStaysOnItsCells) {
  const PipeCatalog catalog = PipeCatalog::load(platform::TextAssets(kAssetRoot));
  for (const PipeType type : kTypes) {
    for (const bool capped : {false, true}) {
      SCOPED_TRACE(std::string(PipeCatalog::nameOf(type)) + (capped ? " capped" : ""));
      const PipeShape& shape = catalog.shape(type);
      const std::shared_ptr<platform::Mesh> mesh = PipeModel::pipe(shape, capped);
      ASSERT_GT(mesh->triangleCount(), 0);
      // Nothing outside the part's own cells (flanges reach a hair over an edge).
      for (const Vector3& p : mesh->positions()) {
        bool onACell = false;
        for (const Vector2& cell : shape.cells) {
          const Vector2 middle = middleOf(cell);
          onACell = onACell || (std::fabs(p.x - middle.x) <= 0.56f && std::fabs(p.y - middle.y) <= 0.56f);
        }
        ASSERT_TRUE(onACell) << p.x << ", " << p.y;
        EXPECT_GT(p.z, -0.5f * PipeModel::kPlateDepth) << "nothing behind the plates";
      }
      // In at the top edge of its own cell, where the part before it plugs in.
      EXPECT_TRUE(near(*mesh, {0.0f, 0.5f}, 0.05f));
      for (const Vector2& out : shape.outs) {
        const Vector2 exit = middleOf({out.x, out.y - 1.0f}) + Vector2(0.0f, -0.5f);
        EXPECT_EQ(near(*mesh, exit, 0.05f), !capped) << "the exit towards OUT " << out.x << ", " << out.y;
      }
    }
  }
}

}  // namespace pipe_model_test
