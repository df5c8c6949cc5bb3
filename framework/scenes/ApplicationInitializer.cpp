/*
 * Drives the application's start-up and keeps reacting for as long as the component lives.
 * Start-up is a fixed sequence of frame settings and overridable hooks, while enabling and
 * disabling attach and detach a listener that forwards loaded scenes to the Dispatcher. Two hooks
 * run again later: updateGameData on regained focus and setDatabaseOperations on quit, so
 * overrides must cope with repeated calls.
 */
#include "framework/scenes/ApplicationInitializer.h"

#include "framework/core/Dispatcher.h"
#include "framework/core/Event.h"
#include "framework/scenes/SceneEvents.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scenes/SceneLoading.h"

namespace Orvel {

void ApplicationInitializer::awake() {
  // When awakeSingleton returns false, the frame rate is left untouched.
  if (!awakeSingleton()) return;
  platform::DeviceSettings::setTargetFrameRate(kTargetFrameRate);
}

void ApplicationInitializer::start() { applicationDidStart(); }

void ApplicationInitializer::applicationDidStart() {
  platform::Log::info("[ApplicationInitializer::applicationDidStart]");
  platform::DeviceSettings::setVsyncCount(0);
  platform::DeviceSettings::setTargetFrameRate(kTargetFrameRate);
  setLanguage();
  setConfigData();
  updateGameData();
  setDatabaseOperations();
  adaptToDevice();
}

void ApplicationInitializer::onEnable() {
  auto* loading = platform::Engine::current().module<platform::SceneLoading>();
  // Without the loading module there is no subscription and scene loads aren't announced.
  if (!loading) return;
  _sceneLoadedToken = loading->sceneLoaded().subscribe(
      *this, [this](platform::Scene& scene, platform::LoadSceneMode mode) { onSceneLoaded(scene, mode); });
}

void ApplicationInitializer::onDisable() {
  if (auto* loading = platform::Engine::current().module<platform::SceneLoading>()) {
    loading->sceneLoaded().unsubscribe(_sceneLoadedToken);
  }
}

void ApplicationInitializer::onSceneLoaded(platform::Scene& scene, platform::LoadSceneMode mode) {
  platform::Log::info("Loaded scene: " + scene.name() + " mode: " + platform::toString(mode));
  if (Dispatcher* bus = Dispatcher::instance()) {
    // The event carries a pointer to the scene rather than a copy, so a listener shouldn't keep it
    // beyond the scene's life.
    bus->dispatch(this, Event<platform::Scene*>(SceneEvents::SceneLoaded, &scene), false);
  }
}

void ApplicationInitializer::onApplicationFocus(bool focused) {
  if (focused) updateGameData();
}

void ApplicationInitializer::onApplicationQuit() { setDatabaseOperations(); }

}  // namespace Orvel
