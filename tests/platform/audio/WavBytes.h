#pragma once
// Builds WAVE files byte by byte, so tests can write valid files and break them on purpose.
//
//   std::string file = WavBytes::pcm16({0, 16384, -32768}, 1, 8000);
//   std::string broken = WavBytes().riff().fmt(1, 3, 8000, 16).data("\x01\x02").bytes();

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace audio_test {

class WavBytes {
 public:
  static void putU16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
  }
  static void putU32(std::string& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
  }

  /// A chunk with its header and pad byte.
  WavBytes& chunk(const std::string& id, const std::string& body) {
    chunks_ += id;
    putU32(chunks_, static_cast<std::uint32_t>(body.size()));
    chunks_ += body;
    if (body.size() % 2 == 1) chunks_ += '\0';
    return *this;
  }
  /// A plain 16-byte fmt chunk; the block align follows from channels and bits unless given.
  WavBytes& fmt(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits,
                int blockAlign = -1) {
    return chunk("fmt ", fmtBody(tag, channels, rate, bits, blockAlign));
  }
  WavBytes& data(const std::string& body) { return chunk("data", body); }

  /// RIFF header (with the size of what was added) followed by the chunks.
  std::string bytes() const {
    std::string out = "RIFF";
    putU32(out, static_cast<std::uint32_t>(4 + chunks_.size()));
    out += "WAVE";
    return out + chunks_;
  }

  static std::string fmtBody(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits,
                             int blockAlign = -1) {
    const std::uint32_t align = blockAlign >= 0 ? static_cast<std::uint32_t>(blockAlign) : channels * bits / 8;
    std::string body;
    putU16(body, tag);
    putU16(body, channels);
    putU32(body, rate);
    putU32(body, rate * align);
    putU16(body, align);
    putU16(body, bits);
    return body;
  }

  /// A complete 16-bit PCM file.
  static std::string pcm16(const std::vector<std::int16_t>& samples, std::uint32_t channels, std::uint32_t rate) {
    std::string body;
    for (std::int16_t sample : samples) putU16(body, static_cast<std::uint16_t>(sample));
    return WavBytes().fmt(1, channels, rate, 16).data(body).bytes();
  }

  static std::string floats(const std::vector<float>& samples) {
    std::string body;
    for (float sample : samples) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &sample, sizeof bits);
      putU32(body, bits);
    }
    return body;
  }

 private:
  std::string chunks_;
};

}  // namespace audio_test
