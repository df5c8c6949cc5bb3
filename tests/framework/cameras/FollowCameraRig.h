#pragma once
// A follow camera as a scene authors it: an object with an engine camera, an audio listener and the
// follow camera, given its type and set up by `author` before its creation step.
//
//   auto& main = addFollowCamera<MainCamera>("Main", &rig.transform(), CameraType::Main,
//                                            [](MainCamera& c) { c.setSmoothFollow(true); });

#include <functional>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

template <typename FollowCamera, typename CameraTypeEnum>
FollowCamera& addFollowCamera(const std::string& name, platform::Transform* parent, CameraTypeEnum type,
                              const std::function<void(FollowCamera&)>& author = {}) {
  platform::SceneObject& object = parent ? platform::SceneObject::create(name, *parent) : platform::SceneObject::create(name);
  // Inactive while it is put together, so that the creation step sees the authored settings.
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
