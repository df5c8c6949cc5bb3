#pragma once
// How a follow camera frames its target, chosen in the game configuration.

#include <cstdint>

enum class FollowCameraType : std::int32_t { Default = 0, CrossLook = 1, FarAway = 2 };
