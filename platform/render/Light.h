#pragma once
// A light source. Directional lights shine along their transform's forward from infinitely far;
// point lights shine in every direction up to their range; spot lights shine along their forward
// within a cone. Enabled is the component's enabled flag.

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace platform {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  using RegisteredAs = Light;  // kept in the engine's registry (ComponentRegistry)
  Light() = default;
  explicit Light(LightType type) : type_(type) {}

  LightType type() const { return type_; }
  void setType(LightType type) { type_ = type; }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  /// Multiplies the colour; 0 or more, else refused (logged).
  float intensity() const { return intensity_; }
  void setIntensity(float intensity);
  /// World units a point or spot light reaches; positive, else refused (logged).
  float range() const { return range_; }
  void setRange(float range);
  /// Full angle of a spot light's cone in degrees, in (0, 180); else refused (logged).
  float spotAngle() const { return spotAngle_; }
  void setSpotAngle(float degrees);
  bool castsShadows() const { return castsShadows_; }
  void setCastsShadows(bool casts) { castsShadows_ = casts; }
  /// How dark a shadow is: 0 none, 1 black; clamped to 0..1.
  float shadowStrength() const { return shadowStrength_; }
  void setShadowStrength(float strength);
  /// One bit per layer lit; every layer by default.
  int cullingMask() const { return cullingMask_; }
  void setCullingMask(int mask) { cullingMask_ = mask; }

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  bool castsShadows_ = false;
  float shadowStrength_ = 1.0f;
  int cullingMask_ = ~0;
};

}  // namespace platform
