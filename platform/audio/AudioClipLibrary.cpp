/*
 * Resolves a resource path to a cached clip, or reads and decodes the file and caches the result.
 * The path is validated first, then completed with the extension, and that completed name is the
 * cache key. Failures are logged and returned as null without touching the cache.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <stdexcept>
#include <utility>

#include "platform/audio/WavReader.h"
#include "platform/log/Log.h"
#include "platform/storage/FileSystem.h"

namespace platform {
namespace {

constexpr std::string_view kWavExtension = ".wav";

bool endsWith(std::string_view text, std::string_view end) {
  // The length test comes first because the subtraction would wrap for a shorter text.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

/// "engine_loop" for "audio/engine_loop.wav".
std::string clipNameOf(std::string_view assetName) {
  // Requires a name that ends in the extension, which load guarantees by appending it; the resize
  // would otherwise cut real characters.
  std::string name = FileSystem::fileNameOf(assetName);
  name.resize(name.size() - kWavExtension.size());
  return name;
}

}  // namespace

AudioClipLibrary::AudioClipLibrary(std::string assetsRoot) : assets_(std::move(assetsRoot)) {}

std::shared_ptr<const AudioClip> AudioClipLibrary::load(std::string_view resourcePath) {
  // The path is checked as given, before an extension can hide an empty last part.
  if (Result<std::string> checked = assets_.pathOf(resourcePath); !checked) {
    Log::error("[AudioClipLibrary::load] '{0}': {1}", resourcePath, checked.error());
    return nullptr;
  }
  std::string assetName(resourcePath);
  // Makes "audio/engine_loop" and "audio/engine_loop.wav" share one cache entry. The match is
  // case-sensitive.
  if (!endsWith(assetName, kWavExtension)) assetName += kWavExtension;
  if (auto cached = clips_.find(assetName); cached != clips_.end()) return cached->second;

  const Result<std::string> path = assets_.pathOf(assetName);
  Result<std::string> bytes = FileSystem::readFile(*path);
  if (!bytes) {
    Log::error("[AudioClipLibrary::load] Cannot read the clip '{0}': {1}", resourcePath, bytes.error());
    return nullptr;
  }
  try {
    std::shared_ptr<const AudioClip> clip = WavReader::read(*bytes, *path, clipNameOf(assetName));
    clips_.emplace(std::move(assetName), clip);
    return clip;
  } catch (const std::runtime_error& error) {
    Log::error("[AudioClipLibrary::load] Cannot decode the clip '{0}': {1}", resourcePath, error.what());
    return nullptr;
  }
}

}  // namespace platform
