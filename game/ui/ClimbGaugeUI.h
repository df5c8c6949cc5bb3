#pragma once
// How far up the race the rocket is, as a bar under the speed readout: the height over the
// level's target height. It reads them where the sky does, from the sky material's "_CurrentDistance"
// and "_Distance" that the dynamic atmosphere writes every frame, so the bar and the sky always
// tell the same climb, and the screen needs no manager.

#include "game/ui/UILevelGameProgress.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

class ClimbGaugeUI : public platform::Component {
 public:
  void setProgress(UILevelGameProgress& progress) { _progress = progress; }
  /// The climb the sky material holds now, 0 to 1; 0 without a sky or a target height.
  static float climb();

 protected:
  void update() override;

 private:
  platform::Ref<UILevelGameProgress> _progress;
};
