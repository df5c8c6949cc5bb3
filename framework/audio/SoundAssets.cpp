/*
 * Builds sound assets from JSON text and synthesized clips. Loading a player's list reads the list
 * file, then for each new asset name reads that asset's file, checks its members, makes its clip
 * from recipe and seed, and wraps both in a BasicAudioSO. An asset that fails to load travels
 * upward as null after being logged, so the list goes on to its next entry. Nothing is cached
 * between calls: loading a list again makes new assets.
 */
#include "framework/audio/SoundAssets.h"

#include <map>
#include <nlohmann/json.hpp>

#include "framework/audio/SoundSynth.h"
#include "platform/log/Log.h"

namespace Orvel {
namespace {

using nlohmann::json;

/// Reads member `key` into `value` when present and of the right kind; false, logged, otherwise.
template <typename T>
bool readMember(const json& object, const char* key, T& value, const std::string& asset) {
  // A missing member counts as success and leaves the caller's default, but an explicit null is a
  // wrong type. Numbers convert instead of failing: 2.5 read into an int becomes 2.
  const auto found = object.find(key);
  if (found == object.end()) return true;
  try {
    value = found->get<T>();
    return true;
  } catch (const json::exception&) {
    platform::Log::error("[SoundAssets::parseAsset] '{0}': '{1}' has the wrong type", asset, key);
    return false;
  }
}

bool readRange(const json& object, const char* key, RangedFloat& range, const std::string& asset) {
  const auto found = object.find(key);
  if (found == object.end()) return true;
  if (!found->is_object()) {
    platform::Log::error("[SoundAssets::parseAsset] '{0}': '{1}' is not a range", asset, key);
    return false;
  }
  // Either end may be left out: a volume of { "minValue": 0.8 } runs from 0.8 to the default 1.
  return readMember(*found, "minValue", range.minValue, asset) && readMember(*found, "maxValue", range.maxValue, asset);
}

}  // namespace

std::shared_ptr<BasicAudioSO> SoundAssets::parseAsset(const std::string& name, std::string_view text) {
  const json object = json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    platform::Log::error("[SoundAssets::parseAsset] '{0}' is not a JSON object", name);
    return nullptr;
  }
  std::string recipe;
  std::uint64_t seed = 1;
  BasicAudioSO::Setup setup;
  // The chain stops at the first unreadable member, so a file with several bad members logs one
  // error.
  const bool read = readMember(object, "recipe", recipe, name) && readMember(object, "seed", seed, name) &&
                    readRange(object, "volume", setup.volume, name) &&
                    readRange(object, "batchVolume", setup.batchVolume, name) &&
                    readRange(object, "pitch", setup.pitch, name) &&
                    readMember(object, "pitchStepCount", setup.pitchStepCount, name) &&
                    readMember(object, "requiredCountForBatch", setup.requiredCountForBatch, name) &&
                    readMember(object, "randomClipPlay", setup.randomClipPlay, name) &&
                    readMember(object, "randomPitch", setup.randomPitch, name) &&
                    readMember(object, "usePitch", setup.usePitch, name) && readMember(object, "loop", setup.loop, name);
  if (!read) return nullptr;
  // A file without a recipe ends here too, as the name is still empty. Checking before synthesis
  // keeps a null clip out of the asset.
  if (!SoundSynth::hasRecipe(recipe)) {
    platform::Log::error("[SoundAssets::parseAsset] '{0}': unknown recipe '{1}'", name, recipe);
    return nullptr;
  }
  setup.clips = {SoundSynth::synthesize(recipe, seed, name)};
  return std::make_shared<BasicAudioSO>(name, std::move(setup));
}

std::shared_ptr<BasicAudioSO> SoundAssets::loadAsset(const platform::TextAssets& assets, const std::string& name) {
  const auto text = assets.read(kFolder + name + ".json");
  if (!text) {
    platform::Log::error("[SoundAssets::loadAsset] '{0}': {1}", name, text.error());
    return nullptr;
  }
  return parseAsset(name, text.value());
}

std::vector<SoundAssets::PlayerEntry> SoundAssets::parsePlayerEntries(const platform::TextAssets& assets,
                                                                     std::string_view text) {
  std::vector<PlayerEntry> entries;
  const json object = json::parse(text, nullptr, false);
  const auto sounds = object.is_object() ? object.find("sounds") : object.end();
  // The end test must come before is_array, which dereferences the iterator.
  if (object.is_discarded() || !object.is_object() || sounds == object.end() || !sounds->is_array()) {
    platform::Log::error("[SoundAssets::parsePlayerEntries] '{0}' holds no \"sounds\" list", kPlayerList);
    return entries;
  }
  std::map<std::string, std::shared_ptr<BasicAudioSO>> loaded;
  for (const json& entry : *sounds) {
    const std::string effect = entry.is_object() ? entry.value("soundFX", std::string()) : std::string();
    const std::string asset = entry.is_object() ? entry.value("asset", std::string()) : std::string();
    if (asset.empty()) {
      platform::Log::error("[SoundAssets::parsePlayerEntries] skipped an entry: effect '{0}' names no asset", effect);
      continue;
    }
    auto found = loaded.find(asset);
    // A failed load is remembered as null, so its file is tried and logged once however many
    // entries name it. Entries with the same asset share one object, and with it the clip turn and
    // pitch step.
    if (found == loaded.end()) found = loaded.emplace(asset, loadAsset(assets, asset)).first;
    // Null audio is kept here; playerList leaves it out.
    entries.push_back(PlayerEntry{effect, asset, found->second});
  }
  return entries;
}

std::vector<SoundAssets::PlayerEntry> SoundAssets::loadPlayerEntries(const platform::TextAssets& assets) {
  const auto text = assets.read(kPlayerList);
  if (!text) {
    platform::Log::error("[SoundAssets::loadPlayerEntries] {0}", text.error());
    return {};
  }
  return parsePlayerEntries(assets, text.value());
}

}  // namespace Orvel
