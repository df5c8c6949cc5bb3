#pragma once
// The game's cameras, the camera manager's type parameter; the game switches to Main, Puzzle and Race.

#include <cstdint>

enum class CameraType : std::int32_t { Transition = 0, Main = 1, Puzzle = 2, Far = 3, Race = 4 };
