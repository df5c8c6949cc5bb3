/*
 * Keeps the vibration choice as an integer preference, read as 1 when nothing is stored. A change
 * is stored before apply() runs, because apply() reads the choice back from the store.
 */
#include "framework/haptics/VibrationSettings.h"

#include "framework/haptics/HapticManager.h"
#include "platform/storage/Preferences.h"

namespace Orvel {

bool VibrationSettings::isVibrationOn() { return platform::Preferences::current().getInt(kVibrationKey, 1) != 0; }

void VibrationSettings::setVibrationOn(bool vibrationOn) {
  platform::Preferences::current().setInt(kVibrationKey, vibrationOn ? 1 : 0);
  apply();
}

void VibrationSettings::apply() {
  if (HapticManager* haptics = HapticManager::instance()) haptics->setIsActive(isVibrationOn());
}

}  // namespace Orvel
