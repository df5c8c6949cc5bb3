#pragma once
// One entry of a sound-effect player's list: an effect value and the asset played for it.

#include <memory>

#include "framework/audio/BasicAudioSO.h"

namespace Orvel {

template <typename TType>
struct AudioData {
  TType soundFX{};
  std::shared_ptr<BasicAudioSO> audio;
};

}  // namespace Orvel
