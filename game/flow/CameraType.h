#pragma once
// The game's cameras, the camera manager's type parameter; the game switches to Main, Puzzle and Race.

#include <cstdint>
#include <string>

enum class CameraType : std::int32_t { Transition = 0, Main = 1, Puzzle = 2, Far = 3, Race = 4 };

/// The member's name ("Race"), as messages name a camera; the number for a value outside the list.
std::string toLogText(CameraType type);
