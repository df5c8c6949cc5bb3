#pragma once
// The authored numbers of the pipe puzzle, read from assets/data/pipes/: the six part shapes
// (Pipes.json: covered cells and where each OUT point sends the next part, both as
// (column, row) offsets from the part's own cell, and the size of the connection triggers), and
// the pipe bags (<name>.json: which shape, operation, value and home position each part has).
// A designer adds a bag by adding its file and naming it in a level. Content the puzzle cannot
// run with raises Orvel::ConfigurationError naming the file and the member.

#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/OP.h"
#include "game/puzzle/PipeType.h"
#include "platform/math/Vector2.h"
#include "platform/storage/TextAssets.h"

struct PipeShape {
  PipeType type = PipeType::Pipe_1;
  /// (column offset, row offset) of every covered cell; the part's own cell is (0, 0).
  std::vector<platform::Vector2> cells;
  /// Per OUT point, in the order the power visits them: the cell offset where the next part's
  /// origin goes.
  std::vector<platform::Vector2> outs;
};

struct PipePartSpec {
  PipeType shape = PipeType::Pipe_1;
  OP op = OP::Plus;
  int value = 0;
  /// A capped part has no OUT points: a dead end.
  bool capped = false;
  /// Home position in the bag, world units in the bag's frame (x, y).
  platform::Vector2 home;
};

struct PipeBagSpec {
  std::string name;
  std::vector<PipePartSpec> parts;
};

class PipeCatalog {
 public:
  static constexpr const char* kShapesAsset = "data/pipes/Pipes.json";

  /// Reads and checks the shapes below `assets`' root.
  static PipeCatalog load(const platform::TextAssets& assets);
  /// The same under the asset root of the process's environment.
  static PipeCatalog load();

  const PipeShape& shape(PipeType type) const;
  /// Edge length of the IN and OUT trigger cubes, in cells; an IN and an OUT point together
  /// reach less than half a cell.
  float pointSize() const { return pointSize_; }
  /// Reads and checks data/pipes/<name>.json.
  PipeBagSpec bag(std::string_view name) const;

  /// "Pipe_2_Left"; the enumerator's own name.
  static const char* nameOf(PipeType type);

 private:
  explicit PipeCatalog(platform::TextAssets assets) : assets_(std::move(assets)) {}

  platform::TextAssets assets_;
  std::vector<PipeShape> shapes_;
  float pointSize_ = 0.4f;
};
