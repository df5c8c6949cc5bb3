#include "game/cameras/FOVController.h"

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"

namespace {

/// The engine's main camera: the first camera whose object is tagged MainCamera, switched on or
/// not (at creation the camera manager may not have chosen the live camera yet).
platform::Camera* designatedMainCamera() {
  for (platform::Camera* camera : platform::findObjectsOfType<platform::Camera>(true)) {
    if (camera->sceneObject().compareTag(platform::Camera::kMainCameraTag)) return camera;
  }
  return nullptr;
}

}  // namespace

void FOVController::updateFov() {
  const float aspect = static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height());
  _currentFOV = fov_1080;
  if (aspect <= kTallestAspect) {
    _currentFOV = fov_IPhoneX;
  } else if (aspect >= kTabletAspect) {
    _currentFOV = fov_IPad;
  }
  if (platform::Camera* camera = designatedMainCamera()) {
    camera->setFieldOfView(_currentFOV);
  } else {
    platform::Log::warning("[FOVController::updateFov] No camera is tagged MainCamera; field of view {0} is not set.",
                           _currentFOV);
  }
}
