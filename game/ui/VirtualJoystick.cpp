/*
 * Turns touches on one area into a stick direction, angle and state for other code to poll. Start
 * derives the sizes and subscribes the pointer handlers; a press then places and shows the stick,
 * drags update it, and a release hides it. The handlers share the start position, kept in screen
 * pixels, and the id of the finger being followed. Distances are compared in canvas units, so each
 * drag is divided by the canvas scale first.
 */
#include "game/ui/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

/// Below this length a drag has no direction.
constexpr float kZeroLength = 1e-6f;

platform::Vector2 normalizedOrZero(platform::Vector2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length < kZeroLength) return {0.0f, 0.0f};
  return {v.x / length, v.y / length};
}

// With both anchors on one point the offsets alone give the size, and the centred pivot makes
// later position calls place the image's centre.
void layOut(platform::Image& image, float size) {
  auto* rect = image.sceneObject().getComponent<platform::RectTransform>();
  if (!rect) return;
  rect->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->setPivot({0.5f, 0.5f});
  rect->setOffsetMin({0.0f, 0.0f});
  rect->setOffsetMax({size, size});
}

}  // namespace

// With a 1920x1080 reference and the default ratios, the base is 216 wide, the knob 108, the dead
// zone 21.6 and the knob's travel 54. A missing reference ends the method before any listener is
// added, so the stick stays inactive.
void VirtualJoystick::start() {
  if (!canvasScaler || !joystick || !joystickInside || !parent) {
    platform::Log::error("[VirtualJoystick::Start] The touch area, canvas scaler and both images must be set.");
    return;
  }
  const platform::Vector2 reference = canvasScaler->referenceResolution();
  const float smaller = std::min(reference.x, reference.y);
  _joystickSize = smaller * screenRatio;
  _maxDistance = smaller * followDistanceScreenRatio;
  _insideSize = _joystickSize * insideRatio;
  _deadZoneSize = _joystickSize * deadZoneRatio;
  _insideMaxDistance = _joystickSize * (1.0f - insideRatio) * 0.5f;

  layOut(*joystick, _joystickSize);
  layOut(*joystickInside, _insideSize);

  parent->addListener(platform::PointerEventType::PointerDown,
                      [this](const platform::PointerEventData& data) { onPointerDown(data); }, this);
  parent->addListener(platform::PointerEventType::PointerUp,
                      [this](const platform::PointerEventData& data) { onPointerUp(data); }, this);
  parent->addListener(platform::PointerEventType::Drag,
                      [this](const platform::PointerEventData& data) { onPointerMove(data); }, this);
  setVisible(false);
}

// Falls back to 1 for a missing canvas or a factor that is not positive, because onPointerMove
// divides by the result.
float VirtualJoystick::scaleFactor() const {
  const platform::Canvas* canvas = canvasScaler ? canvasScaler->getComponent<platform::Canvas>() : nullptr;
  const float factor = canvas ? canvas->scaleFactor() : 1.0f;
  return factor > 0.0f ? factor : 1.0f;
}

void VirtualJoystick::setVisible(bool visible) {
  if (joystick) joystick->setEnabled(visible);
  if (joystickInside) joystickInside->setEnabled(visible);
}

void VirtualJoystick::setStartPosition(platform::Vector2 position) {
  if (!joystick || !joystickInside) return;
  platform::Vector3 world{position.x, position.y, 0.0f};
  if (uiCamera) {
    world = uiCamera->screenToWorldPoint(world);
    world.z = 0.0f;
  }
  joystick->transform().setPosition(world);
  joystickInside->transform().setLocalPosition(platform::Vector3::zero());
  // Stays in screen pixels whatever the camera did to the world position, since drags subtract it
  // from pointer positions.
  _startPosition = position;
}

void VirtualJoystick::onPointerDown(const platform::PointerEventData& data) {
  setVisible(true);
  // The latest press wins: drags of a finger that was already down no longer match this id.
  _startId = data.pointerId;
  setStartPosition(data.position);
  state = VirtualJoystickState::DEAD_ZONE;
}

void VirtualJoystick::onPointerUp(const platform::PointerEventData&) {
  // Clearing the id and the state makes onPointerMove ignore drags that still arrive after a
  // forced release.
  _startId = -1;
  direction = {0.0f, 0.0f};
  state = VirtualJoystickState::INACTIVE;
  setVisible(false);
}

void VirtualJoystick::onPointerMove(const platform::PointerEventData& data) {
  if (data.pointerId != _startId || state == VirtualJoystickState::INACTIVE) return;
  // In canvas units: the sizes come from the reference resolution, the finger moves in pixels.
  const float scale = scaleFactor();
  // At scale 2, a drag of (60, 80) pixels becomes (30, 40) units: distance 50, direction (0.6,
  // 0.8).
  platform::Vector2 offset{(data.position.x - _startPosition.x) / scale, (data.position.y - _startPosition.y) / scale};
  const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  const platform::Vector2 unit = normalizedOrZero(offset);

  if (distance > _maxDistance) {
    // Pulls the base along so that it trails the finger by exactly the follow distance, converted
    // back to pixels. This also recentres the knob, so the knob's own position must be set
    // afterwards.
    setStartPosition({data.position.x - unit.x * _maxDistance * scale, data.position.y - unit.y * _maxDistance * scale});
  }
  direction = unit;
  if (distance > _insideMaxDistance) {
    offset = {unit.x * _insideMaxDistance, unit.y * _insideMaxDistance};
    state = VirtualJoystickState::ACTIVE;
  } else {
    state = distance < _deadZoneSize ? VirtualJoystickState::DEAD_ZONE : VirtualJoystickState::ACTIVE;
  }
  angle = std::atan2(offset.y, offset.x) * 57.29578f;
  if (joystickInside) joystickInside->transform().setLocalPosition({offset.x, offset.y, 0.0f});
}
