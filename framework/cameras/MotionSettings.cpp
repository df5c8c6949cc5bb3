/*
 * Scales shakes and picks flight eases from one yes-or-no setting, which is looked up afresh on
 * each call.
 */
#include "framework/cameras/MotionSettings.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"

namespace Orvel {

bool MotionSettings::isReducedMotion() {
  // A world without preferences or a device (a component test) moves as authored.
  platform::Engine* engine = platform::Engine::currentOrNull();
  if (!engine) return false;
  const platform::Preferences* preferences = engine->module<platform::Preferences>();
  // A stored 0 is a choice too: it returns false here, even if the device prefers reduced motion.
  if (preferences && preferences->hasKey(kReducedMotionKey)) return preferences->getInt(kReducedMotionKey) != 0;
  const platform::Device* device = engine->module<platform::Device>();
  return device && device->prefersReducedMotion();
}

void MotionSettings::setReducedMotion(bool reduced) {
  platform::Preferences::current().setInt(kReducedMotionKey, reduced ? 1 : 0);
}

float MotionSettings::shakeStrength(float strength) {
  // With reduced motion, 2.0 becomes 0.5.
  return isReducedMotion() ? strength * kReducedShake : strength;
}

platform::Ease MotionSettings::flightEase(platform::Ease ease) {
  // BaseCameraManager stores this result when it queues a flight, so later changes leave queued
  // flights alone.
  return isReducedMotion() ? platform::Ease::InOutSine : ease;
}

}  // namespace Orvel
