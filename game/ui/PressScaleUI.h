#pragma once
// Makes a button look pressed: while a finger holds it, it shrinks to `PRESSED_SCALE` of its
// size, and on release (or when the finger slides off) it springs back. In unscaled time, so it
// answers while the game is paused. Looks only: the button's own handling of the press is
// untouched.

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEventHandler.h"

class PressScaleUI : public platform::Component, public platform::PointerEventHandler {
 public:
  static constexpr float PRESSED_SCALE = 0.92f;
  /// Seconds to press in and to spring back.
  static constexpr float PRESS_SECONDS = 0.08f;
  static constexpr float RELEASE_SECONDS = 0.22f;

  void awake() override;
  void onDisable() override;

  bool handlesPointerEvent(platform::PointerEventType type) const override;
  void onPointerEvent(platform::PointerEventType type, const platform::PointerEventData& data) override;

 private:
  platform::Vector3 _restScale = platform::Vector3::one();
  bool _pressed = false;
};
