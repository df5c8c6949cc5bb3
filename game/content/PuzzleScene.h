#pragma once
// "Puzzle": the pipe board on its own, for trying the puzzle without a level. The board with a
// bag of parts, a camera framing it, a light, and a readout of the power. It needs no camera or
// menu manager: the board takes the live camera when it activates.

#include <string>

namespace platform {
class Scene;
class SceneCatalog;
}  // namespace platform

/// The scene's name in the catalog.
inline constexpr const char* kPuzzleScene = "Puzzle";
/// The bag the scene offers.
inline constexpr const char* kPuzzleSceneBag = "PipeBag2";

/// Registers "Puzzle" in the catalog.
void registerPuzzleScene(platform::SceneCatalog& catalog);
/// Fills `scene` with the objects of "Puzzle", offering the bag `bagName` (a file under
/// data/pipes/).
void buildPuzzleScene(platform::Scene& scene, const std::string& bagName = kPuzzleSceneBag);
