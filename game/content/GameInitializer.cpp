/*
 * Adds a device manager to the initializer's own object and hands it the weak-device list before
 * initializing it.
 */
#include "game/content/GameInitializer.h"

#include "framework/scenes/DeviceManager.h"
#include "platform/scene/SceneObject.h"

const std::vector<std::string>& GameInitializer::weakDevices() {
  static const std::vector<std::string> none;
  return none;
}

void GameInitializer::adaptToDevice() {
  auto& devices = sceneObject().addComponent<Orvel::DeviceManager>();
  devices._halfTextureQualityDeviceList = weakDevices();
  devices.initialize();
}
