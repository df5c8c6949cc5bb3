#pragma once
// The game's camera manager over CameraType; reached as `CameraManager::instance()`.

#include "framework/cameras/BaseCameraManager.h"
#include "game/flow/CameraType.h"

class CameraManager : public Orvel::BaseCameraManager<CameraType> {
 protected:
  /// The game manager calls `initialize` itself (in its own start), so there is nothing to do here.
  void start() override {}
};
