#pragma once
// The game scene, which the first scene builds next to the event bus and the save database: the
// sky, a light, the camera parent with `Main`, `Puzzle`, `Race` and the transition camera, the
// menu container, and the managers (game, levels, level generator, gameplay, inventory,
// upgrades, rocket builder, cameras, field of view, dynamic atmosphere), wired to the run's data
// objects and to the authored templates.

#include "game/flow/TemplateLibrary.h"

namespace platform {
class Scene;
}

/// The templates the game builds by name: LevelTemplates, RocketTemplates and the pipe bags.
TemplateLibrary authoredTemplates();
/// Adds the game's objects to `scene`.
void buildGameScene(platform::Scene& scene);
