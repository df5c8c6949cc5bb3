#pragma once
// World-wide drawing settings: fog, ambient light and the sky material. They belong to the running
// engine, not to a scene, and survive scene loads: whoever builds a level sets them, one call
// each (`RenderSettings::setFog(true)`, `setFogColor(c)`, `setSkybox(material)`).
//
// The state lives in a module of the running engine (`RenderSettingsState`), installed by the
// first setter; until then, and when no engine runs, the accessors answer with the defaults below.

#include <memory>

#include "platform/engine/EngineModule.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace platform {

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// The settings as the running engine knows them. Reach them through `RenderSettings`.
struct RenderSettingsState final : EngineModule {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  /// For the exponential modes, per world unit.
  float fogDensity = 0.01f;
  /// For the linear mode: fog starts at this distance from the camera and is whole at the end.
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  /// Hemisphere ambient: the sky's colour on what faces up, the ground's on what faces down.
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  Color ambientGround{0.2f, 0.2f, 0.2f, 1.0f};
  /// World height of the ground that planar shadows fall on.
  float shadowPlaneHeight = 0.0f;
  /// Drawn behind everything by cameras that clear to the sky; null draws the background colour.
  std::shared_ptr<Material> skybox;
};

class RenderSettings {
 public:
  // ---- Fog -------------------------------------------------------------------------------------

  static bool fog();
  static void setFog(bool enabled);
  static Color fogColor();
  static void setFogColor(Color color);
  static FogMode fogMode();
  static void setFogMode(FogMode mode);
  static float fogDensity();
  /// Negative densities are refused (logged).
  static void setFogDensity(float density);
  static float fogStartDistance();
  static float fogEndDistance();
  /// Needs 0 <= start < end, else refused (logged).
  static void setFogDistances(float start, float end);
  /// How much of a surface `distance` units from the camera shows through the fog: 1 is clear,
  /// 0 is all fog colour. The renderer's shaders use the same formulas; 1 when fog is off.
  static float fogVisibility(float distance);

  // ---- Light and sky ---------------------------------------------------------------------------

  /// The ambient light from above (the sky's share of the hemisphere ambient).
  static Color ambientLight();
  /// One ambient light from every side: sets the sky's and the ground's colour.
  static void setAmbientLight(Color color);
  static Color ambientGroundColor();
  /// The hemisphere ambient: `sky` on surfaces facing up, `ground` on those facing down.
  static void setAmbientHemisphere(Color sky, Color ground);
  static float shadowPlaneHeight();
  static void setShadowPlaneHeight(float height);
  /// The sky material; it is shared, so writing its properties changes the sky.
  static std::shared_ptr<Material> skybox();
  static void setSkybox(std::shared_ptr<Material> material);

  /// The running engine's settings module, installed on first use. Throws std::logic_error when
  /// no engine runs.
  static RenderSettingsState& state();
};

}  // namespace platform
