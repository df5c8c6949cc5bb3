// A seeded pile of falling boxes and balls hashes to a pinned value: the same on every build
// (g++ with libstdc++ and em++ with libc++ alike), so a change that alters the simulation shows.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using platform::Quaternion;
using platform::Random;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;

class DeterminismTest : public PhysicsTest {
 protected:
  /// Draws one number per statement: the order of draws within one expression would be up to
  /// the compiler.
  static Vector3 drawVector(Random& random, float low, float high) {
    const float x = random.range(low, high);
    const float y = random.range(low, high);
    const float z = random.range(low, high);
    return {x, y, z};
  }

  /// A pad, a static ramp, and `count` bodies dropped onto them from the seeded generator.
  std::vector<Rigidbody*> buildScene(std::uint64_t seed, int count) {
    pad();
    SceneObject& ramp = place("Ramp", {2.0f, 0.5f, 0.0f});
    ramp.transform().setRotation(Quaternion(0.0f, 0.0f, 0.25f, 1.0f).normalized());  // no sin or cos
    addBox(ramp, {3.0f, 0.3f, 3.0f});

    Random random(seed);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
      SceneObject& object = SceneObject::create("Body" + std::to_string(i));
      const Vector3 spread = drawVector(random, -2.5f, 2.5f);
      const float height = random.range(1.0f, 9.0f);
      const float qx = random.range(-1.0f, 1.0f);
      const float qy = random.range(-1.0f, 1.0f);
      const float qz = random.range(-1.0f, 1.0f);
      const float qw = random.range(-1.0f, 1.0f);
      object.transform().setPositionAndRotation({spread.x, height, spread.z},
                                                Quaternion(qx, qy, qz, qw + 2.0f).normalized());
      if (i % 4 == 3) {
        object.addComponent<platform::SphereCollider>().setRadius(random.range(0.2f, 0.5f));
      } else {
        addBox(object, drawVector(random, 0.3f, 1.1f));
      }
      Rigidbody& body = object.addComponent<Rigidbody>();
      body.setMass(random.range(0.5f, 3.0f));
      bodies.push_back(&body);
    }
    return bodies;
  }

  /// FNV-1a over the bits of every body's position and rotation, in creation order.
  static std::uint64_t hashPoses(const std::vector<Rigidbody*>& bodies) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](float value) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      for (int byte = 0; byte < 4; ++byte) {
        hash ^= (bits >> (8 * byte)) & 0xffu;
        hash *= 1099511628211ull;
      }
    };
    for (const Rigidbody* body : bodies) {
      const Vector3 position = body->transform().position();
      const Quaternion rotation = body->transform().rotation();
      for (float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w}) {
        mix(value);
      }
    }
    return hash;
  }
};

TEST_F(DeterminismTest, ASeededPileHashesToThePinnedValue) {
  const std::vector<Rigidbody*> bodies = buildScene(20240607, 24);
  tick(300);  // six seconds: falling, tumbling, piling up, settling
  int resting = 0;
  for (const Rigidbody* body : bodies) {
    EXPECT_GT(body->position().y, 0.0f) << body->name() << " fell through";
    if (body->isSleeping()) ++resting;
  }
  EXPECT_GT(resting, 12) << "most of the pile has settled";
  EXPECT_EQ(hashPoses(bodies), 0xdb056c856978c1faull) << std::hex << hashPoses(bodies);
}

}  // namespace
}  // namespace physics_test
