#pragma once
// Keeps its rect on the screen's safe area: put it on a child of a root canvas (or of an object
// stretched over one) and lay out under it whatever shows text or takes touches, so no notch,
// rounded corner or home bar covers it. It follows the screen when its shape or safe area changes.

#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

namespace Orvel::UI {

class SafeAreaFitter : public platform::Component {
 public:
  /// Anchors the rect to the safe area now.
  void fit();

 protected:
  void onEnable() override { fit(); }
  void update() override;

 private:
  platform::Rect _fittedArea;
  int _fittedWidth = 0;
  int _fittedHeight = 0;
};

}  // namespace Orvel::UI
