#pragma once
// Phase of play of a level, recorded in the game state object; the game screen and the HUD follow it.

#include <cstdint>

enum class GamePhase : std::int32_t { InitialPhase = 0, PuzzlePhase = 1, RacePhase = 2, EndPhase = 3 };
