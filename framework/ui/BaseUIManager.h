#pragma once
// The menu manager: each full-screen menu canvas (UIBaseMenuCanvas) registers with it, and it keeps
// the stack of shown menus. Push slides or cross-fades a menu over the current one and pop goes
// back; present drops a menu in from above over the current one, which stays visible, and dismiss
// takes it away again. The stack changes at once; the transitions run afterwards on tweens.
//
//   Registration   addUICanvas (each canvas calls it from its creation step)
//   Showing        initalize, show, hide
//   Navigation     push, pop, present, dismiss
//   Queries        currentCanvas, stackDepth
//
// A canvas hears menuWillAppear / menuWillDisappear during the call, and menuDidAppear /
// menuDidDisappear when the transition's tween completes (after initalize, show and hide: at the
// tweening facility's next update, never inside the call). A canvas destroyed meanwhile hears
// nothing more.
//
//   class UIManager : public Orvel::UI::BaseUIManager<UIMenuType> {};
//   UIManager::instance()->push(UIMenuType::Shop);

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/BaseSingleton.h"
#include "framework/core/ConfigurationError.h"
#include "framework/ui/UIBaseMenuCanvas.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Orvel::UI {

template <typename TMenu>
class BaseUIManager : public BaseSingleton<BaseUIManager<TMenu>> {
 public:
  using MenuCanvas = UIBaseMenuCanvas<TMenu>;
  using Callback = std::function<void()>;

  enum class PresentationType {
    /// The menu replaced the one below it.
    Pushed = 0,
    /// The menu lies over the one below it, which stays visible.
    Presented = 1,
  };
  enum class TransitionType { Slide = 0, FadeIn = 1 };
  enum class OperationType { Push = 0, Pop = 1 };

  /// One entry of the stack of shown menus.
  struct CanvasPresentation {
    CanvasPresentation(PresentationType type, MenuCanvas* menuCanvas) : presentationType(type), canvas(menuCanvas) {}

    void activate() const {
      if (MenuCanvas* live = canvas.get()) live->sceneObject().setActive(true);
    }
    void deactivate() const {
      if (MenuCanvas* live = canvas.get()) live->sceneObject().setActive(false);
    }

    PresentationType presentationType;
    /// Null once the canvas is destroyed.
    platform::Ref<MenuCanvas> canvas;
  };

  /// Seconds of push and pop.
  static constexpr float kDefaultTransitionTime = 0.35f;
  /// Seconds of present.
  static constexpr float kDefaultPresentTransitionTime = 0.35f;
  /// Tag of the object the menu canvases are put under.
  static inline std::string UITag = "UIParentTag";

  // Registration -------------------------------------------------------------------------------

  /// Puts the canvas under the container, sorted after the canvases registered before it, and
  /// shows (isActive) or hides it without touching the stack.
  void addUICanvas(MenuCanvas& canvas, bool isActive);

  // Showing ------------------------------------------------------------------------------------

  /// Shows the first registered canvas as the bottom of the stack. Called once, after the
  /// canvases registered.
  void initalize();
  /// Switch one menu on or off without touching the stack.
  void show(TMenu type);
  void hide(TMenu type);

  // Navigation ---------------------------------------------------------------------------------

  void push(TMenu type, float time = kDefaultTransitionTime, TransitionType transitionType = TransitionType::Slide);
  /// Back to the nearest menu of `type` below the current one, or to the bottom menu when there
  /// is none; the menus taken off in between hear both disappear notices at once.
  void pop(TMenu type, float time = kDefaultTransitionTime, TransitionType transitionType = TransitionType::Slide,
           Callback onComplete = {});
  /// Back to the menu below; a presented menu is dismissed instead.
  void pop(float time = kDefaultTransitionTime, TransitionType transitionType = TransitionType::Slide,
           Callback onComplete = {});
  /// Drops the menu in from above; the current menu stays visible below it. No notices.
  void present(TMenu type, float time = kDefaultPresentTransitionTime);
  /// Takes the top menu away upwards; with `time` <= 0 at once, callback included.
  void dismiss(float time, Callback onComplete = {});

  // Queries ------------------------------------------------------------------------------------

  /// The menu that has the user's attention; null before initalize or once it is destroyed.
  MenuCanvas* currentCanvas() const { return _currentPresentation ? _currentPresentation->canvas.get() : nullptr; }
  int stackDepth() const { return static_cast<int>(_activeMenuStack.size()); }

 protected:
  BaseUIManager() = default;

  /// The member name of a menu type in messages; a game names its own (the base gives the number).
  virtual std::string menuTypeName(TMenu type) const { return std::to_string(static_cast<long long>(type)); }

 private:
  using Presentation = CanvasPresentation;

  void setInitialMenuElement();
  /// show and hide: (de)activate, the will-notice now, the did-notice at the next update.
  void switchMenu(TMenu type, bool visible, const char* method);
  void transition(TransitionType transitionType, OperationType opType, platform::RectTransform* menu, float time,
                  MenuCanvas* currentCanvas, MenuCanvas* targetCanvas, const Presentation& presentation,
                  Callback onComplete);
  void transition_slideIn(platform::RectTransform* menu, float time, MenuCanvas* currentCanvas,
                          MenuCanvas* targetCanvas, const Presentation& presentation, Callback onComplete);
  void transition_fadeIn(platform::RectTransform* menu, float time, MenuCanvas* currentCanvas,
                         MenuCanvas* targetCanvas, const Presentation& presentation, Callback onComplete);
  void transition_slideOut(platform::RectTransform* menu, float time, MenuCanvas* currentCanvas,
                           MenuCanvas* targetCanvas, const Presentation& presentation, Callback onComplete);
  void transition_fadeOut(platform::RectTransform* menu, float time, MenuCanvas* currentCanvas,
                          MenuCanvas* targetCanvas, const Presentation& presentation, Callback onComplete);
  /// What every transition does when its tween completes.
  std::function<void()> completion(MenuCanvas* currentCanvas, MenuCanvas* targetCanvas, Presentation presentation,
                                   Callback onComplete);
  /// Back from the top presentation `old` to the top of the stack (pop's steps 3 to 5).
  void returnTo(const Presentation& old, float time, TransitionType transitionType, Callback onComplete);
  /// A hide at the end of a transition that has been overtaken leaves a menu that shows again
  /// alone: the top one, or one that only presented menus lie over.
  void deactivateUnlessShown(const Presentation& presentation) const;

  /// The registered canvas of `type`; a type nobody registered is a configuration error. Null when
  /// the canvas was destroyed.
  MenuCanvas* lookUp(TMenu type, const char* method) const;
  /// The same, with a log line for a destroyed canvas.
  MenuCanvas* registeredCanvas(TMenu type, const char* method) const;
  /// The panel a transition moves; null for a destroyed canvas, an error for one without a panel.
  platform::RectTransform* requireMenu(MenuCanvas* canvas, const char* method) const;
  platform::CanvasGroup* requireGroup(platform::RectTransform* menu, const char* method) const;
  void setSortingOrder(MenuCanvas& canvas, int order, const char* method) const;
  platform::Transform& container();
  bool canGoBack(const char* method) const;

  /// A did-notice at the tweening facility's next update, in unscaled time; skipped once the canvas
  /// is destroyed.
  static void notifyLater(MenuCanvas& canvas, void (MenuCanvas::*notice)());
  platform::Ref<platform::Object> self() { return platform::Ref<platform::Object>(this); }

  // Created with the manager and never replaced: a canvas whose creation step runs before the
  // manager's registers into these.
  std::vector<platform::Ref<MenuCanvas>> _uiList;
  std::vector<Presentation> _activeMenuStack;  // the back is the top
  std::optional<Presentation> _currentPresentation;
  platform::Ref<platform::Transform> _UIContainer;  // looked up on first need
  std::map<TMenu, platform::Ref<MenuCanvas>> _uiDict;
};

// Registration -------------------------------------------------------------------------------------

template <typename TMenu>
void BaseUIManager<TMenu>::addUICanvas(MenuCanvas& canvas, bool isActive) {
  const int n = static_cast<int>(_uiList.size());
  canvas.transform().setParent(&container(), true);
  setSortingOrder(canvas, n, "addUICanvas");
  _uiDict[canvas.type()] = platform::Ref<MenuCanvas>(canvas);
  _uiList.emplace_back(canvas);
  canvas.sceneObject().setActive(isActive);
  if (isActive) show(canvas.type());
}

// Showing ------------------------------------------------------------------------------------------

template <typename TMenu>
void BaseUIManager<TMenu>::setInitialMenuElement() {
  if (_currentPresentation) {
    MenuCanvas* canvas = _currentPresentation->canvas.get();
    if (canvas && canvas->menu()) return;
  }
  if (_uiList.empty() || !_uiList.front()) return;
  _currentPresentation = Presentation(PresentationType::Pushed, _uiList.front().get());
  _currentPresentation->activate();
  _activeMenuStack.clear();
  _activeMenuStack.push_back(*_currentPresentation);
}

template <typename TMenu>
void BaseUIManager<TMenu>::initalize() {
  setInitialMenuElement();
  MenuCanvas* canvas = currentCanvas();
  if (!canvas) {
    platform::Log::error("[UIManager::initalize] There is no menu canvas to show: none is registered or the first one "
                         "was destroyed.");
    return;
  }
  canvas->menuWillAppear();
  notifyLater(*canvas, &MenuCanvas::menuDidAppear);
}

template <typename TMenu>
void BaseUIManager<TMenu>::show(TMenu type) {
  switchMenu(type, true, "show");
}

template <typename TMenu>
void BaseUIManager<TMenu>::hide(TMenu type) {
  switchMenu(type, false, "hide");
}

template <typename TMenu>
void BaseUIManager<TMenu>::switchMenu(TMenu type, bool visible, const char* method) {
  MenuCanvas* canvas = lookUp(type, method);
  if (!canvas) return;
  canvas->sceneObject().setActive(visible);
  if (visible) {
    canvas->menuWillAppear();
    notifyLater(*canvas, &MenuCanvas::menuDidAppear);
  } else {
    canvas->menuWillDisappear();
    notifyLater(*canvas, &MenuCanvas::menuDidDisappear);
  }
}

// Navigation ---------------------------------------------------------------------------------------

template <typename TMenu>
void BaseUIManager<TMenu>::push(TMenu type, float time, TransitionType transitionType) {
  MenuCanvas* canvas = registeredCanvas(type, "push");
  if (!canvas) return;
  setSortingOrder(*canvas, stackDepth(), "push");
  canvas->sceneObject().setActive(true);

  const Presentation prev = _currentPresentation.value_or(Presentation(PresentationType::Pushed, nullptr));
  MenuCanvas* prevCanvas = prev.canvas.get();
  canvas->menuWillAppear();
  if (prevCanvas) prevCanvas->menuWillDisappear();

  transition(transitionType, OperationType::Push, requireMenu(canvas, "push"), time, prevCanvas, canvas, prev, {});

  _currentPresentation = Presentation(PresentationType::Pushed, canvas);
  _activeMenuStack.push_back(*_currentPresentation);
}

template <typename TMenu>
void BaseUIManager<TMenu>::pop(float time, TransitionType transitionType, Callback onComplete) {
  if (_currentPresentation && _currentPresentation->presentationType == PresentationType::Presented) {
    dismiss(time, std::move(onComplete));
    return;
  }
  if (!canGoBack("pop")) return;
  const Presentation old = _activeMenuStack.back();
  _activeMenuStack.pop_back();
  returnTo(old, time, transitionType, std::move(onComplete));
}

template <typename TMenu>
void BaseUIManager<TMenu>::pop(TMenu type, float time, TransitionType transitionType, Callback onComplete) {
  lookUp(type, "pop");
  if (_currentPresentation && _currentPresentation->presentationType == PresentationType::Presented) {
    dismiss(time, std::move(onComplete));
    return;
  }
  if (!canGoBack("pop")) return;
  const Presentation old = _activeMenuStack.back();
  _activeMenuStack.pop_back();
  while (_activeMenuStack.size() >= 2) {
    const Presentation top = _activeMenuStack.back();
    MenuCanvas* canvas = top.canvas.get();
    if (canvas && canvas->type() == type) break;
    _activeMenuStack.pop_back();
    if (canvas) {
      canvas->menuWillDisappear();
      // The canvas may be destroyed by its own notice.
      if (MenuCanvas* live = top.canvas.get()) live->menuDidDisappear();
    }
  }
  returnTo(old, time, transitionType, std::move(onComplete));
}

template <typename TMenu>
void BaseUIManager<TMenu>::returnTo(const Presentation& old, float time, TransitionType transitionType,
                                    Callback onComplete) {
  const Presentation next = _activeMenuStack.back();
  if (MenuCanvas* canvas = next.canvas.get()) canvas->menuWillAppear();
  if (MenuCanvas* canvas = old.canvas.get()) canvas->menuWillDisappear();
  next.activate();
  _currentPresentation = next;
  transition(transitionType, OperationType::Pop, requireMenu(next.canvas.get(), "pop"), time, old.canvas.get(),
             next.canvas.get(), old, std::move(onComplete));
}

template <typename TMenu>
void BaseUIManager<TMenu>::present(TMenu type, float time) {
  MenuCanvas* canvas = registeredCanvas(type, "present");
  if (!canvas) return;
  setSortingOrder(*canvas, stackDepth(), "present");
  canvas->sceneObject().setActive(true);

  platform::RectTransform* menu = requireMenu(canvas, "present");
  menu->setAnchoredPosition({0.0f, menu->rect().height});
  platform::Tween::moveLocalY(*menu, 0.0f, time).setEase(platform::Ease::OutBack).setOwner(self());

  _currentPresentation = Presentation(PresentationType::Presented, canvas);
  _activeMenuStack.push_back(*_currentPresentation);
}

template <typename TMenu>
void BaseUIManager<TMenu>::dismiss(float time, Callback onComplete) {
  if (!canGoBack("dismiss")) return;
  const Presentation gone = _activeMenuStack.back();
  _activeMenuStack.pop_back();
  _currentPresentation = _activeMenuStack.back();
  _currentPresentation->activate();

  platform::RectTransform* menu = requireMenu(gone.canvas.get(), "dismiss");
  if (!menu || time <= 0.0f) {
    if (menu) menu->setAnchoredPosition({0.0f, menu->rect().height});
    deactivateUnlessShown(gone);
    if (onComplete) onComplete();
    return;
  }
  platform::Tween::moveLocalY(*menu, menu->rect().height, time)
      .setEase(platform::Ease::InBack)
      .onComplete([this, gone, onComplete = std::move(onComplete)] {
        deactivateUnlessShown(gone);
        if (onComplete) onComplete();
      })
      .setOwner(self());
}

// Transitions --------------------------------------------------------------------------------------

template <typename TMenu>
void BaseUIManager<TMenu>::transition(TransitionType transitionType, OperationType opType,
                                      platform::RectTransform* menu, float time, MenuCanvas* currentCanvas,
                                      MenuCanvas* targetCanvas, const Presentation& presentation,
                                      Callback onComplete) {
  if (!menu) {
    // The appearing canvas is gone: nothing to move, and nobody waits for it.
    completion(currentCanvas, targetCanvas, presentation, std::move(onComplete))();
    return;
  }
  const bool slide = transitionType == TransitionType::Slide;
  if (opType == OperationType::Push) {
    if (slide) {
      transition_slideIn(menu, time, currentCanvas, targetCanvas, presentation, std::move(onComplete));
    } else {
      transition_fadeIn(menu, time, currentCanvas, targetCanvas, presentation, std::move(onComplete));
    }
  } else if (slide) {
    transition_slideOut(menu, time, currentCanvas, targetCanvas, presentation, std::move(onComplete));
  } else {
    transition_fadeOut(menu, time, currentCanvas, targetCanvas, presentation, std::move(onComplete));
  }
}

template <typename TMenu>
void BaseUIManager<TMenu>::transition_slideIn(platform::RectTransform* menu, float time, MenuCanvas* currentCanvas,
                                              MenuCanvas* targetCanvas, const Presentation& presentation,
                                              Callback onComplete) {
  // From one panel width to the right; then the same tween as a slide out.
  menu->setLocalPosition({menu->rect().width, 0.0f, 0.0f});
  transition_slideOut(menu, time, currentCanvas, targetCanvas, presentation, std::move(onComplete));
}

template <typename TMenu>
void BaseUIManager<TMenu>::transition_slideOut(platform::RectTransform* menu, float time, MenuCanvas* currentCanvas,
                                               MenuCanvas* targetCanvas, const Presentation& presentation,
                                               Callback onComplete) {
  platform::Tween::moveLocalX(*menu, 0.0f, time)
      .setEase(platform::Ease::OutExpo)
      .onComplete(completion(currentCanvas, targetCanvas, presentation, std::move(onComplete)))
      .setOwner(self());
}

template <typename TMenu>
void BaseUIManager<TMenu>::transition_fadeIn(platform::RectTransform* menu, float time, MenuCanvas* currentCanvas,
                                             MenuCanvas* targetCanvas, const Presentation& presentation,
                                             Callback onComplete) {
  // Cross-fade; the hidden menu's alpha stays 0 afterwards, which a later slide does not undo.
  platform::CanvasGroup* group = requireGroup(menu, "transition_fadeIn");
  platform::CanvasGroup* hiddenGroup =
      requireGroup(requireMenu(presentation.canvas.get(), "transition_fadeIn"), "transition_fadeIn");
  group->setAlpha(0.0f);
  if (hiddenGroup) hiddenGroup->setAlpha(1.0f);
  platform::Tween::alpha(*group, 1.0f, time)
      .onComplete(completion(currentCanvas, targetCanvas, presentation, std::move(onComplete)))
      .setOwner(self());
  if (hiddenGroup) platform::Tween::alpha(*hiddenGroup, 0.0f, time).setOwner(self());
}

template <typename TMenu>
void BaseUIManager<TMenu>::transition_fadeOut(platform::RectTransform* menu, float time, MenuCanvas* currentCanvas,
                                              MenuCanvas* targetCanvas, const Presentation& presentation,
                                              Callback onComplete) {
  transition_fadeIn(menu, time, currentCanvas, targetCanvas, presentation, std::move(onComplete));
}

template <typename TMenu>
std::function<void()> BaseUIManager<TMenu>::completion(MenuCanvas* currentCanvas, MenuCanvas* targetCanvas,
                                                       Presentation presentation, Callback onComplete) {
  return [this, appearing = platform::Ref<MenuCanvas>(targetCanvas),
          disappearing = platform::Ref<MenuCanvas>(currentCanvas), presentation = std::move(presentation),
          onComplete = std::move(onComplete)] {
    if (MenuCanvas* canvas = appearing.get()) canvas->menuDidAppear();
    if (MenuCanvas* canvas = disappearing.get()) canvas->menuDidDisappear();
    deactivateUnlessShown(presentation);
    if (onComplete) onComplete();
  };
}

template <typename TMenu>
void BaseUIManager<TMenu>::deactivateUnlessShown(const Presentation& presentation) const {
  // The stack may have moved on while the transition ran: a push followed at once by a pop ends
  // with the pushed-over menu on top again, and a present after that lies over it.
  for (auto entry = _activeMenuStack.rbegin(); entry != _activeMenuStack.rend(); ++entry) {
    if (entry->canvas == presentation.canvas) return;
    // A pushed menu hides everything below it; a presented one leaves it visible.
    if (entry->presentationType == PresentationType::Pushed) break;
  }
  presentation.deactivate();
}

// Helpers ------------------------------------------------------------------------------------------

template <typename TMenu>
typename BaseUIManager<TMenu>::MenuCanvas* BaseUIManager<TMenu>::lookUp(TMenu type, const char* method) const {
  const auto found = _uiDict.find(type);
  if (found == _uiDict.end()) {
    throw ConfigurationError("[UIManager::" + std::string(method) + "] Type: '" + menuTypeName(type) +
                             "' could no be found in dictionary!");
  }
  return found->second.get();
}

template <typename TMenu>
typename BaseUIManager<TMenu>::MenuCanvas* BaseUIManager<TMenu>::registeredCanvas(TMenu type,
                                                                                   const char* method) const {
  MenuCanvas* canvas = lookUp(type, method);
  if (!canvas) {
    platform::Log::warning("[UIManager::{0}] The menu of type '{1}' was destroyed.", method, menuTypeName(type));
  }
  return canvas;
}

template <typename TMenu>
platform::RectTransform* BaseUIManager<TMenu>::requireMenu(MenuCanvas* canvas, const char* method) const {
  if (!canvas) return nullptr;
  platform::RectTransform* menu = canvas->menu();
  if (!menu) {
    throw ConfigurationError("[UIManager::" + std::string(method) + "] Menu canvas '" + canvas->name() +
                             "' has no panel: its first child must be a UI object.");
  }
  return menu;
}

template <typename TMenu>
platform::CanvasGroup* BaseUIManager<TMenu>::requireGroup(platform::RectTransform* menu, const char* method) const {
  if (!menu) return nullptr;
  platform::CanvasGroup* group = menu->sceneObject().template getComponent<platform::CanvasGroup>();
  if (!group) {
    throw ConfigurationError("[UIManager::" + std::string(method) + "] Menu panel '" + menu->name() +
                             "' has no CanvasGroup: fades need one on every menu panel.");
  }
  return group;
}

template <typename TMenu>
void BaseUIManager<TMenu>::setSortingOrder(MenuCanvas& canvas, int order, const char* method) const {
  platform::Canvas* uiCanvas = canvas.template getComponent<platform::Canvas>();
  if (!uiCanvas) {
    throw ConfigurationError("[UIManager::" + std::string(method) + "] Menu canvas '" + canvas.name() +
                             "' has no Canvas component.");
  }
  uiCanvas->setSortingOrder(order);
}

template <typename TMenu>
platform::Transform& BaseUIManager<TMenu>::container() {
  if (!_UIContainer) {
    platform::SceneObject* found = platform::findWithTag(UITag);
    if (!found) {
      throw ConfigurationError("[UIManager::addUICanvas] No active object is tagged '" + UITag +
                               "': the menu canvases need it as their parent.");
    }
    _UIContainer = platform::Ref<platform::Transform>(found->transform());
  }
  return *_UIContainer;
}

template <typename TMenu>
bool BaseUIManager<TMenu>::canGoBack(const char* method) const {
  if (_activeMenuStack.size() >= 2) return true;
  platform::Log::error("[UIManager::{0}] There is no menu below the current one: the bottom menu stays.", method);
  return false;
}

template <typename TMenu>
void BaseUIManager<TMenu>::notifyLater(MenuCanvas& canvas, void (MenuCanvas::*notice)()) {
  const platform::Ref<MenuCanvas> target(canvas);
  platform::Tween::delayedCall(0.0f, [target, notice] { (*target.*notice)(); }, true).setOwner(target);
}

}  // namespace Orvel::UI
