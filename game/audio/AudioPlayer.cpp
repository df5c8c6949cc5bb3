/*
 * Builds the effect list by loading the authored entries and resolving their names with
 * audioFXFromName, so an effect must be in that function's table to be usable.
 */
#include "game/audio/AudioPlayer.h"

#include "framework/audio/SoundAssets.h"
#include "platform/storage/Environment.h"
#include "platform/storage/TextAssets.h"

std::vector<Orvel::AudioData<AudioFX>> AudioPlayer::authoredList(const platform::TextAssets& assets) {
  return Orvel::SoundAssets::playerList<AudioFX>(Orvel::SoundAssets::loadPlayerEntries(assets), audioFXFromName);
}

std::vector<Orvel::AudioData<AudioFX>> AudioPlayer::authoredList() {
  return authoredList(platform::TextAssets(platform::TextAssets::rootFrom(platform::Environment::process())));
}
