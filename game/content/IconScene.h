#pragma once
// "Icon": the player's rocket on its dawn sky, framed for the app's home-screen icon. The web
// build renders it square (`--scene Icon --window 512x512 --screenshot ...`), so the icon always
// shows the rocket as the game draws it. The rocket stands inside the middle 60 % of the frame,
// the part every launcher's mask keeps, so one picture serves as the plain and the maskable icon.

namespace platform {
class Scene;
class SceneCatalog;
}  // namespace platform

/// The scene's name in the catalog.
inline constexpr const char* kIconScene = "Icon";

/// Registers "Icon" in the catalog.
void registerIconScene(platform::SceneCatalog& catalog);
/// Fills `scene` with the objects of "Icon".
void buildIconScene(platform::Scene& scene);
