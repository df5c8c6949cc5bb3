#pragma once
// The authored content's plain materials: the standard lit shader in one base colour.

#include <memory>

#include "platform/math/Color.h"

namespace platform {
class Material;
}

/// A standard material named `name` whose "_BaseColor" is `color`.
std::shared_ptr<platform::Material> coloredMaterial(const char* name, platform::Color color);
