#pragma once
// Finds the pipe network of highest power a bag allows: an exhaustive search over which part goes
// into which open OUT point, on the 5 x 5 board, from the fixed root part at column 2, row 0. The
// power follows the board's rule: the network starts with 1; a Plus part of value v passes
// (v + 1) times what enters it to each of its OUT points, a Multiply part passes it unchanged; an
// open OUT point lets its value out and the power is the sum of what leaves.

#include <vector>

#include "game/content/PipeCatalog.h"

struct NetworkPlan {
  struct Step {
    /// Index of the part in the bag.
    int part = 0;
    /// Index in the bag of the part it plugs into; -1 for the root.
    int parent = -1;
    /// Which OUT point of that part.
    int out = 0;
  };
  /// In an order that can be built: every parent before its children.
  std::vector<Step> steps;
  float power = 1.0f;
};

class NetworkPlanner {
 public:
  static constexpr int BOARD_SIZE = 5;
  static constexpr int ROOT_COLUMN = 2;

  explicit NetworkPlanner(const PipeCatalog& catalog) : catalog_(catalog) {}

  /// The best network; among equals the one with fewer parts, then the one found first.
  NetworkPlan plan(const PipeBagSpec& bag) const;
  /// The power of a network built from `steps` (which must be buildable).
  float powerOf(const PipeBagSpec& bag, const std::vector<NetworkPlan::Step>& steps) const;

 private:
  const PipeCatalog& catalog_;
};
