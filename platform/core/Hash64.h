#pragma once
// A 64-bit FNV-1a hash fed value by value: the same values in the same order give the same hash on
// every build. Floats are hashed by their bits (0 and -0 differ, as any later sum of them may).
//
//   Hash64 hash;
//   hash.add(position.x).add(heat).add(level);
//   std::uint64_t digest = hash.value();

#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

class Hash64 {
 public:
  static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325u;
  static constexpr std::uint64_t kPrime = 0x100000001b3u;

  Hash64& addBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value_ = (value_ ^ bytes[i]) * kPrime;
    }
    return *this;
  }
  /// Little-endian bytes, whatever the machine's order.
  Hash64& add(std::uint64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    return addBytes(bytes, sizeof bytes);
  }
  Hash64& add(std::int64_t value) { return add(static_cast<std::uint64_t>(value)); }
  Hash64& add(int value) { return add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  Hash64& add(bool value) { return add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  Hash64& add(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return add(static_cast<std::uint64_t>(bits));
  }
  Hash64& add(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return add(bits);
  }
  /// The length first, so ("ab", "c") and ("a", "bc") differ.
  Hash64& add(std::string_view text) {
    add(static_cast<std::uint64_t>(text.size()));
    return addBytes(text.data(), text.size());
  }
  /// Without it a literal would hash as the bool `true`.
  Hash64& add(const char* text) { return add(std::string_view(text)); }

  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = kOffsetBasis;
};

}  // namespace platform
