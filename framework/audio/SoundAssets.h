#pragma once
// Sound assets as data a designer edits: one JSON file per asset under "data/sounds/" naming its
// recipe and seed, volume and pitch ranges and loop, and the effect player's list in
// "data/sounds/Sounds.json". Clips come from SoundSynth, so no recorded file is needed.
//
//   { "recipe": "RocketLoop", "seed": 7, "loop": true,
//     "volume": { "minValue": 0.8, "maxValue": 0.8 }, "pitch": { "minValue": 1, "maxValue": 1 },
//     "usePitch": false, "randomPitch": false, "pitchStepCount": 10 }
//
//   { "sounds": [ { "soundFX": "RocketLoop", "asset": "RocketLoop" }, ... ] }
//
// Members left out keep the asset's defaults. A file or entry that cannot be used is logged with
// its name and skipped; the others still load.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/audio/AudioData.h"
#include "framework/audio/AudioFX.h"
#include "framework/audio/BasicAudioSO.h"
#include "platform/storage/TextAssets.h"

namespace Orvel {

class SoundAssets {
 public:
  static constexpr const char* kFolder = "data/sounds/";
  static constexpr const char* kPlayerList = "data/sounds/Sounds.json";

  SoundAssets() = delete;

  /// The asset `name` from its JSON text; null, with the reason logged.
  static std::shared_ptr<BasicAudioSO> parseAsset(const std::string& name, std::string_view json);
  /// "data/sounds/<name>.json" under `assets`.
  static std::shared_ptr<BasicAudioSO> loadAsset(const platform::TextAssets& assets, const std::string& name);
  /// The player's list from its JSON text, each asset loaded once.
  static std::vector<AudioData<AudioFX>> parsePlayerList(const platform::TextAssets& assets, std::string_view json);
  static std::vector<AudioData<AudioFX>> loadPlayerList(const platform::TextAssets& assets);
  /// From the assets folder the process's environment names.
  static std::vector<AudioData<AudioFX>> loadPlayerList();
};

}  // namespace Orvel
