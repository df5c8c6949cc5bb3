/*
 * Scales a particle system's start size and start speed by smooth noise computed from the game
 * time. awake stores the authored ranges, and update multiplies those stored ranges, so one
 * frame's scaling never builds on the last. wobble keeps no state: it blends two neighbouring
 * hashed levels.
 */
#include "game/race/FlameFlicker.h"

#include <cmath>
#include <cstdint>

#include "game/race/Rocket.h"
#include "platform/time/Time.h"

namespace {

/// A level in -1..1 for each whole step, the same for the same step.
float levelOf(std::int64_t step) {
  std::uint32_t h = static_cast<std::uint32_t>(step) * 0x9E3779B1u;
  h ^= h >> 15;
  h *= 0x85EBCA77u;
  h ^= h >> 13;
  // The low 16 bits of the hash map 0 to -1 and 65535 to 1.
  return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

}  // namespace

void FlameFlicker::setRocket(Rocket* rocket) { _rocket = rocket; }

void FlameFlicker::awake() {
  _flame = getComponent<platform::ParticleSystem>();
  if (const platform::ParticleSystem* flame = _flame.get()) {
    _baseSize = flame->settings.startSize;
    _baseSpeed = flame->settings.startSpeed;
  }
}

float FlameFlicker::wobble(float seconds, float frequency) {
  const double at = static_cast<double>(seconds) * frequency;
  const auto step = static_cast<std::int64_t>(std::floor(at));
  const auto t = static_cast<float>(at - std::floor(at));
  // The slope is zero at both ends, so successive levels join without a kink; t = 0.25 gives
  // 0.15625.
  const float eased = t * t * (3.0f - 2.0f * t);
  return levelOf(step) + (levelOf(step + 1) - levelOf(step)) * eased;
}

void FlameFlicker::update() {
  platform::ParticleSystem* flame = _flame.get();
  if (flame == nullptr) return;
  const float now = platform::Time::time();
  const float along = 1.0f + amplitude * wobble(now, frequency);
  // The time offset keeps the width from swelling in step with the length.
  const float across = 1.0f + 0.5f * amplitude * wobble(now + 0.37f, frequency);
  const Rocket* rocket = _rocket.get();
  const float heat = rocket != nullptr ? rocket->heat() : 0.0f;
  // With the default settings, full heat and along = 1.18 give 1.18 * 1.6 = 1.888 times the base
  // speed.
  const float length = along * (1.0f + heatStretch * (heat < 0.0f ? 0.0f : (heat > 1.0f ? 1.0f : heat)));
  flame->settings.startSize = platform::FloatRange(_baseSize.min * across, _baseSize.max * across);
  flame->settings.startSpeed = platform::FloatRange(_baseSpeed.min * length, _baseSpeed.max * length);
}
