#pragma once
// The authored content's plain materials: the standard lit shader in one base colour, and the
// soft plastic most of the game's toys are made of.

#include <memory>

#include "platform/math/Color.h"

namespace platform {
class Material;
}

/// A standard material named `name` whose "_BaseColor" is `color`.
std::shared_ptr<platform::Material> coloredMaterial(const char* name, platform::Color color);

/// Soft plastic: `color` with a highlight of `specular` strength (0..1) at shininess 32.
std::shared_ptr<platform::Material> plasticMaterial(const char* name, platform::Color color, float specular = 0.35f);
