#pragma once
// An overlay with a hand tracing a figure of eight until the player touches the screen, shown
// at least `minShowDuration` seconds once faded in.
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

enum class JoystickTutorialState { ACTIVE = 0, CLOSING = 1, CLOSED = 2 };

class JoystickTutorial : public platform::Component {
 public:
  static constexpr float kFadeSeconds = 0.35f;

  // Editor-set ----------------------------------------------------------------------------------
  /// Its size bounds the hand's path.
  platform::Ref<platform::RectTransform> background;
  platform::Ref<platform::RectTransform> hand;
  float minShowDuration = 1.0f;
  /// 0.1 to 3.
  float handSpeed = 1.0f;
  /// 0.5 to 2.
  float handMovementArea = 1.0f;
  platform::Ref<platform::CanvasGroup> canvasGroup;

  JoystickTutorialState state = JoystickTutorialState::CLOSED;

  /// Fades in; it can close only once fully shown.
  void show();
  void hide();

 protected:
  void awake() override;
  void update() override;

 private:
  /// Fades the group to `alpha`, then calls `done`.
  void fadeTo(float alpha, std::function<void()> done);

  float minShowCounter = 0.0f;
};
