#pragma once
// Easing curves: Penner's equations over a normalised time. Every curve gives exactly 0 at 0 and
// exactly 1 at 1; in between the Back and Elastic curves leave [0, 1] on purpose.

#include <functional>
#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// A curve of one's own: eased progress from a normalised time in [0, 1].
using EaseCurve = std::function<float(float)>;

/// The eased progress at normalised time `t`; t is clamped to [0, 1].
float evaluateEase(Ease ease, float t);

/// The curve's name as data files write it ("OutBack").
std::string_view easeName(Ease ease);
/// Reads a name written by `easeName` (exact case). Returns false and leaves `out` untouched for
/// any other text.
bool tryParseEase(std::string_view name, Ease& out);

}  // namespace platform
