/*
 * Turns a screen position into a ray from the main camera and meets it with a plane or with the
 * physics scene. The camera is looked up on every call, so a change of main camera takes effect at
 * once.
 */
#include "framework/core/PhysicsHelper.h"

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

platform::Vector3 PhysicsHelper::raycastPlane(const platform::Plane& plane) {
  return raycastPlane(plane, platform::Input::mousePosition());
}

platform::Vector3 PhysicsHelper::raycastPlane(const platform::Plane& plane, platform::Vector3 screenPosition) {
  platform::Camera* camera = platform::Camera::main();
  if (!camera) {
    platform::Log::warning("[PhysicsHelper::raycastPlane] There is no main camera.");
    // Without a camera the caller gets the origin, and only the log tells it from a real point
    // there.
    return platform::Vector3::zero();
  }
  const platform::Ray ray = camera->screenPointToRay(screenPosition);
  float enter = 0.0f;
  plane.raycast(ray, enter);
  return ray.getPoint(enter);
}

std::optional<platform::RaycastHit> PhysicsHelper::raycast(int layerMask) {
  platform::Camera* camera = platform::Camera::main();
  if (!camera) {
    platform::Log::warning("[PhysicsHelper::raycast] There is no main camera.");
    return std::nullopt;
  }
  platform::RaycastHit hit;
  // An empty result means either no camera, which is logged, or no hit, which is silent.
  if (!platform::Physics::raycast(camera->screenPointToRay(platform::Input::mousePosition()), hit, 1000.0f, layerMask)) {
    return std::nullopt;
  }
  return hit;
}
