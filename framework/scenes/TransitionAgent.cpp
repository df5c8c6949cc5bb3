/*
 * Runs the cover and uncover steps of a scene change and keeps a loading bar moving in between.
 * transitionIn enables the cover and hands it to the transition, whose callback decides whether
 * the bar is shown and when the caller continues; transitionOut ends the bar and then disables the
 * cover. While _showLoadingBar is set, update and the progress handler both feed the bar, sharing
 * _fakeLoading as the ratio reached so far. Widgets are fetched through their Refs at each use, so
 * a missing one is skipped.
 */
#include "framework/scenes/TransitionAgent.h"

#include <algorithm>
#include <utility>

#include "framework/core/EventHandler.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/scenes/SceneEvents.h"
#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orvel {

namespace {
// Parameters are taken by value so the coroutine frame owns them during the wait; references could
// dangle once the caller has returned.
platform::Routine callAfterRealSeconds(float seconds, std::function<void()> action) {
  // Real time: a load asked for at time scale 0 (a pause menu) must not wait forever.
  co_await platform::waitForSecondsRealtime(seconds);
  if (action) action();
}
}  // namespace

// Authored widgets ---------------------------------------------------------------------------------

void TransitionAgent::setTransitionImage(platform::Image* image) { _transitionImage = image; }
void TransitionAgent::setLoadingBar(platform::Image* bar) { _loadingBar = bar; }
void TransitionAgent::setLoadingBarBG(platform::Image* background) { _loadingBarBG = background; }
void TransitionAgent::setProgressText(platform::Text* text) { _progressText = text; }

// Lifecycle ----------------------------------------------------------------------------------------

void TransitionAgent::awake() {
  if (!awakeSingleton()) return;
  if (platform::Image* image = _transitionImage.get()) image->setEnabled(false);
  setLoadingWidgetsEnabled(false);
}

void TransitionAgent::onEnable() {
  OrvelExtensions::addListener(*this, SceneEvents::SceneLoadingProgress,
                               EventHandler<float>::bind(this, &TransitionAgent::onSceneLoadingProgress));
}

void TransitionAgent::onDisable() {
  // Binds the same object and method as onEnable, so the two must change together.
  OrvelExtensions::removeListener(*this, SceneEvents::SceneLoadingProgress,
                                  EventHandler<float>::bind(this, &TransitionAgent::onSceneLoadingProgress));
}

void TransitionAgent::onApplicationQuit() { onDisable(); }

void TransitionAgent::update() {
  if (!_showLoadingBar || !_fakeLoading.isReady()) return;
  const float ratio = _fakeLoading.getFakePercentage();
  // The bar never moves back or passes full: at fill 0.6 a fake ratio of 0.4 leaves 0.6.
  if (platform::Image* bar = _loadingBar.get()) bar->setFillAmount(std::min(std::max(ratio, bar->fillAmount()), 1.0f));
}

// Transitions --------------------------------------------------------------------------------------

void TransitionAgent::transitionIn(std::shared_ptr<ISceneTransition> transition, Action onTransitionComplete) {
  _fakeLoading = FakeLoading(_fakeLoading.currentRatio());
  platform::Image* image = _transitionImage.get();
  if (!image) {
    platform::Log::error("[TransitionAgent::transitionIn] No transition image: the scene changes uncovered.");
    if (onTransitionComplete) onTransitionComplete();
    return;
  }
  image->setEnabled(true);
  // The callback holds the transition alive and watches the agent through a Ref. If the agent is
  // gone, the caller is still told, so its scene change can go on.
  transition->onTransitionIn(*image, [self = platform::Ref<TransitionAgent>(this), transition,
                                      onTransitionComplete = std::move(onTransitionComplete)] {
    TransitionAgent* agent = self.get();
    if (!agent) {
      if (onTransitionComplete) onTransitionComplete();
      return;
    }
    agent->_showLoadingBar = transition->showLoadingBar();
    if (agent->_showLoadingBar) {
      platform::Image* bar = agent->_loadingBar.get();
      // Emptied first because update keeps the larger fill, so a full bar from the last load would
      // stay full.
      if (bar) bar->setFillAmount(0.0f);
      agent->setLoadingWidgetsEnabled(true);
      agent->_fakeLoading = FakeLoading(bar ? bar->fillAmount() : 0.0f);
    } else {
      agent->setLoadingWidgetsEnabled(false);
    }
    const float wait = transition->waitForSecAfterTransitionIn();
    // With no pause, or an inactive agent that should not start a routine, the caller continues at
    // once.
    if (wait > 0.0f && agent->isActiveAndEnabled()) {
      agent->startRoutine(callAfterRealSeconds(wait, onTransitionComplete));
    } else if (onTransitionComplete) {
      onTransitionComplete();
    }
  });
}

void TransitionAgent::transitionOut(std::shared_ptr<ISceneTransition> transition, Action onTransitionComplete) {
  setLoadingWidgetsEnabled(false);
  _showLoadingBar = false;
  platform::Image* image = _transitionImage.get();
  if (!image) {
    if (onTransitionComplete) onTransitionComplete();
    return;
  }
  // Captures the cover rather than the agent, so uncovering finishes without it.
  transition->onTransitionOut(*image, [cover = _transitionImage, onTransitionComplete = std::move(onTransitionComplete)] {
    if (platform::Image* live = cover.get()) live->setEnabled(false);
    if (onTransitionComplete) onTransitionComplete();
  });
}

// Progress -----------------------------------------------------------------------------------------

void TransitionAgent::onSceneLoadingProgress(platform::Object*, Event<float>& e) {
  if (!_showLoadingBar) return;
  platform::Log::info("[TransitionAgent::onSceneLoadingProgress] e.data: {0}", e.data);
  // Half of the real load is as good as done: the bar snaps to full, for later handlers too.
  if (e.data >= 0.5f) e.data = 1.0f;
  // Only progress beyond the stored ratio counts: after 0.3, a report of 0.2 is dropped, while 0.5
  // has become 1 and fills the bar.
  if (e.data > _fakeLoading.currentRatio()) {
    if (platform::Image* bar = _loadingBar.get()) bar->setFillAmount(e.data);
    _fakeLoading.updateCurrentRatio(e.data);
  }
}

void TransitionAgent::setLoadingWidgetsEnabled(bool enabled) {
  if (platform::Image* bar = _loadingBar.get()) bar->setEnabled(enabled);
  if (platform::Image* background = _loadingBarBG.get()) background->setEnabled(enabled);
  if (platform::Text* text = _progressText.get()) text->setEnabled(enabled);
}

}  // namespace Orvel
