#pragma once
// A hidden test panel: a three-finger hold on the upper half of the screen opens or closes it; its
// buttons change the saved level, switch the saved skip-ads flag, wipe the save or reload the
// scene. The gesture works in debug builds; a release build enables it only on request
// (`gestureEnabled`, set by the app's --debug-panel option).
#include "game/flow/DataSO.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class ControlPanelController : public platform::Component {
 public:
#ifdef NDEBUG
  static constexpr bool kGestureByDefault = false;
#else
  static constexpr bool kGestureByDefault = true;
#endif

  // Editor-set ----------------------------------------------------------------------------------
  /// The saved player record (an asset: it lives for the whole run).
  DataSO* data = nullptr;
  platform::Ref<platform::Text> levelText;
  platform::Ref<platform::Text> goldText;  // on the panel; nothing writes it yet
  platform::Ref<platform::Toggle> skipAdstoggle;
  platform::Ref<platform::Dropdown> languageDropdown;  // on the panel; nothing uses it yet
  platform::Ref<platform::SceneObject> panel;
  /// Consecutive frames the gesture must be held.
  int check3FingerDuration = 60;
  bool gestureEnabled = kGestureByDefault;

  // Button operations -----------------------------------------------------------------------------
  /// Hides the panel and reloads the active scene.
  void hidePanel();
  /// Adds `level` (may be negative) to the saved level, never below level 1, and saves.
  void increaseLevel(int level);
  /// Refreshes and saves; changes no amount.
  void increaseGold(int gold);
  /// Takes effect at once and reaches the save with the next refresh.
  void setSkipAds(bool skipAds);
  /// Resets every saved object, saves, and reloads the active scene.
  void resetSave();
  void onRateUsPressed() {}
  void onMechanicCompletePressed() {}
  void onLevelCompletePressed() {}
  void onLevelFailedPressed() {}

  bool isPanelShown() const { return panel && panel->activeSelf(); }
  int check3FingerCounter() const { return _check3FingerCounter; }

 protected:
  void start() override;
  void update() override;

 private:
  void toggleShow();
  void reset3FingerCounter() { _check3FingerCounter = check3FingerDuration; }
  /// Exactly three touches, all above the middle of the screen.
  static bool check3Finger();
  /// Shows the record on the panel and saves the game.
  void updateData();
  void reloadScene();

  int _check3FingerCounter = 0;
};
