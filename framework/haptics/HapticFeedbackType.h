#pragma once
// The kinds of haptic feedback; the values are passed to the platform bridges as they are.

namespace Orvel {

enum class HapticFeedbackType {
  FeedbackLight = 0,
  FeedbackMedium = 1,
  FeedbackHeavy = 2,
  FeedbackSoft = 3,
  FeedbackRigid = 4,
  FeedbackSuccess = 5,
  FeedbackWarning = 6,
  FeedbackError = 7,
  FeedbackSelection = 8,
};

}  // namespace Orvel
