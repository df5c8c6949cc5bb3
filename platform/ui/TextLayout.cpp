/*
 * Turns UTF-8 text into positioned lines. The text is decoded to code points with their byte
 * offsets, broken into spans of code point indices, measured, and finally cut back out of the
 * original bytes. Best fit repeats the breaking and measuring at several sizes before build places
 * the lines at the chosen one.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace platform {
namespace {

// Rounding slack when comparing lengths with the rectangle's.
constexpr float kSlack = 1e-3f;

struct Decoded {
  std::u32string codepoints;
  std::vector<std::size_t> byteOffsets;  // of each code point, and the end of the text last
};

// The bytes C3 A9 21 give the code points U+00E9 and U+0021 with offsets 0, 2 and 3.
Decoded decodeWithOffsets(std::string_view utf8) {
  Decoded decoded;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t codepoint = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
    bool valid = length > 0 && at + static_cast<std::size_t>(length) <= utf8.size();
    for (int i = 1; valid && i < length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + static_cast<std::size_t>(i)]);
      valid = (next & 0xC0u) == 0x80u;
      codepoint = (codepoint << 6) | (next & 0x3Fu);
    }
    if (!valid) {
      codepoint = 0xFFFD;
      // Skipping a single byte lets decoding pick up again at the next valid lead byte.
      length = 1;
    }
    if (codepoint != U'\r') {
      decoded.codepoints.push_back(codepoint);
      decoded.byteOffsets.push_back(at);
    }
    at += static_cast<std::size_t>(length);
  }
  // The extra entry lets a span that ends at the end of the text look up its byte offset like any
  // other.
  decoded.byteOffsets.push_back(utf8.size());
  return decoded;
}

float measure(const Font& font, const std::u32string& text, std::size_t begin, std::size_t end, float size) {
  float width = 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    // Kerning applies only between characters inside the range, so a line's first character is not
    // kerned against the previous line.
    if (i > begin) width += font.kerning(text[i - 1], text[i], size);
    width += font.advance(text[i], size);
  }
  return width;
}

// A half-open range of code point indices, not bytes.
struct Span {
  std::size_t begin;
  std::size_t end;
  float width;
};

struct Broken {
  std::vector<Span> lines;
  bool brokeWord = false;
};

std::size_t trimSpaces(const std::u32string& text, std::size_t begin, std::size_t end) {
  while (end > begin && text[end - 1] == U' ') --end;
  return end;
}

// Greedy: a line takes characters while they fit, then breaks after its last space, or inside the
// word when it has none. Spaces may hang past the edge.
Broken breakLines(const Font& font, const std::u32string& text, float size, bool wrap, float maxWidth) {
  Broken broken;
  std::size_t paragraph = 0;
  // The <= matters: an empty text still gives one empty line, and "a\n" gives two.
  while (paragraph <= text.size()) {
    std::size_t paragraphEnd = text.find(U'\n', paragraph);
    if (paragraphEnd == std::u32string::npos) paragraphEnd = text.size();
    std::size_t lineStart = paragraph;
    do {
      float width = 0.0f;
      std::size_t lastSpace = std::u32string::npos;
      std::size_t i = lineStart;
      for (; i < paragraphEnd; ++i) {
        const float kern = i > lineStart ? font.kerning(text[i - 1], text[i], size) : 0.0f;
        const float widened = width + kern + font.advance(text[i], size);
        // The first character is taken even if it is too wide, so every line advances and the loop
        // ends. With characters 10 wide and a limit of 55, "hello big" takes "hello", lets the
        // space hang at 60 and breaks at "b".
        if (wrap && i > lineStart && text[i] != U' ' && widened > maxWidth + kSlack) break;
        width = widened;
        // A space at the start of a line is no break point, as breaking there would leave an empty
        // line.
        if (text[i] == U' ' && i > lineStart) lastSpace = i;
      }
      std::size_t end = i;
      std::size_t next = i;
      if (i < paragraphEnd) {
        if (lastSpace != std::u32string::npos) {
          end = lastSpace;
          next = lastSpace;
          while (next < paragraphEnd && text[next] == U' ') ++next;
        } else {
          broken.brokeWord = true;
        }
      }
      // Spaces where a line wraps vanish; the spaces that end a paragraph were typed and count.
      if (i < paragraphEnd) end = trimSpaces(text, lineStart, end);
      // Measured again because the end may lie before the character where the loop stopped.
      broken.lines.push_back({lineStart, end, measure(font, text, lineStart, end, size)});
      lineStart = next;
    } while (lineStart < paragraphEnd);
    paragraph = paragraphEnd + 1;
  }
  return broken;
}

struct Measured {
  Broken broken;
  float width = 0.0f;
  float height = 0.0f;
  bool fits = true;
};

Measured measureAt(const Font& font, const std::u32string& text, const TextSettings& settings, Rect area, int size) {
  Measured measured;
  const auto pixels = static_cast<float>(size);
  measured.broken = breakLines(font, text, pixels, settings.wrap, area.width);
  for (const Span& line : measured.broken.lines) measured.width = std::max(measured.width, line.width);
  measured.height = static_cast<float>(measured.broken.lines.size()) * font.lineHeight(pixels) * settings.lineSpacing;
  // With wrapping on, the width was already enforced by the line breaks, and a broken word rejects
  // the size instead.
  measured.fits = !measured.broken.brokeWord && measured.height <= area.height + kSlack &&
                  (settings.wrap || measured.width <= area.width + kSlack);
  return measured;
}

// Binary search, which relies on smaller sizes fitting whenever a larger one does. From 10 to 40
// it tries 25, then 33 if that fits, then 29 if 33 does not. When nothing fits, the minimum is
// returned.
int bestFitSize(const Font& font, const std::u32string& text, const TextSettings& settings, Rect area) {
  int low = std::max(1, settings.minSize);
  int high = std::max(low, settings.maxSize);
  int best = low;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    if (measureAt(font, text, settings, area, middle).fits) {
      best = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return best;
}

}  // namespace

std::u32string TextLayout::decode(std::string_view utf8) { return decodeWithOffsets(utf8).codepoints; }

float TextLayout::measureWidth(const Font& font, std::string_view text, float size) {
  const Decoded decoded = decodeWithOffsets(text);
  // The width limit of 0 is not used, because wrapping is off.
  const Broken broken = breakLines(font, decoded.codepoints, size, false, 0.0f);
  float width = 0.0f;
  for (const Span& line : broken.lines) width = std::max(width, line.width);
  return width;
}

TextLayout TextLayout::build(const Font& font, std::string_view text, const TextSettings& settings, Rect area) {
  const Decoded decoded = decodeWithOffsets(text);
  TextLayout layout;
  layout.fontSize_ = settings.bestFit ? bestFitSize(font, decoded.codepoints, settings, area) : std::max(1, settings.fontSize);
  const Measured measured = measureAt(font, decoded.codepoints, settings, area, layout.fontSize_);
  layout.width_ = measured.width;
  layout.height_ = measured.height;
  layout.fits_ = measured.fits;

  const auto size = static_cast<float>(layout.fontSize_);
  const float lineAdvance = font.lineHeight(size) * settings.lineSpacing;
  std::size_t shown = measured.broken.lines.size();
  if (settings.truncate) {
    const float room = std::max(0.0f, area.height + kSlack);
    shown = std::min(shown, static_cast<std::size_t>(lineAdvance > 0.0f ? room / lineAdvance : 0.0f));
  }
  // Counts only the lines shown, so alignment places the visible block.
  const float blockHeight = static_cast<float>(shown) * lineAdvance;
  // Depends on the order of TextAnchor, three columns per row: MiddleRight is 5, giving column 2
  // and row 1.
  const int column = static_cast<int>(settings.alignment) % 3;
  const int row = static_cast<int>(settings.alignment) / 3;
  // The y axis points up. In an area from 0 to 100, a block 40 high starts at 100, 70 or 40 for
  // upper, middle or lower.
  const float top = row == 0 ? area.yMax() : row == 1 ? area.center().y + blockHeight * 0.5f : area.yMin() + blockHeight;
  for (std::size_t i = 0; i < shown; ++i) {
    const Span& span = measured.broken.lines[i];
    TextLine line;
    const std::size_t from = decoded.byteOffsets[span.begin];
    line.text = std::string(text.substr(from, decoded.byteOffsets[span.end] - from));
    line.width = span.width;
    const float x = column == 0 ? area.xMin() : column == 1 ? area.center().x - span.width * 0.5f : area.xMax() - span.width;
    // The baseline lies one ascent below the line's top: with top 70, ascent 15 and advance 20,
    // the first two are at 55 and 35.
    line.baselineStart = Vector2(x, top - font.ascent(size) - static_cast<float>(i) * lineAdvance);
    layout.lines_.push_back(std::move(line));
  }
  return layout;
}

}  // namespace platform
