/*
 * Walks the chunks of an in-memory WAVE file and turns its sample bytes into floats for an
 * AudioClip. A Parser lives for one read: parse() checks the RIFF header and steps from chunk to
 * chunk, readFormat() validates and stores the format, and the place of the data chunk is noted.
 * Samples are decoded after the walk has ended without an error, and the format must come before
 * the data. Malformed input leaves through fail(), which throws with the file name in front.
 */
#include "platform/audio/WavReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// A tag of 0 means no fmt chunk has been accepted yet; parse() relies on that to detect a missing,
// late or repeated one.
struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bitsPerSample = 0;
};

// Callers check the bounds first; these only assemble little-endian values.
std::uint16_t readU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

std::uint32_t readU32(const std::uint8_t* at) {
  // Each byte is widened to unsigned before its shift: as an int, a top byte of 0x80 or more would
  // be shifted into the sign bit.
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// Compares exactly four bytes, so the format chunk's id needs its trailing space: "fmt ".
bool hasTag(const std::uint8_t* at, const char* tag) { return std::memcmp(at, tag, 4) == 0; }

/// A chunk id as text for messages; bytes that are not printable show as \xNN.
std::string tagText(const std::uint8_t* at) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    if (at[i] >= 0x20 && at[i] < 0x7F) {
      text += static_cast<char>(at[i]);
    } else {
      text += fmt::format("\\x{:02X}", at[i]);
    }
  }
  return text;
}

class Parser {
 public:
  Parser(std::string_view bytes, const std::string& fileName)
      : data_(reinterpret_cast<const std::uint8_t*>(bytes.data())), size_(bytes.size()), fileName_(fileName) {}

  std::shared_ptr<const AudioClip> parse(std::string clipName) {
    const std::uint8_t* data = data_;
    if (size_ < 12) fail(fmt::format("{} bytes are too few for a RIFF WAVE header", size_));
    if (hasTag(data, "RIFX")) fail("big-endian (RIFX) files are not supported");
    if (!hasTag(data, "RIFF")) fail("not a WAVE file (no RIFF header)");
    if (!hasTag(data + 8, "WAVE")) fail(fmt::format("a RIFF file of type '{}', not WAVE", tagText(data + 8)));
    // 64-bit arithmetic: a size near 4 GiB must not wrap around.
    const std::uint64_t end = std::uint64_t{readU32(data + 4)} + 8;
    // The stored size leaves out the first 8 bytes, so a 44-byte file stores 36 and end is 44.
    // Bytes after end are ignored; an end past the buffer is an error.
    if (end < 12) fail("the RIFF size is too small to hold its own type");
    if (end > size_) {
      fail(fmt::format("truncated: the RIFF header promises {} bytes, the file has {}", end, size_));
    }

    std::uint64_t offset = 12;
    while (offset < end) {
      if (end - offset < 8) fail(fmt::format("truncated chunk header at byte {}", offset));
      const std::uint8_t* header = data + offset;
      const std::uint64_t size = readU32(header + 4);
      const std::uint64_t body = offset + 8;
      // Compared by subtraction: the check above left at least 8 bytes, so end - body cannot go
      // below zero.
      if (size > end - body) {
        fail(fmt::format("the '{}' chunk at byte {} runs past the end ({} bytes, {} left)", tagText(header), offset,
                         size, end - body));
      }
      if (hasTag(header, "fmt ")) {
        if (format_.tag != 0) fail("two fmt chunks");
        readFormat(data + body, static_cast<std::size_t>(size));
      } else if (hasTag(header, "data")) {
        if (format_.tag == 0) fail("the data chunk comes before the fmt chunk");
        if (dataSize_ != 0) fail("two data chunks");
        if (size == 0) fail("the data chunk holds no audio frames");
        // readFormat() has made sure blockAlign is not zero. With 4-byte frames, 10 bytes leave a
        // remainder of 2 and are refused.
        if (size % static_cast<std::uint64_t>(format_.blockAlign) != 0) {
          fail(fmt::format("the data chunk holds {} bytes, not a whole number of {}-byte frames", size,
                           format_.blockAlign));
        }
        // Just the place is kept here; a broken chunk further on still fails the file before any
        // decoding.
        dataOffset_ = static_cast<std::size_t>(body);
        dataSize_ = static_cast<std::size_t>(size);
      }
      // Chunks are padded to an even size; a missing pad byte after the last chunk is tolerated.
      offset = body + size + (size & 1U);
    }
    if (format_.tag == 0) fail("no fmt chunk");
    if (dataSize_ == 0) fail("no data chunk");
    return AudioClip::create(std::move(clipName), decodeSamples(), format_.channels, format_.sampleRate);
  }

 private:
  [[noreturn]] void fail(const std::string& reason) const {
    throw std::runtime_error(fmt::format("{}: {}", fileName_, reason));
  }

  void readFormat(const std::uint8_t* at, std::size_t size) {
    if (size < 16) fail(fmt::format("the fmt chunk has {} bytes, at least 16 are needed", size));
    // Filled and checked as a local, so format_ changes only once the whole chunk is accepted.
    Format format;
    format.tag = readU16(at);
    format.channels = readU16(at + 2);
    // Clamped before the cast, since a larger value would turn negative as an int.
    format.sampleRate = static_cast<int>(std::min<std::uint32_t>(readU32(at + 4), 0x7FFFFFFF));
    // The byte rate at +8 is derived information that decoding does not need.
    format.blockAlign = readU16(at + 12);
    format.bitsPerSample = readU16(at + 14);
    if (format.tag == kFormatExtensible) {
      // 16 basic bytes, a 2-byte extension size and a 22-byte extension make 40; the second test
      // reads that extension size.
      if (size < 40 || readU16(at + 16) < 22) fail("the extensible fmt chunk is too short for its sub-format");
      format.tag = readU16(at + 24);  // the first two bytes of the sub-format GUID are the format tag
    }
    const bool integer = format.tag == kFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                                      format.bitsPerSample == 24 || format.bitsPerSample == 32);
    const bool floating = format.tag == kFormatFloat && format.bitsPerSample == 32;
    if (!integer && !floating) {
      fail(
          fmt::format("format {} with {} bits per sample is not supported (integer PCM of 8, 16, 24 or 32 bits "
                      "or 32-bit float)",
                      format.tag, format.bitsPerSample));
    }
    if (format.channels != 1 && format.channels != 2) {
      fail(fmt::format("{} channels; clips are mono or stereo", format.channels));
    }
    if (format.sampleRate < 1 || format.sampleRate > AudioClip::kMaximumSampleRate) {
      fail(fmt::format("the sample rate {} is outside 1 to {}", format.sampleRate, AudioClip::kMaximumSampleRate));
    }
    // Stereo at 24 bits must give 2 * 24 / 8 = 6. Equality also rules out a zero block align, by
    // which parse() divides.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
      fail(fmt::format("a block align of {} does not fit {} channels of {} bits", format.blockAlign, format.channels,
                       format.bitsPerSample));
    }
    format_ = format;
  }

  std::vector<float> decodeSamples() const {
    const int bytesPerSample = format_.bitsPerSample / 8;
    // Counts samples over both channels, left interleaved as in the file: 400 bytes of 16-bit
    // stereo are 200 samples, or 100 frames.
    const std::size_t count = dataSize_ / static_cast<std::size_t>(bytesPerSample);
    std::vector<float> samples(count);
    const std::uint8_t* at = data_ + dataOffset_;
    for (std::size_t i = 0; i < count; ++i, at += bytesPerSample) {
      switch (format_.bitsPerSample) {
        case 8:  // unsigned, silence at 128
          samples[i] = static_cast<float>(at[0] - 128) / 128.0f;
          break;
        case 16:
          samples[i] = static_cast<float>(static_cast<std::int16_t>(readU16(at))) / 32768.0f;
          break;
        case 24: {
          std::int32_t value = static_cast<std::int32_t>(at[0] | (at[1] << 8) | (at[2] << 16));
          // Sign extension by hand: FF FF FF reads as 16777215, has bit 23 set and becomes -1.
          if (value & 0x800000) value -= 0x1000000;
          samples[i] = static_cast<float>(value) / 8388608.0f;
          break;
        }
        default:
          // 32-bit samples come here, as float or as integer; the tag tells them apart.
          samples[i] = format_.tag == kFormatFloat
                           ? decodeFloat(at, i)
                           : static_cast<float>(static_cast<std::int32_t>(readU32(at))) / 2147483648.0f;
          break;
      }
    }
    return samples;
  }

  float decodeFloat(const std::uint8_t* at, std::size_t index) const {
    const std::uint32_t bits = readU32(at);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    // NaN and infinity are refused; finite values outside -1 to 1 pass unchanged.
    if (!std::isfinite(value)) fail(fmt::format("sample {} is not a finite number", index));
    return value;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  // Held by reference, like the bytes, so both must outlive the parser; read() keeps the parser
  // for a single expression.
  const std::string& fileName_;
  Format format_;
  std::size_t dataOffset_ = 0;
  std::size_t dataSize_ = 0;
};

}  // namespace

std::shared_ptr<const AudioClip> WavReader::read(std::string_view bytes, const std::string& fileName,
                                                 std::string clipName) {
  return Parser(bytes, fileName).parse(std::move(clipName));
}

}  // namespace platform
