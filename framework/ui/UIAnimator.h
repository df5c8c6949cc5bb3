#pragma once
// Plays a sequence of sprites on an image: one pass takes `_animationCompleteTime` seconds,
// looping or once; or shows frames on request when controlled manually.
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Orvel::UI {

class UIAnimator : public platform::Component {
 public:
  platform::Ref<platform::Image> _image;
  std::vector<std::shared_ptr<platform::Sprite>> _sprites;
  /// Seconds for one pass through all sprites.
  float _animationCompleteTime = 1.0f;
  bool _loop = true;
  bool _controlManually = false;
  /// A single pass clears it at its end, so a later enable does not replay it.
  bool _animate = true;

  /// Shows the next sprite, wrapping round; nothing without sprites.
  void nextFrame();
  /// Shows sprite `index` (the manual frame stays). An index outside the sprites is a
  /// configuration error.
  void setFrame(int index);
  int frameIndex() const { return _frameIndex; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  platform::Routine animate();
  void show(int index);

  int _frameIndex = 0;
  platform::RoutineHandle _routine{};
};

}  // namespace Orvel::UI
