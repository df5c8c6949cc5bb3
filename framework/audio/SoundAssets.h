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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/audio/AudioData.h"
#include "framework/audio/BasicAudioSO.h"
#include "platform/log/Log.h"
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
  /// One entry of an effect player's list: the effect's name and its asset, loaded once per name
  /// (null when it could not be loaded; the reason is logged).
  struct PlayerEntry {
    std::string effect;
    std::string asset;
    std::shared_ptr<BasicAudioSO> audio;
  };
  /// The entries of a player's list from its JSON text.
  static std::vector<PlayerEntry> parsePlayerEntries(const platform::TextAssets& assets, std::string_view json);
  /// The entries of "data/sounds/Sounds.json" under `assets`.
  static std::vector<PlayerEntry> loadPlayerEntries(const platform::TextAssets& assets);

  /// A player's list over its own enumeration: `effectFromName` gives the value of an entry's
  /// effect name; entries with an unknown name or no asset are logged and left out.
  template <class TAudioType>
  static std::vector<AudioData<TAudioType>> playerList(const std::vector<PlayerEntry>& entries,
                                                       std::optional<TAudioType> (*effectFromName)(std::string_view)) {
    std::vector<AudioData<TAudioType>> list;
    for (const PlayerEntry& entry : entries) {
      const std::optional<TAudioType> value = effectFromName(entry.effect);
      if (!value) {
        platform::Log::error("[SoundAssets::playerList] skipped an entry: effect '{0}', asset '{1}'", entry.effect,
                             entry.asset);
        continue;
      }
      if (entry.audio) list.push_back(AudioData<TAudioType>{*value, entry.audio});
    }
    return list;
  }
};

}  // namespace Orvel
