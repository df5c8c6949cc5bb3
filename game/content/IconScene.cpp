#include "game/content/IconScene.h"

#include <cmath>
#include <memory>

#include "game/content/RocketTemplates.h"
#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/scenes/SceneCatalog.h"

using platform::SceneObject;
using platform::Vector3;

namespace {
/// Far from the game's world, which "Main" may have built under this scene.
const Vector3 kIconStage(0.0f, 0.0f, 4000.0f);
/// Above every other camera, so nothing else draws over the icon.
constexpr float kIconCameraDepth = 60.0f;
/// How far from the picture's middle the rocket reaches, as a share of its width: inside the
/// circle of 80 % that every launcher's mask keeps.
constexpr float kSafeReach = 0.36f;
constexpr float kFieldOfView = 40.0f;
}  // namespace

void registerIconScene(platform::SceneCatalog& catalog) {
  catalog.add(kIconScene, [](platform::Scene& scene) { buildIconScene(scene); });
}

void buildIconScene(platform::Scene& scene) {
  // The first level's dawn: pink below, violet above.
  auto sky = std::make_shared<platform::Material>("Icon Sky", "SkyGradient");
  sky->setColor("_TopColor", platform::Color(0.482f, 0.310f, 0.702f, 1.0f));     // #7B4FB3
  sky->setColor("_BottomColor", platform::Color(0.969f, 0.631f, 0.769f, 1.0f));  // #F7A1C4
  platform::RenderSettings::setSkybox(sky);
  platform::RenderSettings::setFog(false);

  // Only the rocket's model: the rocket is built under an inactive holder, so none of its
  // components wake (no flight, no board, no effects), and its model moves out onto the stage.
  SceneObject& holder = SceneObject::create("Icon Rocket", scene);
  holder.setActive(false);
  SceneObject& rocket = platform::instantiate(RocketTemplates::playerRocket("Rocket1"), &holder.transform());
  SceneObject& stage = SceneObject::create("Icon Stage", scene);
  stage.transform().setPosition(kIconStage);
  stage.transform().setRotation(platform::Quaternion::euler(0.0f, 0.0f, -20.0f));
  platform::Transform* model = rocket.transform().find("Model");
  if (model) model->setParent(&stage.transform(), false);

  // Framed from its drawn bounds, so the icon follows the rocket's look: every corner of them
  // within kSafeReach of the picture's middle, the near ones too.
  platform::Bounds drawn(kIconStage, Vector3(10.0f, 10.0f, 10.0f));
  if (model) {
    bool first = true;
    for (platform::MeshRenderer* renderer : model->sceneObject().getComponentsInChildren<platform::MeshRenderer>()) {
      if (first) drawn = renderer->bounds();
      else drawn.encapsulate(renderer->bounds());
      first = false;
    }
  }
  const float reach = std::hypot(drawn.extents.x, drawn.extents.y);
  const float tangent = std::tan(platform::Mathf::Deg2Rad * kFieldOfView * 0.5f);
  const float distance = reach / (2.0f * kSafeReach * tangent) + drawn.extents.z;
  const Vector3 middle = drawn.center;
  SceneObject& camera = SceneObject::create("Icon Camera", scene);
  camera.transform().setPosition(middle + Vector3(0.0f, 0.0f, -distance));
  auto& lens = camera.addComponent<platform::Camera>();
  lens.setFieldOfView(kFieldOfView);
  lens.setDepth(kIconCameraDepth);

  SceneObject& light = SceneObject::create("Light", scene);
  light.transform().setRotation(platform::Quaternion::euler(35.0f, 25.0f, 0.0f));
  light.addComponent<platform::Light>().setType(platform::LightType::Directional);
}
