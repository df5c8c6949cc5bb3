/*
 * Runs the overlay as a small state machine. `show` fades it in and reaches ACTIVE when the fade
 * ends, `update` then waits for a press once the minimum time is over, and `hide` goes through
 * CLOSING to CLOSED, switching the object off.
 */
#include "game/ui/JoystickTutorial.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

void JoystickTutorial::awake() {
  state = JoystickTutorialState::CLOSED;
  sceneObject().setActive(false);
}

void JoystickTutorial::fadeTo(float alpha, std::function<void()> done) {
  if (!canvasGroup) {
    done();
    return;
  }
  platform::CanvasGroup& group = *canvasGroup;
  // Ends a fade still running on the group, so two tweens never write its alpha at once.
  platform::Tween::kill(group);
  platform::Ref<platform::CanvasGroup> target(group);
  platform::Tween::to([target] { return target ? target->alpha() : 0.0f; },
                      [target](float value) {
                        if (target) target->setAlpha(value);
                      },
                      alpha, kFadeSeconds)
      .setTarget(group)
      .setOwner(platform::Ref<platform::Object>(this))
      .onComplete(std::move(done));
}

void JoystickTutorial::show() {
  sceneObject().setActive(true);
  if (canvasGroup) canvasGroup->setAlpha(0.0f);
  fadeTo(1.0f, [this] {
    minShowCounter = minShowDuration;
    state = JoystickTutorialState::ACTIVE;
  });
}

void JoystickTutorial::hide() {
  state = JoystickTutorialState::CLOSING;
  fadeTo(0.0f, [this] {
    sceneObject().setActive(false);
    state = JoystickTutorialState::CLOSED;
  });
}

void JoystickTutorial::update() {
  if (background && hand) {
    const platform::Rect area = background->rect();
    const float t = platform::Time::time();
    // The vertical sine runs at twice the horizontal rate, which draws the eight. With a width of
    // 400 and an area factor of 1, the hand swings 200 to either side.
    hand->setLocalPosition({handMovementArea * area.width / 2.0f * std::sin(t * handSpeed),
                            handMovementArea * area.height / 2.0f * std::sin(2.0f * t * handSpeed), 0.0f});
  }
  minShowCounter -= platform::Time::deltaTime();
  // The counter also falls during the fade-in, so the ACTIVE check is what keeps an early press
  // from closing the overlay.
  if (minShowCounter <= 0.0f && state == JoystickTutorialState::ACTIVE && platform::Input::getMouseButton(0)) hide();
}
