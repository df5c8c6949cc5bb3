/*
 * Keeps the sound switch as an integer preference and broadcasts its state as a bool event.
 */
#include "framework/audio/SoundSettings.h"

#include "framework/core/Event.h"
#include "framework/core/OrvelConstants.h"
#include "framework/core/OrvelExtensions.h"
#include "platform/storage/Preferences.h"

namespace Orvel {

// Any stored value but 0 counts as on.
bool SoundSettings::isSoundOn() { return platform::Preferences::current().getInt(kSoundKey, 1) != 0; }

void SoundSettings::setSoundOn(const platform::Component& sender, bool soundOn) {
  // Stored first, because apply sends what it reads back from the store, not the argument.
  platform::Preferences::current().setInt(kSoundKey, soundOn ? 1 : 0);
  apply(sender);
}

void SoundSettings::apply(const platform::Component& sender) {
  // Broadcast: the audio manager listens on its own object.
  OrvelExtensions::dispatchEvent(sender, Event<bool>(OrvelConstants::Events::SETTINGS_SOUND_STATE_CHANED, isSoundOn()),
                                 false);
}

}  // namespace Orvel
