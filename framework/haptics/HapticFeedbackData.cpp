/*
 * Builds timed overlay records for haptic feedbacks. The constructor takes colour and lifetime
 * from the kind, and the expiry test and the box are then worked out from the time elapsed since
 * the start. The forms without a time argument read the real-time clock and hand over to the forms
 * that take one.
 */
#include "framework/haptics/HapticFeedbackData.h"

#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace Orvel {

namespace {

struct Look {
  platform::Color color;
  float lifeTime;
};

Look lookOf(HapticFeedbackType type) {
  switch (type) {
    case HapticFeedbackType::FeedbackLight:
      return {platform::Color::green(), 0.25f};
    case HapticFeedbackType::FeedbackMedium:
      return {platform::Color::yellow(), 0.35f};
    case HapticFeedbackType::FeedbackHeavy:
      return {platform::Color::red(), 0.45f};
    default:
      return {platform::Color::white(), 1.0f};
  }
}

}  // namespace

HapticFeedbackData::HapticFeedbackData(HapticFeedbackType feedbackType)
    : HapticFeedbackData(feedbackType, platform::Time::realtimeSinceStartup()) {}

HapticFeedbackData::HapticFeedbackData(HapticFeedbackType feedbackType, float startSeconds)
    : type(feedbackType), startTime(startSeconds), lifeTime(lookOf(feedbackType).lifeTime),
      color(lookOf(feedbackType).color) {}

bool HapticFeedbackData::isComplete() const { return isComplete(platform::Time::realtimeSinceStartup()); }

bool HapticFeedbackData::isComplete(float nowSeconds) const { return nowSeconds - startTime > lifeTime; }

platform::Rect HapticFeedbackData::debugRect(int index) const {
  return debugRect(index, platform::Time::realtimeSinceStartup());
}

platform::Rect HapticFeedbackData::debugRect(int index, float nowSeconds) const {
  // The clamp keeps the box full size before the start and at zero size after the end. Halfway
  // through, progress 0.5 gives an inset of 25, so column 2 yields x 225, y 25 and a 50 x 50 box.
  const float progress = platform::Mathf::clamp01((nowSeconds - startTime) / lifeTime);
  const float inset = 50.0f * progress;
  return {inset + 100.0f * static_cast<float>(index), inset, 100.0f - 2.0f * inset, 100.0f - 2.0f * inset};
}

}  // namespace Orvel
