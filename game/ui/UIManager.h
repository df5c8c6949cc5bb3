#pragma once
// The game's menu manager. The game screen is its only menu; the game manager calls `initalize`
// at the start of a level.

#include <string>

#include "framework/ui/BaseUIManager.h"
#include "game/flow/UIMenuType.h"

class UIManager : public Orvel::UI::BaseUIManager<UIMenuType> {
 protected:
  /// "None", "Game", "Shop", "Tutorial".
  std::string menuTypeName(UIMenuType type) const override;
};
