/*
 * Picks the active cameras out of the engine's registry and converts points between world,
 * viewport (0 to 1 across the view) and screen pixels. Screen conversions go through viewport
 * ones, and rays are built from viewport points placed on the near plane. Both directions rest on
 * the same field of view or orthographic size, aspect and pose, so a change to the projection must
 * be matched in the half extents used for the way back. Setters refuse bad values with a logged
 * error and keep the old setting.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

// ---- Finding cameras ----------------------------------------------------------------------------

// From the engine's registry: these run many times a frame.
std::vector<Camera*> Camera::allCameras() {
  // Stays empty when there is no current engine; disabled cameras are left out.
  std::vector<Camera*> cameras;
  if (Engine* engine = Engine::currentOrNull()) {
    engine->registry().forEach<Camera>([&cameras](Camera& camera) {
      if (camera.enabled()) cameras.push_back(&camera);
    });
  }
  return cameras;
}

Camera* Camera::main() {
  Camera* found = nullptr;
  if (Engine* engine = Engine::currentOrNull()) {
    engine->registry().forEach<Camera>([&found](Camera& camera) {
      // The `!found` test keeps the first match in registry order, so later cameras with the same
      // tag are passed over.
      if (!found && camera.enabled() && camera.sceneObject().compareTag(kMainCameraTag)) found = &camera;
    });
  }
  return found;
}

Camera* Camera::live() {
  Camera* shown = nullptr;
  if (Engine* engine = Engine::currentOrNull()) {
    engine->registry().forEach<Camera>([&shown](Camera& camera) {
      // The greatest depth wins, and `>=` gives a tie to the camera visited later: with depths 0,
      // 1, 1 the third is returned.
      if (camera.enabled() && (!shown || camera.depth_ >= shown->depth_)) shown = &camera;
    });
  }
  return shown;
}

// ---- Projection ---------------------------------------------------------------------------------

void Camera::setFieldOfView(float degrees) {
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(degrees > 0.0f && degrees < 180.0f)) {
    Log::error(
        "[Camera::setFieldOfView] '{0}': the field of view must be between 0 and 180 "
        "degrees, not {1}",
        name(), degrees);
    return;
  }
  fieldOfView_ = degrees;
}

void Camera::setClipPlanes(float nearDistance, float farDistance) {
  // A finite far plane beyond the near one also rules out an infinite near plane.
  if (!(nearDistance > 0.0f && farDistance > nearDistance && std::isfinite(farDistance))) {
    Log::error(
        "[Camera::setClipPlanes] '{0}': clip planes need 0 < near < far, not near {1}, "
        "far {2}",
        name(), nearDistance, farDistance);
    return;
  }
  near_ = nearDistance;
  far_ = farDistance;
}

void Camera::setOrthographicSize(float halfHeight) {
  if (!(halfHeight > 0.0f && std::isfinite(halfHeight))) {
    Log::error("[Camera::setOrthographicSize] '{0}': the size must be positive, not {1}", name(),
               halfHeight);
    return;
  }
  orthographicSize_ = halfHeight;
}

// An aspect set explicitly takes precedence; otherwise the value follows the screen as it is now.
float Camera::aspect() const { return hasExplicitAspect() ? explicitAspect_ : Screen::aspect(); }

void Camera::setAspect(float aspect) {
  if (!(aspect > 0.0f && std::isfinite(aspect))) {
    Log::error("[Camera::setAspect] '{0}': the aspect must be positive, not {1}", name(), aspect);
    return;
  }
  explicitAspect_ = aspect;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

bool Camera::drawsLayer(int layer) const {
  // Shifting a 32-bit value by a negative count or by 32 or more is undefined, so such layers are
  // turned away first.
  if (layer < 0 || layer > 31) return false;
  // The unsigned cast keeps the sign bit, which stands for layer 31, an ordinary bit in the shift.
  return ((static_cast<unsigned>(cullingMask_) >> layer) & 1u) != 0;
}

Vector2 Camera::halfExtentsAt(float depth) const {
  // Perspective extents grow with depth: 60 degrees at depth 10 gives 10 * tan(30°), about 5.77
  // half height. Orthographic extents ignore depth.
  const float halfHeight =
      orthographic_ ? orthographicSize_ : depth * std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  return {halfHeight * aspect(), halfHeight};
}

// ---- Matrices -----------------------------------------------------------------------------------

Matrix4x4 Camera::projectionMatrix() const {
  if (!orthographic_) return Matrix4x4::perspective(fieldOfView_, aspect(), near_, far_);
  const Vector2 half = halfExtentsAt(0.0f);
  return Matrix4x4::ortho(-half.x, half.x, -half.y, half.y, near_, far_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& pose = transform();
  // Undoes the pose in reverse order, position first and then rotation. Scale is left out here and
  // in cameraToWorldMatrix, which keeps the two inverse to each other.
  return Matrix4x4::rotate(pose.rotation().inverse()) * Matrix4x4::translate(-pose.position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform& pose = transform();
  return Matrix4x4::TRS(pose.position(), pose.rotation(), Vector3::one());
}

// ---- Conversions --------------------------------------------------------------------------------

Vector3 Camera::worldToViewportPoint(Vector3 worldPoint) const {
  // Through the same matrices the renderer draws with, so what is computed is what is seen.
  const Vector3 inCamera = worldToCameraMatrix().multiplyPoint3x4(worldPoint);
  const Vector3 clip = projectionMatrix().multiplyPoint(inCamera);
  // Maps -1..1 to 0..1, while z stays the distance along the camera's forward axis, the depth that
  // viewportToWorldPoint needs to get back.
  return {(clip.x + 1.0f) * 0.5f, (clip.y + 1.0f) * 0.5f, inCamera.z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 viewportPoint) const {
  const Vector2 half = halfExtentsAt(viewportPoint.z);
  // Viewport 0.75 becomes 0.5 of the half extent. In perspective a z of 0 makes both extents 0, so
  // every such point lands on the camera's position.
  const Vector3 inCamera{(viewportPoint.x * 2.0f - 1.0f) * half.x,
                         (viewportPoint.y * 2.0f - 1.0f) * half.y, viewportPoint.z};
  const Transform& pose = transform();
  return pose.position() + pose.rotation() * inCamera;
}

Vector3 Camera::screenToViewportPoint(Vector3 screenPoint) const {
  return {screenPoint.x / static_cast<float>(pixelWidth()),
          screenPoint.y / static_cast<float>(pixelHeight()), screenPoint.z};
}

Vector3 Camera::viewportToScreenPoint(Vector3 viewportPoint) const {
  return {viewportPoint.x * static_cast<float>(pixelWidth()),
          viewportPoint.y * static_cast<float>(pixelHeight()), viewportPoint.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 worldPoint) const {
  return viewportToScreenPoint(worldToViewportPoint(worldPoint));
}

Vector3 Camera::screenToWorldPoint(Vector3 screenPoint) const {
  return viewportToWorldPoint(screenToViewportPoint(screenPoint));
}

Ray Camera::viewportPointToRay(Vector3 viewportPoint) const {
  const Transform& pose = transform();
  // The caller's z is ignored. Starting on the near plane means hit distances count from there,
  // not from the camera.
  const Vector3 onNear = viewportToWorldPoint({viewportPoint.x, viewportPoint.y, near_});
  // Orthographic rays are parallel; perspective ones fan out from the camera's position.
  if (orthographic_) return Ray(onNear, pose.forward());
  return Ray(onNear, onNear - pose.position());
}

Ray Camera::screenPointToRay(Vector3 screenPoint) const {
  return viewportPointToRay(screenToViewportPoint(screenPoint));
}

}  // namespace platform
