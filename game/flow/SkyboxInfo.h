#pragma once
// One sky preset of the game configuration.

#include <string>

#include "game/flow/SkyboxType.h"
#include "platform/math/Color.h"

struct SkyboxInfo {
  SkyboxType type = SkyboxType::SkyboxPurple;
  /// Name of the sky material.
  std::string skyboxMaterial;
  platform::Color fogColor;
  platform::Color cloudColor;

  bool operator==(const SkyboxInfo&) const = default;
};
