#pragma once
// Shrinks its rect along one axis to the aspect ratio of its image's sprite, when enabled.
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace Orvel::UI {

class UIAspectRatioFitter : public platform::Component {
 public:
  float textureAspectRatio = 0.0f;
  float rectAspectRatio = 0.0f;

  /// The factor the fitted axis was scaled by; 1 on the untouched axis.
  platform::Vector2 exchangeRate() const { return _exchangeRate; }

 protected:
  void onEnable() override;

 private:
  void fit();

  platform::Ref<platform::RectTransform> _rectTransform;
  platform::Rect _textureRect;
  platform::Vector2 _exchangeRate{1.0f, 1.0f};
};

}  // namespace Orvel::UI
