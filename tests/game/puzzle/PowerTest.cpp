// The network's power as the board computes it from the root, and the smoke it sizes on the way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Dispatcher.h"
#include "game/content/PipeTemplates.h"
#include "game/flow/Events.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace power_test {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

/// One part of a network: its operation, value and number of OUT points, and where it plugs in
/// (`parent` -1 is the root; `parentOUT` the OUT point's index there).
struct Part {
  OP op;
  // Added by Plus. Multiply ignores it and works by its number of OUT points.
  int value;
  // 0 makes a dead end, which build also passes on to the part builder as a flag.
  int outs;
  // An index into Network::parts. A parent must come before its children, because build
  // initializes and connects the parts in a single pass.
  int parent;
  int parentOUT;
};

struct Network {
  const char* name;
  int rootOUTs;
  std::vector<Part> parts;
  float power;
};
// GoogleTest finds this by argument type and prints the name in failure messages instead of raw
// bytes.
void PrintTo(const Network& c, std::ostream* os) { *os << c.name; }


// Spreads the OUT points along x at height 1: 3 gives (0,1), (1,1) and (2,1), while 0 leaves the
// list empty.
PipeShape shapeWithOUTs(int outs) {
  PipeShape shape{PipeType::Pipe_1, {Vector2(0, 0)}, {}};
  for (int i = 0; i < outs; ++i) shape.outs.push_back(Vector2(static_cast<float>(i), 1));
  return shape;
}

class PowerTest : public EngineFixture {
 protected:
  PowerTest() {
    // Created before the board, since power results are announced through Dispatcher::instance().
    SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
    board = &SceneObject::create("Board").addComponent<PipePanel>();
  }

  /// Builds the network; parts are plugged directly, far apart, so physics plays no part.
  void build(const Network& network) {
    SceneObject& rootObject = SceneObject::create("Root", board->transform());
    // The root's value is 0, yet a bare root yields a power of 1: the starting 1 does not come
    // from this argument.
    PipeTemplates::buildPipePart(rootObject, shapeWithOUTs(network.rootOUTs), OP::Plus, 0, false, 0.4f);
    root = rootObject.getComponent<Pipe>();
    board->setRootPipe(root);
    int index = 0;
    for (const Part& spec : network.parts) {
      SceneObject& object = SceneObject::create("Part" + std::to_string(index), board->transform());
      // The increment happens here, after the name was made, so Part0 stands at x = 10 and Part1
      // at x = 20, clear of the root.
      object.transform().setLocalPosition(Vector3(10.0f * static_cast<float>(++index), 50, 0));
      PipeTemplates::buildPipePart(object, shapeWithOUTs(spec.outs), spec.op, spec.value, spec.outs == 0, 0.4f);
      parts.push_back(object.getComponent<Pipe>());
    }
    // One step serves all parts, and must come before the first initialize.
    step();
    root->setRoot();
    root->initialize(board, true);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      parts[i]->initialize(board, false);
      const Part& spec = network.parts[i];
      // -1 is tested before the cast, which would turn it into a huge index.
      Pipe* upstream = spec.parent < 0 ? root : parts[static_cast<std::size_t>(spec.parent)];
      parts[i]->connect(*upstream->OUTs()[static_cast<std::size_t>(spec.parentOUT)]);
    }
  }
  static float smokeFactor(const Pipe& pipe) {
    // Undoes the addition of setSmokeVFXScale to get the factor back. It reads the first OUT
    // point, so the part needs at least one.
    const ConnectPoint& out = *pipe.OUTs()[0];
    return out.smokeVFX()->transform().localScale().x - out.smokeVFXInitialScale().x;
  }

  PipePanel* board = nullptr;
  Pipe* root = nullptr;
  std::vector<Pipe*> parts;
};

class PowerOfNetwork : public PowerTest, public ::testing::WithParamInterface<Network> {};

TEST_P(PowerOfNetwork, IsTheSumOfWhatLeavesEveryOpenEnd) {
  build(GetParam());
  EXPECT_FLOAT_EQ(board->calculateTotalPower(), GetParam().power);
  EXPECT_FLOAT_EQ(board->power(), GetParam().power);
}

// Order along a path matters: Plus 3 before a two-way Multiply gives (1 + 3) * 2 = 8, but after it
// on one branch gives (1 + 3) + 1 = 5. A dead end lets nothing out, so on the only OUT it leaves
// 0. Two open OUT points on the root still give 1, not 2. Branches are not simply independent
// either: RootOUTsCompound expects 6, where separate sums would make 3 + 2 = 5.
INSTANTIATE_TEST_SUITE_P(
    Networks, PowerOfNetwork,
    ::testing::Values(
        Network{"NothingPlugged", 1, {}, 1.0f},
        Network{"RootWithTwoOpenOUTs", 2, {}, 1.0f},
        Network{"PlusTwo", 1, {{OP::Plus, 2, 1, -1, 0}}, 3.0f},
        Network{"PlusTwoThenMultiplyWithTwoOpenOUTs", 1, {{OP::Plus, 2, 1, -1, 0}, {OP::Multiply, 0, 2, 0, 0}}, 6.0f},
        Network{"WorkedExample",
                1,
                {{OP::Plus, 2, 1, -1, 0}, {OP::Multiply, 0, 2, 0, 0}, {OP::Plus, 1, 1, 1, 0}},
                9.0f},
        Network{"MultiplyBeforePlus", 1, {{OP::Multiply, 0, 2, -1, 0}, {OP::Plus, 3, 1, 0, 0}}, 5.0f},
        Network{"PlusBeforeMultiply", 1, {{OP::Plus, 3, 1, -1, 0}, {OP::Multiply, 0, 2, 0, 0}}, 8.0f},
        Network{"DeadEndOnTheOnlyOUT", 1, {{OP::Plus, 4, 0, -1, 0}}, 0.0f},
        Network{"DeadEndOnOneBranch", 1, {{OP::Multiply, 0, 2, -1, 0}, {OP::Plus, 4, 0, 0, 1}}, 1.0f},
        Network{"RootOUTsCompound", 2, {{OP::Plus, 2, 1, -1, 0}, {OP::Plus, 1, 1, -1, 1}}, 6.0f},
        Network{"MultiplyValueIsIgnored", 1, {{OP::Multiply, 7, 1, -1, 0}}, 1.0f}),
    [](const ::testing::TestParamInfo<Network>& each) { return std::string(each.param.name); });

TEST_F(PowerTest, SmokeGrowsWithThePlusValuesOnTheWay) {
  build(Network{"WorkedExample",
                1,
                {{OP::Plus, 2, 1, -1, 0}, {OP::Multiply, 0, 2, 0, 0}, {OP::Plus, 1, 1, 1, 0}},
                9.0f});
  // The smoke is sized during this computation, so it has to run before the factors are read.
  board->calculateTotalPower();
  EXPECT_FLOAT_EQ(smokeFactor(*parts[0]), 2 * PipePanel::SMOKE_FACTOR_ADDITIONAL);
  // Multiply adds nothing to the smoke, so it keeps the 2 from upstream; the last part then
  // reaches 2 + 1 = 3.
  EXPECT_FLOAT_EQ(smokeFactor(*parts[1]), 2 * PipePanel::SMOKE_FACTOR_ADDITIONAL);
  EXPECT_FLOAT_EQ(smokeFactor(*parts[2]), 3 * PipePanel::SMOKE_FACTOR_ADDITIONAL);
}

TEST_F(PowerTest, EveryComputationIsAnnouncedEvenWhenUnchanged) {
  build(Network{"PlusTwo", 1, {{OP::Plus, 2, 1, -1, 0}}, 3.0f});
  std::vector<float> heard;
  struct Listener : platform::Component {
    std::vector<float>* heard = nullptr;
    void onPower(platform::Object*, Orvel::Event<float>& event) { heard->push_back(event.data); }
  };
  auto& listener = SceneObject::create("Hud").addComponent<Listener>();
  listener.heard = &heard;
  // Registered after build, so that just the two computations below are heard. No step follows
  // them: the events must arrive during the calls.
  Orvel::Dispatcher::instance()->add(Events::ROCKET_STACK_POWER_UPDATED,
                                     Orvel::EventHandler<float>::bind(&listener, &Listener::onPower));
  board->calculateTotalPower();
  board->calculateTotalPower();
  EXPECT_EQ(heard, (std::vector<float>{3.0f, 3.0f}));
}

}  // namespace power_test
