#pragma once
// A label on a canvas, measured with real font metrics (DejaVu Sans unless given another font):
// preferred sizes for layout code, best fit, wrapping and alignment in its rectangle. Rich-text tags
// are not interpreted; they count as characters.

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace platform {

class Font;

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  Text();

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  /// Pixels per em at a scale factor of 1; at least 1, else refused (logged).
  int fontSize() const { return settings_.fontSize; }
  void setFontSize(int size);
  TextAnchor alignment() const { return settings_.alignment; }
  void setAlignment(TextAnchor alignment) { settings_.alignment = alignment; }
  HorizontalOverflow horizontalOverflow() const;
  void setHorizontalOverflow(HorizontalOverflow overflow) { settings_.wrap = overflow == HorizontalOverflow::Wrap; }
  VerticalOverflow verticalOverflow() const;
  void setVerticalOverflow(VerticalOverflow overflow) { settings_.truncate = overflow == VerticalOverflow::Truncate; }
  float lineSpacing() const { return settings_.lineSpacing; }
  void setLineSpacing(float spacing);

  /// Best fit: the largest size from minimum to maximum with which the text fits its rectangle.
  bool bestFit() const { return settings_.bestFit; }
  void setBestFit(bool bestFit) { settings_.bestFit = bestFit; }
  int bestFitMinSize() const { return settings_.minSize; }
  int bestFitMaxSize() const { return settings_.maxSize; }
  /// 1 <= minimum <= maximum, else refused (logged).
  void setBestFitSizes(int minimum, int maximum);

  /// The library's default font unless set; null goes back to it.
  std::shared_ptr<const Font> font() const;
  void setFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }

  // Looks ----------------------------------------------------------------------------------------

  /// A heading's weight: every glyph drawn twice, a thin stroke apart, so a title reads heavier
  /// than body text in the same face. Measures are unchanged.
  bool bold() const { return bold_; }
  void setBold(bool bold) { bold_ = bold; }
  /// A drop shadow under the glyphs, `offset` local units away (down is negative y), in `color`;
  /// alpha 0 (the default) draws none. It keeps text readable over the bright 3D scene.
  Color shadowColor() const { return shadowColor_; }
  Vector2 shadowOffset() const { return shadowOffset_; }
  void setShadow(Color color, Vector2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
  }

  /// An outline round the glyphs, `width` local units wide (drawn at least 2.5 pixels wide on
  /// screen), in `color`; alpha 0 (the default) draws none. With it a text reads at full contrast
  /// on anything behind it.
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void setOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
  }

  // Measures -------------------------------------------------------------------------------------

  /// The size the text is drawn at: fontSize, or the one best fit chose for the current rectangle.
  int fontSizeUsedForBestFit() const;
  /// The widest line, breaking at line breaks only, at fontSizeUsedForBestFit.
  float preferredWidth() const;
  /// The height of all lines wrapped in the current width, at fontSizeUsedForBestFit.
  float preferredHeight() const;
  /// The text laid out in the current rectangle: what is drawn.
  TextLayout layout() const;

 private:
  std::string text_;
  TextSettings settings_;
  std::shared_ptr<const Font> font_;
  bool bold_ = false;
  Color shadowColor_{0.0f, 0.0f, 0.0f, 0.0f};
  Vector2 shadowOffset_;
  Color outlineColor_{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth_ = 0.0f;
};

}  // namespace platform
