/*
 * Checks how a mesh renderer hands out materials and where its layer and bounds come from. Asking
 * for the shared material returns the object in the slot, common to the renderers given it, while
 * asking for the plain material first swaps a private copy into the slot and returns that one from
 * then on. The order of these calls therefore decides whom a write reaches.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/math/MathAssertions.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using math_test::near;

class MeshRendererTest : public EngineFixture {
 protected:
  // Hands every renderer the same mesh and material pointers, so two renderers made here share one
  // material until one of them asks for an instance.
  MeshRenderer& makeRenderer(const std::string& name) {
    return SceneObject::create(name).addComponent<MeshRenderer>(mesh, shared);
  }

  // GoogleTest builds a new fixture object for each test, so recolouring the shared material in
  // one test cannot reach the next.
  std::shared_ptr<Mesh> mesh = Mesh::box();
  std::shared_ptr<Material> shared = [] {
    auto material = std::make_shared<Material>("Hull", "Lit");
    material->setColor("_BaseColor", Color::white());
    return material;
  }();
};

TEST_F(MeshRendererTest, AnInstanceChangesOnlyItsOwnRenderer) {
  MeshRenderer& a = makeRenderer("A");
  MeshRenderer& b = makeRenderer("B");
  const std::shared_ptr<Material> mine = a.material();
  mine->setColor("_BaseColor", Color::red());

  EXPECT_NE(mine, shared);
  EXPECT_EQ(mine->name(), "Hull (Instance)");
  EXPECT_EQ(a.material(), mine) << "one instance per renderer, made once";
  EXPECT_EQ(a.sharedMaterial(), mine) << "the renderer draws with its instance from now on";
  EXPECT_EQ(shared->getColor("_BaseColor"), Color::white());
  EXPECT_EQ(b.sharedMaterial(), shared);
  // This call gives B its instance only now, copied from the shared material. It would come out
  // red if A's write had leaked there. The check of B's shared material has to stand before it,
  // because the call replaces what that slot holds.
  EXPECT_EQ(b.material()->getColor("_BaseColor"), Color::white());
  EXPECT_NE(b.material(), mine);
}

TEST_F(MeshRendererTest, SharedMaterialChangesEveryRendererThatUsesIt) {
  MeshRenderer& a = makeRenderer("A");
  MeshRenderer& b = makeRenderer("B");
  // No instance has been asked for yet, so this is the common object itself and the write reaches
  // B.
  a.sharedMaterial()->setColor("_BaseColor", Color::green());
  EXPECT_EQ(b.sharedMaterial()->getColor("_BaseColor"), Color::green());
}

TEST_F(MeshRendererTest, EverySlotGetsItsOwnInstance) {
  auto glass = std::make_shared<Material>("Glass", "Transparent");
  glass->setFloat("_Alpha", 0.5f);
  MeshRenderer& renderer = makeRenderer("Ship");
  renderer.setSharedMaterials({shared, glass});
  const auto instances = renderer.materials();
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(instances[1]->getFloat("_Alpha"), 0.5f);
  instances[1]->setFloat("_Alpha", 0.0f);
  instances[0]->setColor("_BaseColor", Color::black());
  EXPECT_EQ(glass->getFloat("_Alpha"), 0.5f);
  EXPECT_EQ(shared->getColor("_BaseColor"), Color::white());
  EXPECT_EQ(renderer.materials(), instances) << "asking again gives the same instances";
  EXPECT_EQ(renderer.material(), instances[0]);
  EXPECT_EQ(renderer.sharedMaterials(), instances);
}

TEST_F(MeshRendererTest, AssigningASharedMaterialDropsTheInstance) {
  MeshRenderer& renderer = makeRenderer("A");
  renderer.material()->setColor("_BaseColor", Color::red());
  auto other = std::make_shared<Material>("Paint");
  other->setColor("_BaseColor", Color::blue());
  renderer.setSharedMaterial(other);
  EXPECT_EQ(renderer.sharedMaterial(), other);
  // The new instance is copied from the assigned material, so it is blue; red would mean that the
  // dropped instance had survived.
  const std::shared_ptr<Material> instance = renderer.material();
  EXPECT_NE(instance, other);
  EXPECT_EQ(instance->getColor("_BaseColor"), Color::blue());
}

TEST_F(MeshRendererTest, WithoutAMaterialAnEmptyInstanceIsMade) {
  MeshRenderer& renderer = SceneObject::create("Bare").addComponent<MeshRenderer>(mesh);
  EXPECT_EQ(renderer.sharedMaterial(), nullptr);
  const std::shared_ptr<Material> instance = renderer.material();
  ASSERT_NE(instance, nullptr);
  EXPECT_TRUE(instance->properties().empty());
  EXPECT_EQ(renderer.sharedMaterial(), instance);
}

TEST_F(MeshRendererTest, LayerAndBoundsComeFromTheObject) {
  MeshRenderer& renderer = makeRenderer("Box");
  renderer.sceneObject().setLayer(8);
  EXPECT_EQ(renderer.layer(), 8);
  Transform& pose = renderer.transform();
  pose.setPosition({10.0f, 0.0f, 0.0f});
  pose.setLocalScale({4.0f, 1.0f, 2.0f});
  pose.setEulerAngles({0.0f, 90.0f, 0.0f});
  const Bounds bounds = renderer.bounds();
  EXPECT_TRUE(near(bounds.center, {10.0f, 0.0f, 0.0f}, 1e-5f));
  // The unit box is scaled to 4 x 1 x 2, and the quarter turn swaps its x and z sizes to give 2 x
  // 1 x 4.
  EXPECT_TRUE(near(bounds.size(), {2.0f, 1.0f, 4.0f}, 1e-4f)) << "turned a quarter about y";
  renderer.setEnabled(false);
  EXPECT_FALSE(renderer.enabled());
}

}  // namespace
}  // namespace platform
