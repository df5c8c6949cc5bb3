#pragma once
// A floating on-screen stick: it appears where a finger goes down on its touch area, follows the
// finger when dragged too far, and reports a normalized direction, an angle in degrees and an
// activity level. Sizes are in canvas units of the reference resolution; finger distances are
// converted from screen pixels by the canvas scale factor.
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"

enum class VirtualJoystickState { INACTIVE = 0, DEAD_ZONE = 1, ACTIVE = 2 };

class VirtualJoystick : public platform::Component {
 public:
  // Editor-set ----------------------------------------------------------------------------------
  platform::Ref<platform::EventTrigger> parent;
  platform::Ref<platform::CanvasScaler> canvasScaler;
  platform::Ref<platform::Image> joystick;
  /// The knob, a child of `joystick`.
  platform::Ref<platform::Image> joystickInside;
  /// Base side as a share of the smaller reference dimension.
  float screenRatio = 0.2f;
  /// Knob side as a share of the base side.
  float insideRatio = 0.5f;
  /// Dead-zone radius as a share of the base side.
  float deadZoneRatio = 0.1f;
  /// Follow distance as a multiple of the smaller reference dimension: the default 100 never follows.
  float followDistanceScreenRatio = 100.0f;
  /// For canvases drawn by a camera; null for screen-space canvases.
  platform::Ref<platform::Camera> uiCamera;

  // Read by the game ----------------------------------------------------------------------------
  /// Normalized finger offset; (0, 0) when inactive or not dragged.
  platform::Vector2 direction;
  /// Degrees counter-clockwise from +x, -180 to 180; keeps its last value after release.
  float angle = 0.0f;
  VirtualJoystickState state = VirtualJoystickState::INACTIVE;

  /// Releases the stick as a lifted finger does.
  void forcePointerUp() { onPointerUp({}); }

  float joystickSize() const { return _joystickSize; }
  float insideSize() const { return _insideSize; }
  float deadZoneSize() const { return _deadZoneSize; }
  float maxDistance() const { return _maxDistance; }
  float insideMaxDistance() const { return _insideMaxDistance; }
  /// Screen position of the base's centre.
  platform::Vector2 startPosition() const { return _startPosition; }

 protected:
  void start() override;

 private:
  void onPointerDown(const platform::PointerEventData& data);
  void onPointerUp(const platform::PointerEventData& data);
  void onPointerMove(const platform::PointerEventData& data);
  void setStartPosition(platform::Vector2 position);
  void setVisible(bool visible);
  /// Screen pixels per canvas unit.
  float scaleFactor() const;

  float _joystickSize = 0.0f;
  float _insideSize = 0.0f;
  float _deadZoneSize = 0.0f;
  float _maxDistance = 0.0f;
  float _insideMaxDistance = 0.0f;
  platform::Vector2 _startPosition;
  int _startId = 0;
};
