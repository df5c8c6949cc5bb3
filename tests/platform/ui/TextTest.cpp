/*
 * Checks font metrics, line layout and text widgets against numbers worked out by hand from DejaVu
 * Sans font units, scaled by size / 2048. The plain tests get the system font from dejaVu() and
 * question Font and TextLayout directly. The fixture tests put a Text on a canvas and expect the
 * same numbers back through its preferred sizes and layout(). They ask for layout() again after
 * changing content or a setting, because the copy they hold describes the earlier state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiFixture.h"

namespace platform {
namespace {

using ui_test::UiFixture;

// DejaVu Sans has 2048 units per em, an ascent of 1901 and a descent of 483 (no line gap); 'A' and
// 'V' advance 1401 units, a space 651, and the pair "AV" is kerned by -131.
constexpr float kEm = 2048.0f;

// A failed load is thrown rather than returned, so the calling test fails with the loader's own
// message instead of dereferencing an empty result. The caller shares ownership of the font.
std::shared_ptr<const Font> dejaVu() {
  Result<std::shared_ptr<const Font>> font = Font::load(Font::kSystemPath);
  if (!font) throw std::runtime_error(font.error());
  return *font;
}

// Metrics ------------------------------------------------------------------------------------------

TEST(FontTest, MetricsComeFromTheFontFile) {
  const auto font = dejaVu();
  EXPECT_FALSE(font->isFallback());
  EXPECT_FLOAT_EQ(font->advance(U'A', 20.0f), 1401.0f * 20.0f / kEm);
  EXPECT_FLOAT_EQ(font->advance(U' ', 20.0f), 651.0f * 20.0f / kEm);
  EXPECT_FLOAT_EQ(font->kerning(U'A', U'V', 20.0f), -131.0f * 20.0f / kEm);
  EXPECT_FLOAT_EQ(font->kerning(U'A', U' ', 20.0f), 0.0f);
  EXPECT_FLOAT_EQ(font->ascent(20.0f), 1901.0f * 20.0f / kEm);
  EXPECT_FLOAT_EQ(font->descent(20.0f), 483.0f * 20.0f / kEm);
  EXPECT_FLOAT_EQ(font->lineHeight(20.0f), 2384.0f * 20.0f / kEm);
  EXPECT_TRUE(font->hasGlyph(U'ğ')) << "Turkish letters are there";
  EXPECT_FALSE(font->hasGlyph(U'\U0001F680'));
}

TEST(FontTest, WidthsArePinnedForAFewStrings) {
  const auto font = dejaVu();
  struct Case {
    const char* text;
    float size;
    float expected;
  };
  // Expected widths are sums of advances and kerning, scaled: "AV" gives 2671 * 20 / 2048 =
  // 26.083984 and "AA" gives (1401 + 1401 + 57) * 20 / 2048 = 27.919922. The empty string has to
  // measure exactly as nothing, not fail.
  const std::vector<Case> cases{
      {"AV", 20.0f, 26.083984f},     // (1401 + 1401 - 131) units: kerned
      {"A V", 20.0f, 33.720703f},    // (1401 + 651 + 1401) units: a space breaks the pair
      {"AA", 20.0f, 27.919922f},     // "AA" is kerned apart by 57 units
      {"Hello", 20.0f, 50.693359f},  // 1540 + 1260 + 569 + 569 + 1253 units
      {"Hello, world", 20.0f, 118.476562f},
      {"POWER: 3000", 10.0f, 68.745117f},
      {"", 20.0f, 0.0f},
  };
  for (const Case& width : cases) {
    EXPECT_NEAR(TextLayout::measureWidth(*font, width.text, width.size), width.expected, 1e-4f) << width.text;
  }
  EXPECT_LT(TextLayout::measureWidth(*font, "AV", 20.0f), font->advance(U'A', 20.0f) + font->advance(U'V', 20.0f))
      << "kerning pulls the pair together";
}

TEST(FontTest, WidthGrowsWithTheTextAndScalesWithTheSize) {
  const auto font = dejaVu();
  const std::string sentence = "The quick brown fox jumps over the lazy dog.";
  float previous = 0.0f;
  // Every prefix must be strictly wider than the one before, so no kerning pair in the sentence
  // may take back a whole advance.
  for (std::size_t length = 1; length <= sentence.size(); ++length) {
    const float width = TextLayout::measureWidth(*font, sentence.substr(0, length), 14.0f);
    EXPECT_GT(width, previous) << "after " << length << " characters";
    previous = width;
  }
  for (float size : {7.0f, 10.0f, 33.0f}) {
    // Widths are sums of rounded floats over 44 characters, hence a looser tolerance than for the
    // short strings.
    EXPECT_NEAR(TextLayout::measureWidth(*font, sentence, 2.0f * size), 2.0f * TextLayout::measureWidth(*font, sentence, size),
                1e-3f);
  }
  // Line breaks split the measurement: the result is the maximum over the lines, not their sum,
  // and the widest line is deliberately neither the first nor the last.
  EXPECT_FLOAT_EQ(TextLayout::measureWidth(*font, "Hello\nHello, world\nHi", 20.0f),
                  TextLayout::measureWidth(*font, "Hello, world", 20.0f))
      << "the widest line";
}

TEST(FontTest, Utf8IsDecodedAndBrokenBytesReadAsReplacements) {
  // One character of each UTF-8 length, from one byte to four.
  EXPECT_EQ(TextLayout::decode("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x80"), (std::u32string{U'a', U'é', U'€', U'\U0001F680'}));
  // 0xC3 opens a two-byte sequence but 'z' cannot continue it. Only the broken byte becomes
  // U+FFFD; the 'z' is read again as itself, and the '\r' is dropped so that "\r\n" counts as one
  // line break.
  EXPECT_EQ(TextLayout::decode("a\xC3z\r\n"), (std::u32string{U'a', 0xFFFD, U'z', U'\n'}));
}

TEST(FontTest, FilesThatAreNotFontsAreRefused) {
  TemporaryDirectory directory;
  directory.write("notes.ttf", "these are words, not glyphs");
  const std::string whole = FileSystem::readFile(Font::kSystemPath).value();
  // The first 2000 bytes keep the opening of a real font, so the refusal has to come from the data
  // that is cut off and not from an unknown file type.
  directory.write("cut.ttf", whole.substr(0, 2000));

  Result<std::shared_ptr<const Font>> missing = Font::load(directory.file("absent.ttf"));
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("absent.ttf"), std::string::npos) << missing.error();
  Result<std::shared_ptr<const Font>> words = Font::load(directory.file("notes.ttf"));
  ASSERT_FALSE(words);
  EXPECT_NE(words.error().find("not a TrueType font"), std::string::npos) << words.error();
  EXPECT_FALSE(Font::load(directory.file("cut.ttf"))) << "a file cut short";
}

TEST(FontTest, TheAssetFolderCopyIsPreferredToTheSystemFont) {
  TemporaryDirectory assets;
  const char* previous = std::getenv("PIPEROCKET_ASSETS_DIR");
  // Copied before setenv, which may invalidate the pointer getenv returned. From then on
  // `previous` only tells whether the variable was set at all.
  const std::string saved = previous ? previous : "";
  setenv("PIPEROCKET_ASSETS_DIR", assets.path().c_str(), 1);
  const std::string withoutCopy = Font::defaultPath();
  // Written between the two defaultPath() calls, so both see the same folder and differ only in
  // whether it holds the font. This also shows that the path is looked up anew on each call.
  assets.write("fonts/DejaVuSans.ttf", FileSystem::readFile(Font::kSystemPath).value());
  const std::string withCopy = Font::defaultPath();
  // The environment belongs to the whole process, so it is put back before the expectations. A
  // variable that was unset is removed again, since an empty value is not the same as none.
  if (previous) {
    setenv("PIPEROCKET_ASSETS_DIR", saved.c_str(), 1);
  } else {
    unsetenv("PIPEROCKET_ASSETS_DIR");
  }
  EXPECT_EQ(withoutCopy, Font::kSystemPath);
  EXPECT_EQ(withCopy, assets.file("fonts/DejaVuSans.ttf"));
}

// Texts --------------------------------------------------------------------------------------------

class TextTest : public UiFixture {
 protected:
  // The rectangle is centred on the canvas: a size of {300, 100} spans (-150, -50) to (150, 50).
  // The scene object owns the text, so the reference is good until that object is destroyed.
  Text& text(const std::string& content, Vector2 size, int fontSize = 20) {
    Text& created = box("Text", root.transform(), {0, 0}, size).sceneObject().addComponent<Text>();
    created.setText(content);
    created.setFontSize(fontSize);
    return created;
  }

  // Initialised after the UiFixture constructor has set the screen size, so the canvas exists
  // before a test body calls text().
  Canvas& root = canvas("Canvas");
};

// No font is assigned, so the text falls back on the library's default. Preferred height is the
// number of lines times 23.28, whatever the height of the rectangle.
TEST_F(TextTest, PreferredSizesUseTheBundledFont) {
  Text& label = text("Hello", {300, 100});
  EXPECT_NEAR(label.preferredWidth(), 50.693359f, 1e-4f);
  EXPECT_NEAR(label.preferredHeight(), 2384.0f * 20.0f / kEm, 1e-4f);
  label.setText("Hello\nHello, world");
  EXPECT_NEAR(label.preferredWidth(), 118.476562f, 1e-4f);
  EXPECT_NEAR(label.preferredHeight(), 2.0f * 2384.0f * 20.0f / kEm, 1e-4f);
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndInsideWordsTooLongForALine) {
  Text& label = text("alpha beta gamma", {120, 200});
  const TextLayout wrapped = label.layout();
  ASSERT_EQ(wrapped.lines().size(), 2u);
  // The space at the break belongs to neither line.
  EXPECT_EQ(wrapped.lines()[0].text, "alpha beta");
  EXPECT_EQ(wrapped.lines()[1].text, "gamma");
  EXPECT_TRUE(wrapped.fits());

  label.setText("incomprehensibilities");
  const TextLayout broken = label.layout();
  ASSERT_GT(broken.lines().size(), 1u);
  EXPECT_FALSE(broken.fits()) << "a broken word does not count as fitting";
  // Joining the pieces proves that breaking inside a word neither loses a character nor adds a
  // hyphen.
  std::string joined;
  for (const TextLine& line : broken.lines()) {
    EXPECT_LE(line.width, 120.0f);
    joined += line.text;
  }
  EXPECT_EQ(joined, "incomprehensibilities");

  label.setHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  EXPECT_EQ(label.layout().lines().size(), 1u);
}

// Only whole lines are kept: two need 46.6 of the 50 units, three would need 69.8.
TEST_F(TextTest, TruncationDropsTheLinesBelowTheRectangle) {
  Text& label = text("one\ntwo\nthree", {200, 50});  // room for two lines of 23.3
  EXPECT_EQ(label.layout().lines().size(), 2u);
  EXPECT_NEAR(label.preferredHeight(), 3.0f * 2384.0f * 20.0f / kEm, 1e-4f) << "all lines count for the preferred height";
  label.setVerticalOverflow(Text::VerticalOverflow::Overflow);
  EXPECT_EQ(label.layout().lines().size(), 3u);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
  Text& label = text("Hello", {300, 100});  // rect (-150, -50) to (150, 50)
  const float width = 50.693359f;
  const float ascent = 1901.0f * 20.0f / kEm;
  const float descent = 483.0f * 20.0f / kEm;
  struct Case {
    TextAnchor alignment;
    Vector2 baselineStart;
  };
  // With an ascent of 18.56 and a descent of 4.72, the baseline lies at 50 - 18.56 = 31.44 for
  // upper, 11.64 - 18.56 = -6.92 for middle and -50 + 4.72 = -45.28 for lower alignment. Middle
  // centres the whole line box, not the baseline.
  const std::vector<Case> cases{
      {TextAnchor::UpperLeft, {-150.0f, 50.0f - ascent}},
      {TextAnchor::UpperRight, {150.0f - width, 50.0f - ascent}},
      {TextAnchor::MiddleCenter, {-width / 2.0f, (ascent + descent) / 2.0f - ascent}},
      {TextAnchor::MiddleLeft, {-150.0f, (ascent + descent) / 2.0f - ascent}},
      {TextAnchor::LowerCenter, {-width / 2.0f, -50.0f + descent}},
      {TextAnchor::LowerRight, {150.0f - width, -50.0f + descent}},
  };
  for (const Case& aligned : cases) {
    label.setAlignment(aligned.alignment);
    const TextLayout layout = label.layout();
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_NEAR(layout.lines()[0].baselineStart.x, aligned.baselineStart.x, 1e-3f) << static_cast<int>(aligned.alignment);
    EXPECT_NEAR(layout.lines()[0].baselineStart.y, aligned.baselineStart.y, 1e-3f) << static_cast<int>(aligned.alignment);
  }
}

TEST_F(TextTest, BestFitChoosesTheLargestSizeThatFits) {
  struct Case {
    const char* name;
    Vector2 size;
    bool wrap;
    int expected;
  };
  // A line is 1.164 times the font size high. In 45 units, size 38 needs 44.2 and 39 needs 45.4,
  // so 38 wins. Wrapped in two lines within 100 units, 42 needs 97.8 and 43 needs 100.1. The last
  // two cases show the result held to the range of 10 to 60 even when the minimum does not fit.
  const std::vector<Case> cases{
      {"bound by the height: a line of 45 units", {150, 45}, false, 38},
      {"bound by the width: 120 units", {120, 100}, false, 33},
      {"wrapped in two lines of 50 units", {120, 100}, true, 42},
      {"nothing fits: the minimum", {20, 5}, false, 10},
      {"room to spare: the maximum", {2000, 2000}, false, 60},
  };
  for (const Case& fit : cases) {
    // The plain font size of 14 does not limit the search; most expected sizes are above it.
    Text& label = text("Best fit", fit.size, 14);
    label.setBestFit(true);
    label.setBestFitSizes(10, 60);
    label.setHorizontalOverflow(fit.wrap ? Text::HorizontalOverflow::Wrap : Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(label.fontSizeUsedForBestFit(), fit.expected) << fit.name;
    EXPECT_EQ(label.layout().fontSize(), fit.expected) << fit.name;
    // The label reference dangles after this, so each case makes its own text.
    Object::destroyImmediate(label.sceneObject());
  }
  Text& wide = text("Best fit", {120, 100}, 14);
  wide.setBestFit(true);
  wide.setBestFitSizes(10, 60);
  wide.setHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  EXPECT_NEAR(wide.preferredWidth(), TextLayout::measureWidth(*wide.font(), "Best fit", 33.0f), 1e-4f)
      << "preferred sizes use the size best fit chose";
  wide.setBestFit(false);
  EXPECT_EQ(wide.fontSizeUsedForBestFit(), 14);
}

// Each refused call logs one error and leaves the old values in place. A minimum above the maximum
// is refused as a pair, so neither bound changes, and 10 and 40 are the defaults.
TEST_F(TextTest, BadSizesAreRefused) {
  Text& label = text("x", {100, 100}, 20);
  LogCapture log;
  label.setFontSize(0);
  label.setBestFitSizes(20, 10);
  EXPECT_EQ(log.count(LogLevel::Error), 2u);
  EXPECT_EQ(label.fontSize(), 20);
  EXPECT_EQ(label.bestFitMinSize(), 10);
  EXPECT_EQ(label.bestFitMaxSize(), 40);
}

TEST_F(TextTest, AMissingFontIsReportedOnceAndTextsAreEstimated) {
  // Set before the text is made, so that its first font lookup already meets the bad path.
  FontLibrary::current().setDefaultPath("/nonexistent/fonts/DejaVuSans.ttf");
  LogCapture log;
  Text& label = text("abc", {300, 100}, 10);
  // The estimate is 3 characters * 0.6 * size 10 = 18, and a fourth adds 6.
  EXPECT_FLOAT_EQ(label.preferredWidth(), 18.0f) << "0.6 em per character";
  label.setText("abcd");
  EXPECT_FLOAT_EQ(label.preferredWidth(), 24.0f);
  EXPECT_TRUE(label.font()->isFallback());
  // Several measurements have used the fallback by now, yet the failed load was logged a single
  // time.
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.contains("/nonexistent/fonts/DejaVuSans.ttf"));
}

TEST_F(TextTest, ColourAndAlphaCanBeChangedLikeAnyWidget) {
  Text& label = text("x", {100, 100});
  EXPECT_EQ(label.color(), Color::fromBytes(50, 50, 50)) << "a dark grey by default";
  label.setColor(Color::red());
  EXPECT_EQ(label.renderColor(), Color::red());
}

}  // namespace
}  // namespace platform
