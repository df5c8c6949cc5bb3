#pragma once
// Sky of a level, chosen in the game configuration.

#include <cstdint>

enum class SkyboxType : std::int32_t { SkyboxPurple = 0, SkyboxBlue = 1 };
