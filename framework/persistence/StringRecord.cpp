/*
 * Wraps a text in a small binary record and unwraps it again. write emits fixed header fields, a
 * variable-length size, the text and an end marker; read walks the same fields in the same order
 * through a Cursor and stops at the first mismatch. Both sides share the constants below, so
 * changing one alters what is written and what is accepted together. Problems in the input come
 * back as a failed result carrying a byte offset, while an oversized text given to write throws.
 */
#include "framework/persistence/StringRecord.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

namespace Orvel {
namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0x00;
constexpr std::uint8_t kBinaryObjectString = 0x06;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kObjectId = 1;
// The sum of the fixed fields before the length: 1 + 4 * 4 + 1 + 4 = 22. It must follow any change
// to the fields that write emits.
constexpr std::size_t kTextLengthOffset = 22;
// Five groups of seven bits give 35, enough for a 31-bit length; four would give only 28.
constexpr int kMaximumPrefixBytes = 5;

void appendInt32(std::string& bytes, std::int32_t value) {
  // Converted to unsigned so that the shifts work on the plain bit pattern: -1 becomes FF FF FF FF
  // and 1 becomes 01 00 00 00.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((bits >> shift) & 0xFFu);
}

platform::Failure failure(std::size_t offset, const std::string& what) {
  return platform::Failure{fmt::format("not a save record: {} (at byte {})", what, offset)};
}

// Reads the record forward, refusing to go past the end.
class Cursor {
 public:
  // The cursor keeps a view and owns nothing, so the bytes must outlive it. offset_ must never
  // exceed the size, or the unsigned subtraction in remaining() would wrap to a huge number.
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }

  std::optional<std::uint8_t> byte() {
    if (remaining() < 1) return std::nullopt;
    return static_cast<std::uint8_t>(bytes_[offset_++]);
  }
  std::optional<std::int32_t> int32() {
    if (remaining() < 4) return std::nullopt;
    std::uint32_t bits = 0;
    // The inner cast to uint8_t matters where char is signed: without it a byte of FF would widen
    // to FFFFFFFF and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[offset_ + i])) << (8 * i);
    offset_ += 4;
    return static_cast<std::int32_t>(bits);
  }
  // Unlike byte() and int32(), this doesn't check the length. The caller must first make sure that
  // count is at most remaining().
  std::string_view take(std::size_t count) {
    const std::string_view part = bytes_.substr(offset_, count);
    offset_ += count;
    return part;
  }

 private:
  std::string_view bytes_;
  std::size_t offset_ = 0;
};

platform::Result<void> expectByte(Cursor& cursor, std::uint8_t expected, const char* what) {
  // The offset is taken before the read moves the cursor, so the message points at the start of
  // the faulty field.
  const std::size_t at = cursor.offset();
  const std::optional<std::uint8_t> value = cursor.byte();
  if (!value) return failure(at, fmt::format("the file ends before the {}", what));
  if (*value != expected) {
    return failure(at, fmt::format("the {} is 0x{:02X}, not 0x{:02X}", what, *value, expected));
  }
  return {};
}

platform::Result<void> expectInt32(Cursor& cursor, std::int32_t expected, const char* what) {
  const std::size_t at = cursor.offset();
  const std::optional<std::int32_t> value = cursor.int32();
  if (!value) return failure(at, fmt::format("the file ends within the {}", what));
  if (*value != expected) return failure(at, fmt::format("the {} is {}, not {}", what, *value, expected));
  return {};
}

// The position of the first byte that is not part of well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or nothing when all of it is.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    // The allowed range of the second byte, narrowed for certain lead bytes. The third and fourth
    // bytes use the full range 80 to BF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    // C0 and C1 are left out because they could only encode values below 80 in overlong form. They
    // end in the last branch, as do stray continuation bytes and leads above F4.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong below U+10000
      if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return i;
    }
    // A sequence cut off by the end of the text is reported at its lead byte, before the loop
    // below could index past the end.
    if (text.size() - i < static_cast<std::size_t>(length)) return i;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
      // For E0 80 80 the minimum is A0, so the second byte 80 is refused; E2 82 AC passes with the
      // ordinary range.
      const std::uint8_t minimum = k == 1 ? low : 0x80;
      const std::uint8_t maximum = k == 1 ? high : 0xBF;
      if (next < minimum || next > maximum) return i;
    }
    i += static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

}  // namespace

std::string StringRecord::write(std::string_view text) {
  // Checked before the size is narrowed to 32 bits below. The text's encoding isn't checked here,
  // so a caller must pass valid UTF-8 for read to accept the record.
  if (text.size() > kMaximumTextBytes) {
    throw std::length_error(fmt::format("[StringRecord::write] a text of {} bytes is longer than a record holds",
                                        text.size()));
  }
  std::string bytes;
  // Room for the longest possible prefix plus the closing byte, so the appends below needn't
  // reallocate.
  bytes.reserve(kTextLengthOffset + kMaximumPrefixBytes + text.size() + 1);
  bytes += static_cast<char>(kSerializedStreamHeader);
  appendInt32(bytes, kRootId);
  appendInt32(bytes, kHeaderId);
  appendInt32(bytes, kMajorVersion);
  appendInt32(bytes, kMinorVersion);
  bytes += static_cast<char>(kBinaryObjectString);
  appendInt32(bytes, kObjectId);
  // The exit is inside the body, so an empty text still gets its one prefix byte, 00. A length of
  // 300 gives AC (the low seven bits, 44, with the high bit set) and then 02.
  for (auto length = static_cast<std::uint32_t>(text.size());; length >>= 7) {
    if (length < 0x80) {
      bytes += static_cast<char>(length);
      break;
    }
    bytes += static_cast<char>((length & 0x7Fu) | 0x80u);
  }
  bytes.append(text);
  bytes += static_cast<char>(kMessageEnd);
  return bytes;
}

platform::Result<std::string> StringRecord::read(std::string_view bytes) {
  if (bytes.empty()) return failure(0, "the file is empty");
  Cursor cursor(bytes);
  if (auto step = expectByte(cursor, kSerializedStreamHeader, "record type of the serialization header"); !step) {
    return platform::Failure{step.error()};
  }
  if (auto step = expectInt32(cursor, kRootId, "RootId"); !step) return platform::Failure{step.error()};
  if (auto step = expectInt32(cursor, kHeaderId, "HeaderId"); !step) return platform::Failure{step.error()};
  if (auto step = expectInt32(cursor, kMajorVersion, "MajorVersion"); !step) return platform::Failure{step.error()};
  if (auto step = expectInt32(cursor, kMinorVersion, "MinorVersion"); !step) return platform::Failure{step.error()};
  if (auto step = expectByte(cursor, kBinaryObjectString, "record type of the string"); !step) {
    return platform::Failure{step.error()};
  }
  if (auto step = expectInt32(cursor, kObjectId, "ObjectId of the string"); !step) {
    return platform::Failure{step.error()};
  }

  // The length: seven bits per byte, at most five bytes, and no more than a signed 32-bit number.
  std::uint64_t length = 0;
  for (int index = 0;; ++index) {
    const std::size_t at = cursor.offset();
    // Tested before the next byte is read, so a fifth byte with its high bit set is refused
    // without looking at a sixth.
    if (index == kMaximumPrefixBytes) return failure(at, "the length of the text runs over five bytes");
    const std::optional<std::uint8_t> part = cursor.byte();
    if (!part) return failure(at, "the file ends within the length of the text");
    // For AC 02 this adds 44 and then 2 shifted left by 7, which is 256, giving 300.
    length |= static_cast<std::uint64_t>(*part & 0x7Fu) << (7 * index);
    if ((*part & 0x80u) == 0) break;
  }
  if (length > kMaximumTextBytes) {
    return failure(kTextLengthOffset, fmt::format("the length of the text, {}, is beyond the largest a record holds",
                                                  length));
  }
  const std::size_t textOffset = cursor.offset();
  // This must come before take, which relies on it. The length is already limited to 31 bits, so
  // the cast to size_t below loses nothing.
  if (length > cursor.remaining()) {
    return failure(textOffset, fmt::format("the text of {} bytes runs past the end of the file, which has {} left",
                                           length, cursor.remaining()));
  }
  const std::string_view text = cursor.take(static_cast<std::size_t>(length));
  if (const std::optional<std::size_t> bad = firstInvalidUtf8(text)) {
    // firstInvalidUtf8 counts from the start of the text, so the text's own offset is added to
    // give a position in the file.
    return failure(textOffset + *bad, "the text is not valid UTF-8");
  }
  if (auto step = expectByte(cursor, kMessageEnd, "closing record (MessageEnd)"); !step) {
    return platform::Failure{step.error()};
  }
  if (cursor.remaining() > 0) {
    return failure(cursor.offset(), fmt::format("{} bytes follow the closing record", cursor.remaining()));
  }
  // Copies the text out, so the result doesn't depend on the lifetime of the input bytes.
  return std::string(text);
}

}  // namespace Orvel
