#pragma once
// One haptic feedback as a debug overlay shows it: its kind, when it came, how long it stays and in
// which colour. The engine has no immediate-mode GUI, so the record gives the box it is drawn in
// (`debugRect`) and whoever shows the overlay draws the texture there; nothing in the game does.

#include "framework/haptics/HapticFeedbackType.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace Orvel {

struct HapticFeedbackData {
  HapticFeedbackType type;
  /// Seconds since the application started, when the feedback came.
  float startTime;
  /// Seconds the record stays on the overlay.
  float lifeTime;
  platform::Color color;

  /// A record of `type` coming now.
  explicit HapticFeedbackData(HapticFeedbackType feedbackType);
  HapticFeedbackData(HapticFeedbackType feedbackType, float startSeconds);

  /// True once more than `lifeTime` seconds have passed since `startTime`.
  bool isComplete() const;
  bool isComplete(float nowSeconds) const;

  /// The record's box in overlay coordinates (pixels from the top-left corner, y down): a 100 x 100
  /// square in column `index` that shrinks to its centre over the record's lifetime.
  platform::Rect debugRect(int index) const;
  platform::Rect debugRect(int index, float nowSeconds) const;
};

}  // namespace Orvel
