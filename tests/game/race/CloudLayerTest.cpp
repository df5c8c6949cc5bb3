/*
 * Moves a camera up and down and checks where CloudLayer puts its clouds after a step. A fixed set
 * of child objects is reused for numbered layers, and a layer's number determines its shape, so
 * the tests compare children with the layer they currently show. Each camera move needs a step
 * before the clouds are read.
 */
#include "game/race/CloudLayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

class CloudLayerTest : public EngineFixture {
 protected:
  CloudLayerTest() {
    // The camera object is a member, so it exists before this body runs and is ready when the
    // clouds are added.
    camera.addComponent<platform::Camera>();
    clouds = &platform::SceneObject::create("Clouds").addComponent<CloudLayer>();
  }

  /// Every shown cloud's height, and whether each stands where its layer says.
  void expectBandAround(float height) {
    // Guards against an empty pass: with every cloud hidden, the loop would check nothing.
    int shown = 0;
    for (int i = 0; i < static_cast<int>(clouds->cloudCount()); ++i) {
      const platform::Transform& cloud = clouds->transform().child(i);
      if (!cloud.sceneObject().activeSelf()) continue;
      ++shown;
      const platform::Vector3 at = cloud.position();
      // The band is measured from `below` under the camera, with one spacing of slack at each end.
      // With below 20, spacing 10 and count 5, a height of 300 allows 270 to 340.
      EXPECT_GE(at.y, height - clouds->below - clouds->spacing) << i;
      EXPECT_LE(at.y, height - clouds->below + clouds->spacing * (static_cast<float>(clouds->count) + 1.0f)) << i;
      EXPECT_GE(at.y, clouds->lowest) << i;
      const CloudLayer::Shape shape = clouds->shapeOf(clouds->layerOf(i));
      EXPECT_FLOAT_EQ(at.x, shape.at.x) << i;
      EXPECT_FLOAT_EQ(at.z, shape.at.z) << i;
      // None between the rocket's line and the camera behind it.
      if (std::fabs(at.x) < clouds->clearLane) {
        EXPECT_GE(at.z, clouds->clearFrom) << i;
      }
    }
    EXPECT_GT(shown, 0);
  }

  platform::SceneObject& camera = platform::SceneObject::create("Camera");
  CloudLayer* clouds = nullptr;
};

TEST_F(CloudLayerTest, TheCloudsKeepToABandAroundTheCameraAsItClimbsAndSinks) {
  step();
  EXPECT_EQ(clouds->cloudCount(), static_cast<std::size_t>(clouds->count));
  for (float height : {0.0f, 300.0f, 2750.0f, 4000.0f, 1200.0f}) {
    camera.transform().setPosition(platform::Vector3(0.0f, height, -30.0f));
    step();
    SCOPED_TRACE(height);
    // Here the band's top lies under `lowest`, so no cloud need be shown and the check for at
    // least one would fail.
    if (height - clouds->below + clouds->spacing * static_cast<float>(clouds->count) < clouds->lowest) continue;
    expectBandAround(height);
  }
}

TEST_F(CloudLayerTest, ThePadsStandInClearAir) {
  camera.transform().setPosition(platform::Vector3(0.0f, 5.0f, -30.0f));
  step();
  for (int i = 0; i < static_cast<int>(clouds->cloudCount()); ++i) {
    const platform::Transform& cloud = clouds->transform().child(i);
    if (cloud.sceneObject().activeSelf()) {
      EXPECT_GE(cloud.position().y, clouds->lowest) << i;
    }
  }
}

TEST_F(CloudLayerTest, AHeightShowsTheSameCloudsEveryTime) {
  camera.transform().setPosition(platform::Vector3(0.0f, 900.0f, -30.0f));
  step();
  camera.transform().setPosition(platform::Vector3(0.0f, 2000.0f, -30.0f));
  step();
  camera.transform().setPosition(platform::Vector3(0.0f, 900.0f, -30.0f));
  step();
  // This layer starts at 900 without having travelled, so equal children show that the height
  // alone decides, not the path taken to it.
  auto& other = platform::SceneObject::create("Other").addComponent<CloudLayer>();
  step();
  for (int i = 0; i < static_cast<int>(clouds->cloudCount()); ++i) {
    EXPECT_EQ(clouds->layerOf(i), other.layerOf(i)) << i;
    EXPECT_EQ(clouds->transform().child(i).position(),
              other.transform().child(i).position())
        << i;
  }
}

}  // namespace
