#pragma once
// The loading screen of scene replacements: a full-screen cover image, a filled loading bar with
// its background, and a progress text. It runs a transition's cover and uncover for the scene
// manager, and while the screen is covered it drives the bar from the scene manager's progress
// broadcasts and from a fake progress that moves it every frame. A persistent singleton: the
// scenes it covers do not take it (or its widgets, when they are below it) away.
//
//   agent.setTransitionImage(&cover);        // authored; the rest may be left out
//   agent.setLoadingBar(&bar);               // an image of the Filled type
//   agent.setLoadingBarBG(&barBackground);
//   agent.setProgressText(&label);

#include <functional>
#include <memory>

#include "framework/core/Event.h"
#include "framework/core/SingletonDontDestroy.h"
#include "framework/scenes/FakeLoading.h"
#include "framework/scenes/ISceneTransition.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Object;
class Text;
}  // namespace platform

namespace Orvel {

class TransitionAgent : public SingletonDontDestroy<TransitionAgent> {
 public:
  using Action = std::function<void()>;

  // Authored widgets -------------------------------------------------------------------------------

  void setTransitionImage(platform::Image* image);
  void setLoadingBar(platform::Image* bar);
  void setLoadingBarBG(platform::Image* background);
  void setProgressText(platform::Text* text);

  // Transitions (run by the scene manager) ---------------------------------------------------------

  /// Covers the screen with `transition`, shows the loading widgets if it wants them, waits its
  /// pause after covering (real seconds) and then calls `onTransitionComplete`.
  void transitionIn(std::shared_ptr<ISceneTransition> transition, Action onTransitionComplete);
  /// Hides the loading widgets, uncovers the screen and calls `onTransitionComplete`.
  void transitionOut(std::shared_ptr<ISceneTransition> transition, Action onTransitionComplete);

  // Queries ----------------------------------------------------------------------------------------

  bool showLoadingBar() const { return _showLoadingBar; }
  const FakeLoading& fakeLoading() const { return _fakeLoading; }

 protected:
  /// Registers and survives scene loads, then hides the cover and the loading widgets.
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  /// The fake progress.
  void update() override;
  /// Lets go of the bus; the instance stays reachable during quit.
  void onApplicationQuit() override;

 private:
  void onSceneLoadingProgress(platform::Object* sender, Event<float>& e);
  void setLoadingWidgetsEnabled(bool enabled);

  platform::Ref<platform::Image> _transitionImage;
  platform::Ref<platform::Image> _loadingBar;
  platform::Ref<platform::Image> _loadingBarBG;
  platform::Ref<platform::Text> _progressText;
  bool _showLoadingBar = false;
  FakeLoading _fakeLoading;
};

}  // namespace Orvel
