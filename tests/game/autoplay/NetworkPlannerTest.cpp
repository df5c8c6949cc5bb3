// The bot's search for the strongest network: order matters (a splitter pays most last), a dead
// end is avoided, the board's edge limits a chain, and the authored bags' best networks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/autoplay/NetworkPlanner.h"
#include "game/content/PipeCatalog.h"

namespace network_planner_test {

PipePartSpec part(PipeType shape, OP op, int value, bool capped = false) {
  PipePartSpec spec;
  spec.shape = shape;
  spec.op = op;
  spec.value = value;
  spec.capped = capped;
  return spec;
}

// The root gives 1 and a Plus part of value n in a chain multiplies by n + 1, so values 1 and 2
// give 1 x 2 x 3 = 6. With two such parts of value 1 the splitter doubles 4 to 8. The capped part
// is worth more but ends the chain, and leaving it out gives 2. Five parts of value 1 reach 2 to
// the fourth, as only four fit.
TEST(NetworkPlannerTest, FindsTheStrongestNetworkOfSmallBags) {
  struct Case {
    const char* what;
    std::vector<PipePartSpec> parts;
    float power;
    std::size_t used;
  };
  const PipePartSpec plusOne = part(PipeType::Pipe_1, OP::Plus, 1);
  const PipePartSpec splitter = part(PipeType::Pipe_2, OP::Multiply, 0);
  const std::vector<Case> cases = {
      {"an empty bag leaves the root's 1", {}, 1.0f, 0},
      {"a chain multiplies", {plusOne, part(PipeType::Pipe_1, OP::Plus, 2)}, 6.0f, 2},
      {"the splitter goes last", {splitter, plusOne, plusOne}, 8.0f, 3},
      {"a dead end is left out", {plusOne, part(PipeType::Pipe_1, OP::Plus, 5, true)}, 2.0f, 1},
      {"only four rows below the root", {plusOne, plusOne, plusOne, plusOne, plusOne}, 16.0f, 4},
  };
  const PipeCatalog catalog = PipeCatalog::load();
  const NetworkPlanner planner(catalog);
  for (const Case& each : cases) {
    PipeBagSpec bag;
    bag.parts = each.parts;
    const NetworkPlan plan = planner.plan(bag);
    EXPECT_FLOAT_EQ(plan.power, each.power) << each.what;
    EXPECT_EQ(plan.steps.size(), each.used) << each.what;
    // Works out the power again from the steps alone, so the search's own total must match the
    // network it hands back.
    EXPECT_FLOAT_EQ(planner.powerOf(bag, plan.steps), plan.power) << each.what;
    // Buildable in its order: every parent placed before its child.
    std::vector<bool> placed(bag.parts.size(), false);
    for (const NetworkPlan::Step& step : plan.steps) {
      // A negative parent stands for the root, which is always there. Other values are indices
      // into the bag's parts.
      if (step.parent >= 0) {
        EXPECT_TRUE(placed[static_cast<std::size_t>(step.parent)]) << each.what;
      }
      placed[static_cast<std::size_t>(step.part)] = true;
    }
  }
}

TEST(NetworkPlannerTest, TheAuthoredBagsGrowStronger) {
  const PipeCatalog catalog = PipeCatalog::load();
  const NetworkPlanner planner(catalog);
  // Starts at the power of the bare root. Each bag must then beat the one before it, so the order
  // of the names matters.
  float previous = 1.0f;
  for (const char* name : {"PipeBag1", "PipeBag2", "PipeBag3", "PipeBag4"}) {
    const float power = planner.plan(catalog.bag(name)).power;
    EXPECT_GE(power, 2.0f) << name << " can start a race";
    EXPECT_GT(power, previous) << name;
    previous = power;
  }
}

}  // namespace network_planner_test
