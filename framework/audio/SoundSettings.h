#pragma once
// The player's sound switch, kept in the preferences store and announced on the event bus as
// "SETTINGS_SOUND_STATE_CHANED" (broadcast), which the audio manager listens to. Sound is on
// until the player switches it off.
//
//   SoundSettings::setSoundOn(*this, toggle.isOn());   // a settings toggle
//   SoundSettings::apply(*this);                       // at start: the stored choice

#include "platform/scene/Component.h"

namespace Orvel {

class SoundSettings {
 public:
  static constexpr const char* kSoundKey = "Settings_SoundOn";

  SoundSettings() = delete;

  static bool isSoundOn();
  /// Stores the choice and announces it, sent from `sender`'s object.
  static void setSoundOn(const platform::Component& sender, bool soundOn);
  /// Announces the stored choice.
  static void apply(const platform::Component& sender);
};

}  // namespace Orvel
