#pragma once
// Opens popups by string id, keeps the open ones in order (oldest first) and closes the top one
// on the back action.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/BaseSingleton.h"
#include "framework/ui/Popup.h"
#include "platform/core/Ref.h"

namespace Orvel::UI {

struct PopupInfo {
  std::string popupId;
  platform::Ref<Popup> popup;
};

class PopupManager : public BaseSingleton<PopupManager> {
 public:
  std::vector<PopupInfo> popupInfos;

  void Show(std::string_view id) { Show(id, {}, nullptr); }
  void Show(std::string_view id, const PopupData& inData) { Show(id, inData, nullptr); }
  /// An unknown id is logged as an error and nothing opens.
  void Show(std::string_view id, const PopupData& inData, PopupClosed popupClosed);
  /// The back action: hides the top popup as cancelled when it allows it.
  void CloseActivePopup();
  /// Forgets the last listing of `popup`.
  void OnPopupHiding(const Popup& popup);

  /// Open popups, oldest first; a popup shown twice is listed twice.
  std::vector<Popup*> activePopups() const;

 protected:
  /// Hides every popup; the instance is found on first access.
  void awake() override;

 private:
  Popup* GetPopupById(std::string_view id) const;

  std::vector<platform::Ref<Popup>> _activePopups;
};

}  // namespace Orvel::UI
