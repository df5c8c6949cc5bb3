/*
 * Converts colours between float channels and hexadecimal or named text. Both parsers settle which
 * spellings they accept and then share one digit reader, which picks the layout from the number of
 * digits and writes the result only after every digit has been read. Names are looked up as hex
 * digits and take the same path. Writing goes the other way, from clamped and rounded bytes to
 * digit pairs.
 */
#include "platform/math/Color.h"

#include <array>
#include <cmath>

namespace platform {
namespace {

// Returns 0..15, or -1 for any other character, which readChannels tests before using the value.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Reads `count` channels of `digitsPerChannel` hex digits each (1 digit d means the byte dd).
/// Returns false on any non-digit.
bool readChannels(std::string_view digits, int digitsPerChannel, int count,
                  std::array<int, 4>& bytes) {
  // Two digits build a byte from the high one down: "1f" gives 1 * 16 + 15 = 31. A single digit is
  // doubled by * 17: 'a' gives 10 * 17 = 170, the same as "aa". The caller must pass at least
  // count * digitsPerChannel digits, as the index is not checked here.
  for (int channel = 0; channel < count; ++channel) {
    int value = 0;
    for (int i = 0; i < digitsPerChannel; ++i) {
      const int digit = hexDigit(digits[static_cast<std::size_t>(channel * digitsPerChannel + i)]);
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    bytes[static_cast<std::size_t>(channel)] = digitsPerChannel == 1 ? value * 17 : value;
  }
  return true;
}

bool parseDigits(std::string_view digits, Color& out) {
  // Alpha starts at 255 so that the three-channel forms, which leave bytes[3] alone, come out
  // opaque.
  std::array<int, 4> bytes{0, 0, 0, 255};
  bool ok = false;
  switch (digits.size()) {
    case 3: ok = readChannels(digits, 1, 3, bytes); break;
    case 4: ok = readChannels(digits, 1, 4, bytes); break;
    case 6: ok = readChannels(digits, 2, 3, bytes); break;
    case 8: ok = readChannels(digits, 2, 4, bytes); break;
    default: break;
  }
  if (!ok) return false;
  out = Color::fromBytes(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                         static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
  return true;
}

// Folds only ASCII A-Z in the first argument; the second must already be lower case or it cannot
// match.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCaseName) {
  if (text.size() != lowerCaseName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != lowerCaseName[i]) return false;
  }
  return true;
}

struct NamedColor {
  std::string_view name;
  // Stored without '#', because parseDigits takes bare digits.
  std::string_view digits;
};

// The HTML colour names game engines accept, with their HTML values.
constexpr NamedColor kNamedColors[] = {
    {"red", "ff0000"},    {"cyan", "00ffff"},    {"blue", "0000ff"},    {"darkblue", "0000a0"},
    {"lightblue", "add8e6"}, {"purple", "800080"}, {"yellow", "ffff00"}, {"lime", "00ff00"},
    {"fuchsia", "ff00ff"}, {"white", "ffffff"},  {"silver", "c0c0c0"},  {"grey", "808080"},
    {"gray", "808080"},   {"black", "000000"},   {"orange", "ffa500"},  {"brown", "a52a2a"},
    {"maroon", "800000"}, {"green", "008000"},   {"olive", "808000"},   {"navy", "000080"},
    {"teal", "008080"},   {"aqua", "00ffff"},    {"magenta", "ff00ff"},
};

int toByte(float channel) {
  // Clamping first keeps HDR values within two digits: 1.5 becomes 255. Halves round up here, so
  // 0.5 gives 127.5 and then 128.
  return static_cast<int>(std::lround(Mathf::clamp01(channel) * 255.0f));
}

}  // namespace

std::string Color::toHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (const float channel : {r, g, b, a}) {
    const int byte = toByte(channel);
    // High digit first: 200 gives 12 and 8, written "C8".
    text += kDigits[byte / 16];
    text += kDigits[byte % 16];
  }
  return text;
}

bool Color::fromHex(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // parseDigits would also take 3 or 4 digits, so the short forms are turned away here: "#fff"
  // fails.
  if (text.size() != 6 && text.size() != 8) return false;
  return parseDigits(text, out);
}

bool Color::tryParseHtml(std::string_view text, Color& out) {
  // A leading '#' commits to hex. Without it only names are tried, so "ff0000" fails here although
  // fromHex accepts it.
  if (!text.empty() && text.front() == '#') return parseDigits(text.substr(1), out);
  for (const NamedColor& named : kNamedColors) {
    if (equalsIgnoringCase(text, named.name)) return parseDigits(named.digits, out);
  }
  return false;
}

}  // namespace platform
