#pragma once
// Keeps a camera's horizontal field of view constant across screen shapes: a narrower screen gets
// a taller vertical field of view (and orthographic size), so the sides of the view stay put.

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace Orvel {

class HorizontalCamera : public platform::Component {
 public:
  /// The horizontal field of view to keep, in degrees. Writing a new value refreshes the camera.
  float FieldOfView() const { return m_fieldOfView; }
  void setFieldOfView(float degrees);
  /// The orthographic size at aspect 1; the camera gets this divided by its aspect.
  float OrthographicSize() const { return m_orthographicSize; }
  void setOrthographicSize(float size);
  /// Limits of the vertical field of view set on the camera, in degrees (authoring).
  void setFovMinMax(platform::Vector2 limits) { _fovMinMax = limits; }

  /// Takes the camera on this object when none is set, then adjusts it to its aspect.
  void RefreshCamera();
  void AdjustCamera(float aspect);

 protected:
  void onEnable() override { RefreshCamera(); }
  void update() override;

 private:
  platform::Ref<platform::Camera> m_camera;
  float lastAspect = 0.0f;
  float m_fieldOfView = 60.0f;
  float m_orthographicSize = 5.0f;
  platform::Vector2 _fovMinMax{0.0f, 180.0f};
};

}  // namespace Orvel
