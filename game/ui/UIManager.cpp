#include "game/ui/UIManager.h"

// The whole manager is compiled once here for the game's menu type.
template class Orvel::UI::BaseUIManager<UIMenuType>;

std::string UIManager::menuTypeName(UIMenuType type) const {
  switch (type) {
    case UIMenuType::None:
      return "None";
    case UIMenuType::Game:
      return "Game";
    case UIMenuType::Shop:
      return "Shop";
    case UIMenuType::Tutorial:
      return "Tutorial";
  }
  return BaseUIManager::menuTypeName(type);
}
