#include "game/cameras/FOVController.h"

#include "framework/cameras/BaseCamera.h"
#include "game/flow/CameraType.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"

namespace {

/// The engine camera of the `Main` follow camera, inactive ones included (the camera manager has
/// not chosen the live camera yet at creation time).
platform::Camera* mainFollowCamera() {
  for (Orvel::BaseCamera<CameraType>* camera : platform::findObjectsOfType<Orvel::BaseCamera<CameraType>>(true)) {
    if (camera->type() == CameraType::Main) return camera->getComponent<platform::Camera>();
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
  if (platform::Camera* camera = mainFollowCamera()) {
    camera->setFieldOfView(_currentFOV);
  } else {
    platform::Log::warning("[FOVController::updateFov] No Main camera with a camera component was found; field of view {0} is not set.",
                           _currentFOV);
  }
}
