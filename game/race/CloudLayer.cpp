/*
 * Builds a pool of clouds from spheres and spreads them over consecutive altitude layers around
 * the live camera. awake creates them hidden and unplaced; lateUpdate works out which layers the
 * band covers, finds each layer's cloud by remainder and calls place where the recorded layer
 * differs. shapeOf depends only on the layer number and the authored ranges, so no old positions
 * are stored.
 */
#include "game/race/CloudLayer.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

constexpr std::uint64_t kSeed = 0xC10D5u;
// Differs from the layers lateUpdate asks for, so its first run places the whole pool.
constexpr int kUnplaced = INT_MIN;

/// A layer's own generator: the same layer gives the same cloud.
platform::Random layerRandom(int layer) {
  // The cast through 32 bits keeps a negative layer from sign-extending: -1 becomes 0xFFFFFFFF.
  // The unsigned product may wrap, which is well defined.
  return platform::Random(kSeed ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(layer)) * 0x9E3779B97F4A7C15u));
}

// A plain cast would round towards zero and put -10 / 14 in layer 0; floor gives -1.
int floorDiv(float value, float step) { return static_cast<int>(std::floor(value / step)); }

/// Euclidean remainder, so that negative layers find their slot too.
int slotOf(int layer, int count) { return ((layer % count) + count) % count; }

}  // namespace

void CloudLayer::awake() {
  // One mesh and one material for every puff: the renderer draws them all in one instanced call.
  const auto mesh = platform::Mesh::sphere(0.5f, 16, 10);
  auto material = std::make_shared<platform::Material>("Cloud");
  material->setColor("_BaseColor", platform::Color(0.97f, 0.97f, 1.0f, 1.0f));
  // Four puffs, one of them on top, so a cloud reads as a soft heap rather than a row of balls.
  static constexpr platform::Vector3 kPuffs[] = {{0.0f, 0.0f, 0.0f}, {-0.38f, -0.08f, 0.05f}, {0.36f, -0.1f, -0.05f},
                                                 {-0.12f, 0.22f, -0.06f}};
  static constexpr float kPuffScales[] = {1.0f, 0.7f, 0.62f, 0.66f};
  _clouds.clear();
  for (int i = 0; i < count; ++i) {
    platform::SceneObject& cloud = platform::SceneObject::create("Cloud" + std::to_string(i), transform());
    for (int p = 0; p < 4; ++p) {
      platform::SceneObject& puff = platform::SceneObject::create("Puff", cloud.transform());
      puff.transform().setLocalPosition(kPuffs[p]);
      puff.transform().setLocalScale(platform::Vector3(kPuffScales[p], kPuffScales[p], kPuffScales[p]));
      puff.addComponent<platform::MeshRenderer>(mesh, material);
    }
    cloud.setActive(false);
    _clouds.push_back(Cloud{&cloud.transform(), kUnplaced});
  }
}

int CloudLayer::layerOf(int cloud) const {
  return cloud >= 0 && static_cast<std::size_t>(cloud) < _clouds.size() ? _clouds[static_cast<std::size_t>(cloud)].layer
                                                                       : kUnplaced;
}

CloudLayer::Shape CloudLayer::shapeOf(int layer) const {
  platform::Random random = layerRandom(layer);
  Shape shape;
  const float x = random.range(-halfWidth, halfWidth);
  // The margins keep the centre inside its own layer: layer 3 at spacing 14 gives a height between
  // 43.4 and 54.6.
  const float y = (static_cast<float>(layer) + random.range(0.1f, 0.9f)) * spacing;
  // x has to be drawn first, because it decides which near limit z gets.
  const float z = random.range(std::fabs(x) < clearLane ? clearFrom : nearZ, farZ);
  shape.at = platform::Vector3(x, y, z);
  const float size = random.range(7.0f, 13.0f);
  shape.scale = platform::Vector3(size, size * random.range(0.3f, 0.42f), size * random.range(0.5f, 0.7f));
  return shape;
}

void CloudLayer::place(Cloud& cloud, int layer) {
  platform::Transform* shape = cloud.transform.get();
  if (!shape) return;
  cloud.layer = layer;
  const Shape placed = shapeOf(layer);
  shape->setPosition(transform().position() + placed.at);
  shape->setLocalScale(placed.scale);
  // Tests the layer's floor, not the cloud's own height: with the defaults layer 3 (42) stays
  // hidden and layer 4 (56) shows.
  shape->sceneObject().setActive(static_cast<float>(layer) * spacing >= lowest);
}

void CloudLayer::lateUpdate() {
  const platform::Camera* camera = platform::Camera::live();
  if (!camera || _clouds.empty() || !(spacing > 0.0f)) return;
  const float height = camera->transform().position().y - transform().position().y;
  // With the defaults, a camera 100 up gives (100 - 70) / 14, so layer 2, and the band runs to
  // layer 25.
  const int first = floorDiv(height - below, spacing);
  const int slots = static_cast<int>(_clouds.size());
  for (int layer = first; layer < first + slots; ++layer) {
    Cloud& cloud = _clouds[static_cast<std::size_t>(slotOf(layer, slots))];
    // As many consecutive layers as slots means no two share a cloud. When the band moves from
    // 2..25 to 3..26, only slot 2 changes, from layer 2 to 26.
    if (cloud.layer != layer) place(cloud, layer);
  }
}
