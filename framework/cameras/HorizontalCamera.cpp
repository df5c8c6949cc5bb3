/*
 * Turns a wanted horizontal view into the vertical field of view and size that the camera takes. A
 * changed setter value or a refresh applies it at once, and update applies it again when the
 * aspect differs from the last one used.
 */
#include "framework/cameras/HorizontalCamera.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace Orvel {

void HorizontalCamera::setFieldOfView(float degrees) {
  if (degrees == m_fieldOfView) return;
  m_fieldOfView = degrees;
  RefreshCamera();
}

void HorizontalCamera::setOrthographicSize(float size) {
  if (size == m_orthographicSize) return;
  m_orthographicSize = size;
  RefreshCamera();
}

void HorizontalCamera::RefreshCamera() {
  if (!m_camera) m_camera = getComponent<platform::Camera>();
  if (!m_camera) return;
  AdjustCamera(m_camera->aspect());
}

void HorizontalCamera::update() {
  if (m_camera && m_camera->aspect() != lastAspect) AdjustCamera(m_camera->aspect());
}

void HorizontalCamera::AdjustCamera(float aspect) {
  lastAspect = aspect;
  platform::Camera* camera = m_camera.get();
  if (!camera) return;
  using platform::Mathf;
  const float halfHorizontal = m_fieldOfView * Mathf::Deg2Rad / 2.0f;
  // At 60 degrees and aspect 2, tan(30) / 2 is about 0.289, giving a vertical angle near 32.2
  // degrees.
  const float vertical = 2.0f * std::atan(std::tan(halfHorizontal) / aspect) * Mathf::Rad2Deg;
  camera->setFieldOfView(Mathf::clamp(vertical, _fovMinMax.x, _fovMinMax.y));
  camera->setOrthographicSize(m_orthographicSize / aspect);
}

}  // namespace Orvel
