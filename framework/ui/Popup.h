#pragma once
// A modal panel opened by the popup manager: it scales in from 0.2 when shown and out to 0.1
// when hidden, and reports to its callback whether it was cancelled, with any data it returns.
#include <any>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"

namespace Orvel::UI {

using PopupData = std::vector<std::any>;
using PopupClosed = std::function<void(bool cancelled, const PopupData& outData)>;

class Popup : public platform::Component {
 public:
  bool canAndroidBackClose = true;
  /// Seconds to open and to close.
  float animDuration = 0.3f;
  float animClosedDuration = 0.2f;
  platform::Ease animOpening = platform::Ease::OutBack;
  platform::Ease animClosing = platform::Ease::InBack;
  /// The part that is scaled; the popup's own rect when unset.
  platform::Ref<platform::RectTransform> animContainer;

  bool CanAndroidBackClose() const { return canAndroidBackClose; }
  /// Shown and not yet asked to hide.
  bool isOpen() const { return _isOpen; }

  bool Show() { return Show({}, nullptr); }
  /// Opens on top of its siblings; always true.
  bool Show(const PopupData& inData, PopupClosed closed);
  void Hide(bool cancelled) { Hide(cancelled, {}); }
  /// Closes once: a second call before the popup is shown again (a double tap on its button)
  /// only takes one more listing off the popup manager, so the callback runs once.
  void Hide(bool cancelled, const PopupData& outData);

  /// Starts hidden.
  virtual void Initialize();

 protected:
  virtual void OnShowing(const PopupData& inData) { (void)inData; }
  /// Tells the popup manager; a subclass that overrides it calls the base.
  virtual void OnHiding();

 private:
  platform::Transform& container() const;

  PopupClosed callback;
  bool _isOpen = false;
};

}  // namespace Orvel::UI
