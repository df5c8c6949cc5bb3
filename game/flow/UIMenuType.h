#pragma once
// The game's menus, the menu manager's type parameter.

#include <cstdint>

enum class UIMenuType : std::int32_t { None = 0, Game = 1, Shop = 2, Tutorial = 3 };
