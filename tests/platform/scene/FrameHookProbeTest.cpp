/*
 * Checks how FrameHookProbe works out, for a component type, which per-frame hooks it overrides,
 * as a bit mask. The small types each stand for one way of having a hook or not, and the table
 * compares their masks with the expected bits. The last test runs real frames, to show that a hook
 * found through a base class is still called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "support/EngineFixture.h"

namespace {

using platform::Component;
using platform::FrameHookProbe;
using platform::kEveryFrameHook;
using platform::kFixedUpdateHook;
using platform::kLateUpdateHook;
using platform::kUpdateHook;

struct Plain : Component {};
struct Updating : Component {
 protected:
  void update() override {}
};
struct InheritsUpdate : Updating {};
// Private overrides must count as well, although code outside the type cannot name them.
struct Physical : Component {
 private:
  void fixedUpdate() override {}
  void lateUpdate() override {}
};
// An overload of the hook's name beside the engine's hook, which it keeps.
struct Overloads : Component {
  // Declaring this overload alone would hide the engine's update(), so the using declaration below
  // brings it back. Nothing is overridden, and the mask stays 0.
  void update(float) {}

 protected:
  using Component::update;
};
struct OverloadsAndOverrides : Component {
  void update(float) {}

 protected:
  void update() override {}
};
// A final type cannot be derived from, and it is expected to report every hook, so that none it
// might have is skipped.
struct Sealed final : Component {};

TEST(FrameHookProbeTest, FindsTheHooksATypeOverrides) {
  struct Case {
    const char* type;
    std::uint8_t hooks;
    std::uint8_t expected;
  };
  const std::vector<Case> cases = {
      {"no hooks", FrameHookProbe<Plain>::hooks(), 0},
      {"update", FrameHookProbe<Updating>::hooks(), kUpdateHook},
      {"update from its base", FrameHookProbe<InheritsUpdate>::hooks(), kUpdateHook},
      {"private fixedUpdate and lateUpdate", FrameHookProbe<Physical>::hooks(), kFixedUpdateHook | kLateUpdateHook},
      {"an overload only", FrameHookProbe<Overloads>::hooks(), 0},
      {"an overload and the hook", FrameHookProbe<OverloadsAndOverrides>::hooks(), kUpdateHook},
      {"final, so not probed", FrameHookProbe<Sealed>::hooks(), kEveryFrameHook},
  };
  for (const Case& item : cases) EXPECT_EQ(item.hooks, item.expected) << item.type;
}

// What the walks skip must be what does nothing: an inherited override still runs every frame.
struct Counting : Component {
  int* updates = nullptr;

 protected:
  void update() override { ++*updates; }
};
struct InheritsCounting : Counting {};

using FrameHookWalkTest = EngineFixture;

TEST_F(FrameHookWalkTest, AnInheritedOverrideRunsEveryFrame) {
  int updates = 0;
  // The pointer must be set before the first step, because update() writes through it without a
  // check.
  platform::SceneObject::create("Counter").addComponent<InheritsCounting>().updates = &updates;
  platform::SceneObject::create("Idle").addComponent<Plain>();
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(updates, 3);
}

}  // namespace
