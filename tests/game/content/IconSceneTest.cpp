#include "game/content/IconScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/GameSceneFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scenes/SceneLoading.h"

namespace {

MainSceneSettings withoutTheGame() {
  MainSceneSettings settings;
  settings.gameScene = false;
  return settings;
}

class IconSceneTest : public GameSceneFixture {
 protected:
  IconSceneTest() : GameSceneFixture(withoutTheGame()) {
    platform::SceneLoading& loading = platform::SceneLoading::current();
    registerIconScene(loading.catalog());
    loading.loadScene(platform::SceneCatalog::kMainScene);
    loading.loadScene(kIconScene, platform::LoadSceneMode::Additive);
    engine.runFrames(3);
  }
};

// A launcher masks the icon to a circle, a squircle or a rounded square: all keep the circle of
// 80 % of the width around the middle, so every corner of the rocket's drawn bounds lies inside it.
TEST_F(IconSceneTest, TheRocketStandsInsideTheMaskedIconsSafeCircle) {
  const platform::Scene* icon = platform::SceneLoading::current().getSceneByName(kIconScene);
  ASSERT_NE(icon, nullptr);
  const platform::Camera* camera = nullptr;
  for (platform::Camera* each : platform::findObjectsOfType<platform::Camera>()) {
    if (&each->sceneObject().scene() == icon) camera = each;
  }
  ASSERT_NE(camera, nullptr);

  int drawn = 0;
  float farthest = 0.0f;
  for (platform::MeshRenderer* renderer : platform::findObjectsOfType<platform::MeshRenderer>()) {
    if (&renderer->sceneObject().scene() != icon) continue;
    ++drawn;
    const platform::Bounds bounds = renderer->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const platform::Vector3 point(corner & 1 ? bounds.max().x : bounds.min().x,
                                    corner & 2 ? bounds.max().y : bounds.min().y,
                                    corner & 4 ? bounds.max().z : bounds.min().z);
      const platform::Vector3 viewport = camera->worldToViewportPoint(point);
      ASSERT_GT(viewport.z, 0.0f) << "in front of the camera";
      // In the picture's heights: the icon is drawn square, whatever this engine's screen is.
      farthest = std::max(farthest, std::hypot((viewport.x - 0.5f) * camera->aspect(), viewport.y - 0.5f));
    }
  }
  EXPECT_GE(drawn, 3) << "the rocket's hull, nose and fins";
  EXPECT_LE(farthest, 0.4f);
  EXPECT_GE(farthest, 0.25f) << "large enough to read at 48 px";
}

}  // namespace
