/*
 * Maps ids to popups and keeps a list of those shown, newest at the back. Show appends to the
 * list, and a hiding popup calls back into OnPopupHiding, which removes it.
 */
#include "framework/ui/PopupManager.h"

#include "platform/log/Log.h"

namespace Orvel::UI {

void PopupManager::awake() {
  _activePopups.clear();
  for (const PopupInfo& info : popupInfos) {
    if (info.popup) info.popup->Initialize();
  }
}

Popup* PopupManager::GetPopupById(std::string_view id) const {
  // The first entry with a matching id wins, so a later duplicate is never reached.
  for (const PopupInfo& info : popupInfos) {
    if (info.popupId == id) return info.popup.get();
  }
  return nullptr;
}

void PopupManager::Show(std::string_view id, const PopupData& inData, PopupClosed popupClosed) {
  Popup* popup = GetPopupById(id);
  if (!popup) {
    platform::Log::error("[PopupController] Popup with id {0} does not exist", id);
    return;
  }
  popup->Show(inData, std::move(popupClosed));
  _activePopups.emplace_back(popup);
}

void PopupManager::CloseActivePopup() {
  if (_activePopups.empty()) return;
  Popup* top = _activePopups.back().get();
  // A top popup that refuses the back action blocks it; the popups beneath are not tried.
  if (top && top->canAndroidBackClose) top->Hide(true);
}

void PopupManager::OnPopupHiding(const Popup& popup) {
  for (auto entry = _activePopups.rbegin(); entry != _activePopups.rend(); ++entry) {
    if (entry->get() == &popup) {
      // A reverse iterator's base is one element past the one it denotes, so stepping on once
      // makes base point at the match itself.
      _activePopups.erase(std::next(entry).base());
      return;
    }
  }
}

std::vector<Popup*> PopupManager::activePopups() const {
  std::vector<Popup*> open;
  for (const auto& entry : _activePopups) {
    if (entry) open.push_back(entry.get());
  }
  return open;
}

}  // namespace Orvel::UI
