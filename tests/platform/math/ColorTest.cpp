/*
 * Exercises a four-channel float colour: its arithmetic, its blending and its conversion to and
 * from bytes and text. Channels may leave the range 0 to 1 during arithmetic, and toHex clamps
 * them when it writes bytes. The two parsers differ in what they accept: fromHex takes six or
 * eight digits with an optional '#', while tryParseHtml needs the '#' before digits but also reads
 * three or four digits and names. Both return a bool and write through an output argument, which
 * keeps its old value on failure.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(ColorTest, DefaultAlphaIsOpaque) {
  static_assert(Color(0.1f, 0.2f, 0.3f).a == 1.0f);
  static_assert(Color{}.a == 0.0f, "a default-constructed colour is clear");
}

TEST(ColorTest, FromBytesDividesBy255) {
  static_assert(Color::fromBytes(255, 0, 51) == Color(1.0f, 0.0f, 51.0f / 255.0f, 1.0f));
  EXPECT_FLOAT_EQ(Color::fromBytes(0, 0, 0, 128).a, 128.0f / 255.0f);
}

TEST(ColorTest, ArithmeticIsPerChannel) {
  constexpr Color a{0.5f, 0.25f, 1.0f, 1.0f};
  constexpr Color b{0.5f, 0.5f, 0.0f, 0.5f};
  static_assert(a + b == Color(1.0f, 0.75f, 1.0f, 1.5f));
  static_assert(a - b == Color(0.0f, -0.25f, 1.0f, 0.5f));
  static_assert(a * b == Color(0.25f, 0.125f, 0.0f, 0.5f));
  static_assert(a * 2.0f == Color(1.0f, 0.5f, 2.0f, 2.0f) && 2.0f * a == a * 2.0f);
  static_assert(a / 2.0f == Color(0.25f, 0.125f, 0.5f, 0.5f));
}

TEST(ColorTest, WithAlphaKeepsTheColour) {
  EXPECT_EQ(Color::red().withAlpha(0.25f), Color(1.0f, 0.0f, 0.0f, 0.25f));
  EXPECT_EQ(Color::white().withAlpha(0.0f).r, 1.0f);
}

TEST(ColorTest, LerpBlendsAllChannelsAndClampsT) {
  const Color from = Color::black();
  // Alpha runs against the other channels here, from 1 down to 0, so a blend that skipped alpha
  // would show. Unclamped at t = 2, it reaches 1 + (0 - 1) * 2 = -1.
  const Color to = Color::white().withAlpha(0.0f);
  EXPECT_EQ(Color::lerp(from, to, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::lerp(from, to, 1.5f), to);
  EXPECT_EQ(Color::lerp(from, to, -1.0f), from);
  EXPECT_EQ(Color::lerpUnclamped(from, to, 2.0f), Color(2.0f, 2.0f, 2.0f, -1.0f));
}

// ---- Hexadecimal text --------------------------------------------------------------------------

TEST(ColorTest, ToHexWritesRoundedClampedBytesInUpperCase) {
  // Half intensity is 127.5 of 255 and rounds up to 128, which is 80 in hexadecimal.
  EXPECT_EQ(Color(1.0f, 0.5f, 0.0f, 1.0f).toHex(), "#FF8000FF");
  EXPECT_EQ(Color::fromBytes(0x12, 0xAB, 0x0F, 0x80).toHex(), "#12AB0F80");
  // The blue value 0.06 * 255 = 15.3 rounds to 15 and needs its leading zero, 0F.
  EXPECT_EQ(Color(2.0f, -1.0f, 0.06f, 0.0f).toHex(), "#FF000F00");
}

struct HexCase {
  const char* text;
  Color expected;
};

TEST(ColorTest, FromHexReadsSixOrEightDigits) {
  const HexCase cases[] = {
      {"#FF8800", Color::fromBytes(0xFF, 0x88, 0x00)},
      {"#ff880080", Color::fromBytes(0xFF, 0x88, 0x00, 0x80)},
      {"#aBcDeF", Color::fromBytes(0xAB, 0xCD, 0xEF)},
      {"FF8800", Color::fromBytes(0xFF, 0x88, 0x00)},  // the '#' is optional
      {"#00000000", Color::clear()},
  };
  for (const HexCase& c : cases) {
    // Magenta is not an expected colour in the table, so a parser that returned true without
    // writing would fail the comparison.
    Color parsed = Color::magenta();
    EXPECT_TRUE(Color::fromHex(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed, c.expected) << c.text;
  }
}

TEST(ColorTest, FromHexRejectsMalformedTextAndLeavesTheOutputAlone) {
  const char* const malformed[] = {
      "",         "#",          "#FF88",       "#FF880",    "#F80",     "#GG8800",
      "#FF8800F", "#FF8800FF00", " #FF8800",   "#FF8800 ",  "##FF8800", "#-F8800",
      "red",      "0xFF8800",
  };
  for (const char* text : malformed) {
    Color parsed = Color::magenta();
    EXPECT_FALSE(Color::fromHex(text, parsed)) << '"' << text << '"';
    EXPECT_EQ(parsed, Color::magenta()) << '"' << text << '"';
  }
}

TEST(ColorTest, HexRoundTripsEveryByteColour) {
  // Steps of 17 end exactly on 255, giving 16 samples with both extremes. Green runs backwards and
  // alpha holds half the value.
  for (int value = 0; value < 256; value += 17) {
    const auto byte = static_cast<std::uint8_t>(value);
    const Color original = Color::fromBytes(byte, static_cast<std::uint8_t>(255 - value), byte,
                                            static_cast<std::uint8_t>(value / 2));
    Color parsed;
    ASSERT_TRUE(Color::fromHex(original.toHex(), parsed)) << original.toHex();
    EXPECT_EQ(parsed, original) << original.toHex();
  }
}

TEST(ColorTest, TryParseHtmlReadsShortAndLongFormsAndNames) {
  // A short form doubles each digit, so F80 reads as FF8800 and a fourth digit 8 as alpha 0x88.
  const HexCase cases[] = {
      {"#F80", Color::fromBytes(0xFF, 0x88, 0x00)},
      {"#F808", Color::fromBytes(0xFF, 0x88, 0x00, 0x88)},
      {"#FF8800", Color::fromBytes(0xFF, 0x88, 0x00)},
      {"#FF880080", Color::fromBytes(0xFF, 0x88, 0x00, 0x80)},
      {"red", Color::red()},
      {"Lime", Color::green()},
      {"green", Color::fromBytes(0x00, 0x80, 0x00)},  // HTML's green is dark
      {"LIGHTBLUE", Color::fromBytes(0xAD, 0xD8, 0xE6)},
      {"grey", Color::fromBytes(0x80, 0x80, 0x80)},
  };
  for (const HexCase& c : cases) {
    Color parsed = Color::magenta();
    EXPECT_TRUE(Color::tryParseHtml(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed, c.expected) << c.text;
  }
}

TEST(ColorTest, TryParseHtmlRejectsUnknownTextAndLeavesTheOutputAlone) {
  // Bare digits are refused here although fromHex takes them, and the trailing space in "red " is
  // not trimmed.
  const char* const malformed[] = {"", "#", "FF8800", "#12", "#12345", "#1234567", "#XYZ",
                                   "notacolour", "red ", "#FF8800FF00"};
  for (const char* text : malformed) {
    Color parsed = Color::magenta();
    EXPECT_FALSE(Color::tryParseHtml(text, parsed)) << '"' << text << '"';
    EXPECT_EQ(parsed, Color::magenta()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace platform
