/*
 * Applies the frame rate constant shared with ApplicationInitializer, so both start-up components
 * use the same value.
 */
#include "framework/scenes/ApplicationManager.h"

#include "framework/scenes/ApplicationInitializer.h"
#include "platform/device/DeviceSettings.h"

namespace Orvel {

void ApplicationManager::start() { platform::DeviceSettings::setTargetFrameRate(ApplicationInitializer::kTargetFrameRate); }

}  // namespace Orvel
