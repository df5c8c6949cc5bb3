#pragma once
// The game's sound effects. The first five are fixed (saved lists and authored data refer to
// them by number); new effects are appended after them and nothing is ever renumbered.
//
// Who plays what: RocketStart at the race's first touch; RocketLoop while the pointer is held in
// the race (play it with onlyOnce, stop it on release); Explode when the player rocket blows up;
// Warning while the heat warning shows; UIClick on a button; PipePick, PipePlug and PipeUnplug
// when a part is picked up, plugged in and pulled out on the board; Purchase on an upgrade bought;
// LevelComplete and LevelFailed at the end of a level.

#include <optional>
#include <string>
#include <string_view>

enum class AudioFX {
  NoSound = 0,
  RocketStart = 1,
  RocketLoop = 2,
  Explode = 3,
  Warning = 4,
  UIClick = 5,
  PipePick = 6,
  PipePlug = 7,
  PipeUnplug = 8,
  Purchase = 9,
  LevelComplete = 10,
  LevelFailed = 11,
};

/// The value's name ("RocketLoop"); its number for a value without one.
std::string toLogText(AudioFX soundFX);
/// The value of that name, or none.
std::optional<AudioFX> audioFXFromName(std::string_view name);
