#pragma once
// Scene templates of the levels ("Level1" to "Level5"): the `Level` root, the launch pads, the
// spawn point on the player's pad, the finish-line marker (moved below the target height when the
// level is built), a ground trigger below the pads (a rocket that falls back lands on it and is
// lost; without it a released rocket would fall for ever) and the AI rockets, on pads of their
// own well clear of the player's colliders. Level1 has one opponent, Level2 two, Level3 three, Level4 four, Level5 five.

#include <string>

#include "platform/scene/Template.h"

struct LevelTemplates {
  /// Top of the ground trigger, world units: below every pad.
  static constexpr float GROUND_TOP = -2.0f;
  /// Sideways distance between neighbouring pads.
  static constexpr float PAD_SPACING = 12.0f;

  /// The template of that name; invalid for an unknown one.
  static platform::Template level(const std::string& name);
  /// AI rockets in the template of that name.
  static int aiRocketCount(const std::string& name);
};
