/*
 * Converts sound effects to names and back through one shared table, so both directions agree.
 */
#include "game/audio/AudioFX.h"

namespace {

struct Named {
  AudioFX value;
  const char* name;
};

// A new effect needs a row here; without one it logs as its number and cannot be found by name.
constexpr Named kNames[] = {
    {AudioFX::NoSound, "NoSound"},       {AudioFX::RocketStart, "RocketStart"},
    {AudioFX::RocketLoop, "RocketLoop"}, {AudioFX::Explode, "Explode"},
    {AudioFX::Warning, "Warning"},       {AudioFX::UIClick, "UIClick"},
    {AudioFX::PipePick, "PipePick"},     {AudioFX::PipePlug, "PipePlug"},
    {AudioFX::PipeUnplug, "PipeUnplug"}, {AudioFX::Purchase, "Purchase"},
    {AudioFX::LevelComplete, "LevelComplete"}, {AudioFX::LevelFailed, "LevelFailed"},
};

}  // namespace

std::string toLogText(AudioFX soundFX) {
  for (const Named& named : kNames) {
    if (named.value == soundFX) return named.name;
  }
  return std::to_string(static_cast<int>(soundFX));
}

std::optional<AudioFX> audioFXFromName(std::string_view name) {
  for (const Named& named : kNames) {
    // The match is exact, including case: "uiclick" finds nothing.
    if (name == named.name) return named.value;
  }
  return std::nullopt;
}
