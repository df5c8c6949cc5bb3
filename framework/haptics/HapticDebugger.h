#pragma once
// The haptic debug overlay's component: the texture its boxes show and the records it keeps. Its
// feedback hook does nothing and the haptic manager does not forward to it; the pieces are there
// for a debug build that wants to draw them (see HapticFeedbackData::debugRect).

#include <memory>
#include <vector>

#include "framework/haptics/HapticFeedbackData.h"
#include "platform/scene/Component.h"

namespace platform {
class Texture;
}

namespace Orvel {

class HapticDebugger : public platform::Component {
 public:
  void setDebugTexture(std::shared_ptr<platform::Texture> texture) { _debugTexture = std::move(texture); }
  const std::shared_ptr<platform::Texture>& debugTexture() const { return _debugTexture; }
  const std::vector<HapticFeedbackData>& lastFeedbacks() const { return _lastFeedbacks; }

  /// Does nothing: the overlay is not fed by the manager.
  void Feedback(HapticFeedbackType) {}

 protected:
  /// The list of records is made when the component starts.
  void start() override { _lastFeedbacks.clear(); }

 private:
  std::shared_ptr<platform::Texture> _debugTexture;
  std::vector<HapticFeedbackData> _lastFeedbacks;
};

}  // namespace Orvel
