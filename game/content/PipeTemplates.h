#pragma once
// Scene templates of the pipe puzzle: the parts (one per shape, operation and value), the pipe
// bags described by data (assets/data/pipes/<name>.json), and the board with its fixed root part.
//
// A part is a root object carrying `Pipe` with one child per covered cell and one per joint
// between neighbouring cells (solid boxes on the PIPE layer, which the board's rays pick, so a
// touch anywhere on the part's shape holds it), an IN point at the part's origin and an OUT point
// where the next part's origin goes, both small triggers on a layer outside the picking mask.
// The board: the panel, the grid model, the root part at column 2, row 0 (its body is not on the
// picking layers, and the board refuses to pick it anyway), and the bag holder two levels below
// the board frame, under an area below the grid so that every home lies off the board.

#include <string>

#include "game/content/PipeCatalog.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Template.h"

namespace platform {
class SceneObject;
}

struct PipeTemplates {
  /// Layer of the IN and OUT triggers; not in Masks::PIPE.
  static constexpr int CONNECT_POINT_LAYER = 12;
  /// Layer of the pickable part bodies (the bit of Masks::PIPE).
  static constexpr int PIPE_LAYER = 11;
  /// Where the bag holder sits in the board frame: under the grid, and in front of the board's
  /// face, so that the parts stand clear of the launch pad under the board.
  static constexpr float BAG_AREA_Y = -5.6f;
  static constexpr float BAG_AREA_Z = 1.3f;
  /// Where the puzzle is seen from, relative to the board's root: in front of its face and above
  /// the rocket's nose, looking down on the grid and the bag, so that the camera's flights between
  /// this view and the views behind the rocket pass over the rocket. Pitch in degrees: steep
  /// enough to see the grid from above, shallow enough that the bag's lower row, seen at a slant,
  /// is still a fingertip (44 points) tall on a 360-point-wide phone.
  static constexpr platform::Vector3 VIEW_OFFSET{0.0f, 4.0f, 12.5f};
  static constexpr float VIEW_PITCH = 24.0f;

  /// Fills `root` with one part of `shape`; a capped part gets no OUT points.
  static void buildPipePart(platform::SceneObject& root, const PipeShape& shape, OP op, int value, bool capped,
                            float pointSize);
  /// A part template; the shape comes from the catalogue.
  static platform::Template pipePart(PipeType type, OP op, int value, bool capped = false);
  /// The bag of that name; its file is read when the template is built.
  static platform::Template pipeBag(const std::string& name);
  /// The board ("PipeBoard"): `PipePanel` with its `InputComponent`, wired to its parts.
  static const platform::Template& pipeBoard();
};
