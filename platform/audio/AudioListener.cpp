/*
 * Registers the component with the running AudioSystem while enabled, and does nothing if no
 * system is running.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace platform {

AudioListener::~AudioListener() = default;

void AudioListener::onEnable() {
  if (AudioSystem* audio = AudioSystem::current()) audio->addListener(*this);
}

void AudioListener::onDisable() {
  if (AudioSystem* audio = AudioSystem::current()) audio->removeListener(*this);
}

}  // namespace platform
