#pragma once
// Camera objects as the game's scene authors them: an engine camera, an audio listener and a
// follow camera, set up by `author` before the creation step.

#include <functional>
#include <string>

#include "framework/cameras/BaseCamera.h"
#include "game/flow/CameraType.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace camera_rig {

template <typename FollowCamera>
FollowCamera& addCamera(const std::string& name, platform::Transform& parent, CameraType type,
                        const std::function<void(FollowCamera&)>& author = {}) {
  platform::SceneObject& object = platform::SceneObject::create(name, parent);
  const bool wasActive = object.activeSelf();
  object.setActive(false);
  object.addComponent<platform::Camera>();
  object.addComponent<platform::AudioListener>();
  auto& camera = object.addComponent<FollowCamera>();
  camera.setType(type);
  if (author) author(camera);
  object.setActive(wasActive);
  return camera;
}

}  // namespace camera_rig
