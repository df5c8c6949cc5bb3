#pragma once
// Event names the framework itself listens for. Each value equals its field name.

#include <string>

namespace Orvel {

struct OrvelConstants {
  struct Events {
    /// Payload bool, the new sound state; broadcast (the audio manager listens on its own object).
    static inline const std::string SETTINGS_SOUND_STATE_CHANED = "SETTINGS_SOUND_STATE_CHANED";
    /// Payload the new job scene; broadcast (the time-based action manager listens on its own object).
    static inline const std::string ON_JOB_SCENE_CHANGE = "ON_JOB_SCENE_CHANGE";
  };
};

}  // namespace Orvel
