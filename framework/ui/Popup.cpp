#include "framework/ui/Popup.h"

#include "framework/ui/PopupManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace Orvel::UI {

platform::Transform& Popup::container() const { return animContainer ? *animContainer : transform(); }

void Popup::Initialize() {
  _isOpen = false;
  sceneObject().setActive(false);
}

bool Popup::Show(const PopupData& inData, PopupClosed closed) {
  callback = std::move(closed);
  _isOpen = true;
  sceneObject().setActive(true);
  transform().setAsLastSibling();
  platform::Transform& scaled = container();
  platform::Tween::kill(scaled);
  scaled.setLocalScale({0.2f, 0.2f, 0.2f});
  platform::Tween::scale(scaled, 1.0f, animDuration).setEase(animOpening);
  OnShowing(inData);
  return true;
}

void Popup::Hide(bool cancelled, const PopupData& outData) {
  if (!_isOpen) {
    // Already closing: the callback has run, but a popup shown twice is listed twice and each
    // hide takes one listing off.
    OnHiding();
    return;
  }
  _isOpen = false;
  platform::Transform& scaled = container();
  platform::Tween::kill(scaled);
  platform::Ref<platform::SceneObject> object(sceneObject());
  platform::Tween::scale(scaled, 0.1f, animClosedDuration).setEase(animClosing).onComplete([object] {
    if (object) object->setActive(false);
  });
  // Taken out first: the callback may show this popup again.
  PopupClosed closed = std::move(callback);
  callback = nullptr;
  if (closed) closed(cancelled, outData);
  OnHiding();
}

void Popup::OnHiding() {
  if (PopupManager* manager = PopupManager::instance()) manager->OnPopupHiding(*this);
}

}  // namespace Orvel::UI
