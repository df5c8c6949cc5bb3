#pragma once
// Lines of a text laid out in a rectangle with a font: explicit breaks, word wrapping, the largest
// font size that fits (best fit), vertical truncation and alignment. What Text measures with and
// what a renderer places glyphs from.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace platform {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
  /// Pixels per em.
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Break lines at spaces (or inside a word longer than the width) to keep within the width.
  bool wrap = true;
  /// Drop the lines that do not fit in the height.
  bool truncate = true;
  /// Multiplies the distance between baselines.
  float lineSpacing = 1.0f;
  /// Use the largest size from minSize to maxSize with which the text fits, instead of fontSize.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
};

struct TextLine {
  /// UTF-8, without the line break.
  std::string text;
  float width = 0.0f;
  /// Where the pen starts on the line's baseline, in the rectangle's coordinates.
  Vector2 baselineStart;
};

class TextLayout {
 public:
  static TextLayout build(const Font& font, std::string_view text, const TextSettings& settings, Rect area);
  /// Width of the widest line, breaking at line breaks only.
  static float measureWidth(const Font& font, std::string_view text, float size);
  /// Code points of UTF-8 text; a malformed byte reads as U+FFFD, carriage returns are dropped.
  static std::u32string decode(std::string_view utf8);

  /// The size used: fontSize, or the one best fit chose.
  int fontSize() const { return fontSize_; }
  /// The lines shown (after truncation).
  const std::vector<TextLine>& lines() const { return lines_; }
  /// Of the widest line, shown or not.
  float width() const { return width_; }
  /// Of all lines, shown or not.
  float height() const { return height_; }
  /// Every line within the rectangle with no word broken.
  bool fits() const { return fits_; }

 private:
  int fontSize_ = 0;
  std::vector<TextLine> lines_;
  float width_ = 0.0f;
  float height_ = 0.0f;
  bool fits_ = true;
};

}  // namespace platform
