#pragma once
// The first component of the application's life: it fixes the frame pacing, runs the start-up
// hooks, re-announces every loaded scene on the bus ("SceneLoaded") and offers hooks for regaining
// focus and quitting. A persistent singleton; an application derives its own to fill the hooks.
//
//   class GameInitializer : public Orvel::ApplicationInitializer {
//    protected:
//     void updateGameData() override { refreshDailyReward(); }   // at launch and on every return
//   };
//
// Launch order (start): vsync off and 60 frames per second, then setLanguage, setConfigData,
// updateGameData, setDatabaseOperations, and last adaptToDevice, so that a device adaptation's
// own frame rate stays in force.

#include "framework/core/SingletonDontDestroy.h"
#include "platform/scenes/LoadSceneMode.h"
#include "platform/scenes/SceneEvent.h"

namespace platform {
class Scene;
}

namespace Orvel {

class ApplicationInitializer : public SingletonDontDestroy<ApplicationInitializer> {
 public:
  static constexpr int kTargetFrameRate = 60;

 protected:
  /// Registers, survives scene loads, and sets the target frame rate.
  void awake() override;
  /// applicationDidStart.
  void start() override;
  void onEnable() override;
  void onDisable() override;
  /// Regaining focus runs updateGameData; losing it does nothing.
  void onApplicationFocus(bool focused) override;
  /// setDatabaseOperations; the instance stays reachable during quit.
  void onApplicationQuit() override;

  // Hooks, empty here ------------------------------------------------------------------------------

  virtual void setLanguage() {}
  virtual void setConfigData() {}
  virtual void updateGameData() {}
  virtual void setDatabaseOperations() {}
  /// Where the device adaptation goes: after the launch's frame-rate setting, which it may lower.
  virtual void adaptToDevice() {}

 private:
  void applicationDidStart();
  void onSceneLoaded(platform::Scene& scene, platform::LoadSceneMode mode);

  platform::ListenerToken _sceneLoadedToken = 0;
};

}  // namespace Orvel
