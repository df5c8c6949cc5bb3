#pragma once
// The game's application initializer: at launch, once the frame rate is set, it adapts to the
// device (weak devices run at a lower rate).
#include <string>
#include <vector>

#include "framework/scenes/ApplicationInitializer.h"

class GameInitializer : public Orvel::ApplicationInitializer {
 public:
  /// Name fragments of devices that run at the lower rate; none are authored in this release.
  static const std::vector<std::string>& weakDevices();

 protected:
  void adaptToDevice() override;
};
