#pragma once
// A view into the scene: pose from its transform (looking along its +z, y up), a perspective or
// orthographic projection, and conversions between world, viewport and screen coordinates.
// Cameras fill the whole screen; the one drawn last is what the player sees.
//
//   Finding cameras   main, live, allCameras
//   Projection        fieldOfView, clip planes, orthographic, orthographicSize, aspect
//   Drawing           cullingMask, depth, clearFlags, backgroundColor
//   Matrices          projectionMatrix, worldToCameraMatrix, cameraToWorldMatrix
//   Conversions       worldToScreenPoint, screenToWorldPoint, screenPointToRay, viewport forms
//
// Coordinates: screen points are pixels from the lower-left corner (z = depth in world units along
// the camera's forward, measured from the camera); viewport points are the same with x and y
// in 0..1. The transform's scale does not change what a camera sees.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  using RegisteredAs = Camera;  // kept in the engine's registry (ComponentRegistry)

  static constexpr const char* kMainCameraTag = "MainCamera";

  // ---- Finding cameras -------------------------------------------------------------------------
  // Only enabled cameras on objects active in the hierarchy count, in scene and hierarchy order
  // (the order of Find.h).

  /// The first such camera whose object is tagged "MainCamera"; null when none.
  static Camera* main();
  /// The camera the player sees: the one with the highest depth, which the renderer draws last;
  /// of equal depths the later one in order (also drawn later). Null when there is no camera.
  static Camera* live();
  static std::vector<Camera*> allCameras();

  // ---- Projection ------------------------------------------------------------------------------

  /// Vertical field of view in degrees, for perspective projection; (0, 180) exclusive. Values
  /// outside are refused with a logged error.
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  /// Distances along the forward axis; 0 < near < far, else refused (logged).
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void setNearClipPlane(float distance) { setClipPlanes(distance, far_); }
  void setFarClipPlane(float distance) { setClipPlanes(near_, distance); }
  void setClipPlanes(float nearDistance, float farDistance);

  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool orthographic) { orthographic_ = orthographic; }
  /// Half the vertical extent of an orthographic view, in world units; positive, else refused.
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float halfHeight);

  /// Width / height of the view: the screen's, unless set explicitly.
  float aspect() const;
  /// Fixes the aspect (positive, else refused) until `resetAspect`.
  void setAspect(float aspect);
  void resetAspect() { explicitAspect_ = 0.0f; }
  bool hasExplicitAspect() const { return explicitAspect_ > 0.0f; }

  /// The camera covers the whole screen.
  int pixelWidth() const;
  int pixelHeight() const;

  // ---- Drawing ---------------------------------------------------------------------------------

  /// One bit per layer (bit n for layer n); every layer by default.
  int cullingMask() const { return cullingMask_; }
  void setCullingMask(int mask) { cullingMask_ = mask; }
  /// Whether objects on `layer` (0 to 31) are drawn by this camera.
  bool drawsLayer(int layer) const;
  /// Draw order: lower depths are drawn first.
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void setClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  /// The colour cleared to with SolidColor (and where the sky material is missing).
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color color) { backgroundColor_ = color; }

  // ---- Matrices --------------------------------------------------------------------------------

  /// Camera space (+z forward, see Matrix4x4) to OpenGL clip space, from the settings above.
  Matrix4x4 projectionMatrix() const;
  /// World to camera space: the inverse of the camera's position and rotation.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;

  // ---- Conversions -----------------------------------------------------------------------------

  /// z of the result is the depth along the forward axis; x and y mean nothing for points with a
  /// depth of 0 or less under a perspective projection (behind the camera).
  Vector3 worldToScreenPoint(Vector3 worldPoint) const;
  /// The world point at depth screenPoint.z seen through pixel (x, y).
  Vector3 screenToWorldPoint(Vector3 screenPoint) const;
  Vector3 worldToViewportPoint(Vector3 worldPoint) const;
  Vector3 viewportToWorldPoint(Vector3 viewportPoint) const;
  Vector3 screenToViewportPoint(Vector3 screenPoint) const;
  Vector3 viewportToScreenPoint(Vector3 viewportPoint) const;

  /// The ray through pixel (x, y) (z is ignored): from the near plane, away from the camera. An
  /// orthographic camera's rays are all parallel to its forward axis.
  Ray screenPointToRay(Vector3 screenPoint) const;
  Ray viewportPointToRay(Vector3 viewportPoint) const;

 private:
  /// Half the view's width and height at `depth` along the forward axis.
  Vector2 halfExtentsAt(float depth) const;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float explicitAspect_ = 0.0f;  // 0: follow the screen
  int cullingMask_ = ~0;
  float depth_ = 0.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.18f, 0.28f, 0.42f, 1.0f};
};

}  // namespace platform
