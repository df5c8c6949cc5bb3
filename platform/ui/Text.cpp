/*
 * Checks and stores a label's settings and answers measuring questions by running TextLayout on
 * them. No result is cached: each measure reads the current font, text and rectangle, so it stays
 * correct after a resize but costs a fresh layout.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Text::Text() : Graphic(Color::fromBytes(50, 50, 50)) {}

void Text::setFontSize(int size) {
  if (size < 1) {
    Log::error("[Text::setFontSize] The font size of '{0}' must be at least 1, not {1}", name(), size);
    return;
  }
  settings_.fontSize = size;
}

Text::HorizontalOverflow Text::horizontalOverflow() const {
  return settings_.wrap ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow;
}

Text::VerticalOverflow Text::verticalOverflow() const {
  return settings_.truncate ? VerticalOverflow::Truncate : VerticalOverflow::Overflow;
}

void Text::setLineSpacing(float spacing) {
  if (!std::isfinite(spacing)) {
    Log::error("[Text::setLineSpacing] '{0}' refused a line spacing that is not finite", name());
    return;
  }
  settings_.lineSpacing = spacing;
}

void Text::setBestFitSizes(int minimum, int maximum) {
  if (minimum < 1 || maximum < minimum) {
    Log::error("[Text::setBestFitSizes] '{0}' needs 1 <= minimum <= maximum, not {1} and {2}", name(), minimum, maximum);
    return;
  }
  settings_.minSize = minimum;
  settings_.maxSize = maximum;
}

// Looked up on each call, so a label without its own font follows the library's current default.
std::shared_ptr<const Font> Text::font() const { return font_ ? font_ : FontLibrary::current().defaultFont(); }

int Text::fontSizeUsedForBestFit() const { return layout().fontSize(); }

// Best fit still picks the size from the wrapped rectangle; only the width measurement ignores
// wrapping.
float Text::preferredWidth() const {
  return TextLayout::measureWidth(*font(), text_, static_cast<float>(fontSizeUsedForBestFit()));
}

float Text::preferredHeight() const {
  TextSettings unbounded = settings_;
  unbounded.fontSize = fontSizeUsedForBestFit();
  // The size is already chosen, so build must use it as given and not search again.
  unbounded.bestFit = false;
  unbounded.truncate = false;
  return TextLayout::build(*font(), text_, unbounded, rectTransform().rect()).height();
}

TextLayout Text::layout() const { return TextLayout::build(*font(), text_, settings_, rectTransform().rect()); }

}  // namespace platform
