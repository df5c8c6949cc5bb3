/*
 * Searches depth first with backtracking for the strongest network. `plan` plugs a part into an
 * open point, scores the partial network with `powerOf`, recurses, then undoes the placement. The
 * grid, open points, used flags and steps are locals of `plan` that the recursive lambda shares,
 * so each level must leave them as it found them. `powerOf` needs none of that state: it rebuilds
 * the tree from the step list alone.
 */
#include "game/autoplay/NetworkPlanner.h"

#include <array>
#include <functional>

namespace {

struct OpenPoint {
  int id;      // in order of creation
  int parent;  // bag index, -1 for the root
  int out;
  // The cell a plugged part's own cells are offset from. It may lie off the board; only the fit
  // test rejects that.
  int column;
  int row;
};

using Board = std::array<std::array<bool, NetworkPlanner::BOARD_SIZE>, NetworkPlanner::BOARD_SIZE>;

// Rounds to the nearest whole number, halves away from zero. A bare cast would cut -0.9999 to 0
// and shift a part by one cell.
int toInt(float value) { return static_cast<int>(value < 0.0f ? value - 0.5f : value + 0.5f); }

bool onBoard(int column, int row) {
  return column >= 0 && row >= 0 && column < NetworkPlanner::BOARD_SIZE && row < NetworkPlanner::BOARD_SIZE;
}

}  // namespace

float NetworkPlanner::powerOf(const PipeBagSpec& bag, const std::vector<NetworkPlan::Step>& steps) const {
  // What plugs into each (parent, out): parent -1 is the root with one OUT point.
  const std::function<float(int, int, float)> leaving = [&](int parent, int out, float entering) -> float {
    for (const NetworkPlan::Step& step : steps) {
      if (step.parent != parent || step.out != out) continue;
      const PipePartSpec& part = bag.parts[static_cast<std::size_t>(step.part)];
      // A Plus part of value 2 entered by 3 passes 9.
      const float passed = part.op == OP::Plus ? static_cast<float>(part.value + 1) * entering : entering;
      // A capped part has no OUT points to sum, so it returns 0 and whatever enters it is lost.
      const std::size_t outs = part.capped ? 0 : catalog_.shape(part.shape).outs.size();
      float sum = 0.0f;
      // Each OUT point gets the full value, not a share: a part passing 3 with two open OUT points
      // yields 6.
      for (std::size_t i = 0; i < outs; ++i) sum += leaving(step.part, static_cast<int>(i), passed);
      return sum;
    }
    return entering;
  };
  float value = 1.0f;
  const std::size_t rootOuts = catalog_.shape(PipeType::Pipe_1).outs.size();
  for (std::size_t i = 0; i < rootOuts; ++i) value = leaving(-1, static_cast<int>(i), value);
  return value;
}

NetworkPlan NetworkPlanner::plan(const PipeBagSpec& bag) const {
  Board free{};
  for (auto& row : free) row.fill(true);
  free[0][ROOT_COLUMN] = false;
  std::vector<OpenPoint> open;
  const PipeShape& root = catalog_.shape(PipeType::Pipe_1);
  for (std::size_t i = 0; i < root.outs.size(); ++i) {
    open.push_back({static_cast<int>(i), -1, static_cast<int>(i), ROOT_COLUMN + toInt(root.outs[i].x), toInt(root.outs[i].y)});
  }

  NetworkPlan best;
  // The bare root is the score to beat, so parts that add no power are never chosen: a tie must
  // also use fewer steps.
  best.power = powerOf(bag, {});
  std::vector<NetworkPlan::Step> steps;
  std::vector<bool> used(bag.parts.size(), false);
  int nextId = static_cast<int>(open.size());
  // Points are filled in the order they were made, so every network is visited once.
  int lastFilled = -1;

  const std::function<void()> search = [&] {
    for (std::size_t p = 0; p < open.size(); ++p) {
      // A copy, because `open` is erased from, extended and reassigned below.
      const OpenPoint point = open[p];
      // With points 3 and 4 open, filling 3 and then 4 is tried, but after 4 is filled, 3 stays
      // open for the rest of that branch. New points get higher ids, so they remain eligible.
      if (point.id <= lastFilled) continue;
      for (std::size_t k = 0; k < bag.parts.size(); ++k) {
        if (used[k]) continue;
        const PipePartSpec& part = bag.parts[k];
        const PipeShape& shape = catalog_.shape(part.shape);
        bool fits = true;
        for (const auto& cell : shape.cells) {
          const int column = point.column + toInt(cell.x);
          const int row = point.row + toInt(cell.y);
          if (!onBoard(column, row) || !free[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
            fits = false;
            break;
          }
        }
        if (!fits) continue;
        // Place it.
        used[k] = true;
        for (const auto& cell : shape.cells) {
          free[static_cast<std::size_t>(point.row + toInt(cell.y))][static_cast<std::size_t>(point.column + toInt(cell.x))] = false;
        }
        steps.push_back({static_cast<int>(k), point.parent, point.out});
        // Restoring the whole list also restores its order, which the index `p` of the running
        // loop relies on.
        const std::vector<OpenPoint> saved = open;
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(p));
        const int previousId = nextId;
        if (!part.capped) {
          for (std::size_t i = 0; i < shape.outs.size(); ++i) {
            open.push_back({nextId++, static_cast<int>(k), static_cast<int>(i), point.column + toInt(shape.outs[i].x),
                            point.row + toInt(shape.outs[i].y)});
          }
        }
        // Scored at every depth, since a network may stop with points open and parts unused.
        const float power = powerOf(bag, steps);
        if (power > best.power || (power == best.power && steps.size() < best.steps.size())) {
          best.power = power;
          best.steps = steps;
        }
        const int previousFilled = lastFilled;
        lastFilled = point.id;
        search();
        // Take it back.
        lastFilled = previousFilled;
        nextId = previousId;
        open = saved;
        steps.pop_back();
        for (const auto& cell : shape.cells) {
          free[static_cast<std::size_t>(point.row + toInt(cell.y))][static_cast<std::size_t>(point.column + toInt(cell.x))] = true;
        }
        used[k] = false;
      }
    }
  };
  search();
  return best;
}
