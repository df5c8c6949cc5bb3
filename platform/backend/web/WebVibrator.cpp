/*
 * Asks the page once, at construction, whether it can vibrate, and drops every pattern if it
 * cannot.
 */
#include "platform/backend/web/WebVibrator.h"

#include "platform/backend/web/WebPage.h"

namespace platform {

WebVibrator::WebVibrator() : present_(piperocket_web_can_vibrate() != 0) {}

void WebVibrator::vibrate(const std::vector<int>& pattern) {
  if (present_) piperocket_web_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace platform
