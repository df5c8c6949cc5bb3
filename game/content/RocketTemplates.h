#pragma once
// Scene templates of the rockets: the player rockets of the catalogue ("Rocket1", "Rocket2",
// "Rocket3", tuned by assets/data/rockets/<name>.json) and the AI rocket ("RocketAI").
//
// A player rocket: `DefaultRocket` with its `InputComponent` on the root; the visible model
// (RocketModel, in the rocket's livery, drawn larger than the sensor) whose hull the heat tints; a glow; the engine
// flame and exhaust trail, speed lines and the explosion effect; the ragdoll (inactive pieces
// with rigid bodies); the heat bar anchor; the pipe board mounted in front (its face looks along
// +z, towards the puzzle camera; the other cameras look from behind); and the contact sensor:
// a kinematic body with a trigger on the ROCKET layer whose relay bubbles its contacts up to the
// rocket.
// The sensor sits on a child so that the board's parts keep their own trigger contacts (the
// colliders of one body never touch each other).

#include <string>

#include "platform/scene/Template.h"

struct RocketTemplates {
  /// Layer of the player rocket's contact sensor (the bit of Masks::ROCKET).
  static constexpr int ROCKET_LAYER = 9;
  /// Layer of the ragdoll's pieces.
  static constexpr int DEBRIS_LAYER = 10;
  /// Where the pipe board sits on the rocket, local units.
  static constexpr float BOARD_HEIGHT = 6.0f;
  static constexpr float BOARD_DEPTH = 1.5f;

  /// A player rocket from the catalogue's template name; invalid for an unknown name.
  static platform::Template playerRocket(const std::string& name);
  /// An opponent in the `livery`-th of the opponents' liveries (RocketLooks), taken in turn.
  static platform::Template aiRocket(int livery = 0);
  /// Contacts the rocket's sensor must not report: its own debris and the pipe layers.
  static void configureLayers();
};
