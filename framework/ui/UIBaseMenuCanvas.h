#pragma once
// Base of the component on each full-screen menu: a UI canvas whose first child is the panel that
// transitions move and fade. The canvas registers itself, hidden, with the menu manager at its
// creation step and hears from the manager when it is about to appear or disappear and when it
// has.
//
//   class UIShopMenuCanvas : public Orvel::UI::UIBaseMenuCanvas<UIMenuType> {
//    public:
//     UIShopMenuCanvas() { _type = UIMenuType::Shop; }
//     void menuWillAppear() override { refreshPrices(); }
//     ...
//   };

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Orvel::UI {

template <typename TMenu>
class BaseUIManager;

template <typename TMenu>
class UIBaseMenuCanvas : public platform::Component {
 public:
  TMenu type() const { return _type; }
  /// The rect transform of the canvas object's first child; null when it has none.
  platform::RectTransform* menu() const {
    const platform::Transform& own = transform();
    if (own.childCount() == 0) return nullptr;
    return dynamic_cast<platform::RectTransform*>(&own.child(0));
  }

  // Notices from the manager ---------------------------------------------------------------------

  virtual void menuWillAppear() = 0;
  virtual void menuDidAppear() = 0;
  virtual void menuWillDisappear() = 0;
  virtual void menuDidDisappear() = 0;

 protected:
  void awake() override { addItselfToManager(false); }
  /// Registers with the manager of the scene, if there is one (its `instance` logs when not).
  virtual void addItselfToManager(bool isActive);

  /// Which menu this canvas is; each subclass sets its own.
  TMenu _type{};
};

}  // namespace Orvel::UI

#include "framework/ui/BaseUIManager.h"

namespace Orvel::UI {

template <typename TMenu>
void UIBaseMenuCanvas<TMenu>::addItselfToManager(bool isActive) {
  if (BaseUIManager<TMenu>* manager = BaseUIManager<TMenu>::instance()) manager->addUICanvas(*this, isActive);
}

}  // namespace Orvel::UI
