#pragma once
// The visible model of a rocket, built at load from the proportions and colours of RocketLooks:
// a nozzle bell of dark metal, the body (turned on a lathe, ringed with stripes), an ogive nose
// cone, swept fins and a window facing the race camera behind the rocket. The model's foot (the
// nozzle's rim) is at its origin; it grows up along +y, in model units.

#include "game/content/RocketLooks.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

struct RocketModel {
  /// Builds the model under `model`; returns the body's renderer, whose material the heat tints.
  static platform::MeshRenderer& build(platform::SceneObject& model, const RocketShape& shape,
                                       const RocketLivery& livery);
  /// Height of the body's top (where the nose starts) and of the tip, model units.
  static float bodyTop(const RocketShape& shape);
  static float height(const RocketShape& shape);
};
