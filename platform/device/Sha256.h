#pragma once
// SHA-256 (FIPS 180-4), small and dependency-free: the device identifier is derived with it and
// nothing in the engine needs more cryptography than that.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Sha256 {
 public:
  static constexpr std::size_t kDigestSize = 32;
  static constexpr std::size_t kBlockSize = 64;
  using Digest = std::array<std::uint8_t, kDigestSize>;

  Sha256();

  /// Appends bytes to the message; may be called any number of times before `finish`.
  void update(const std::uint8_t* data, std::size_t size);
  void update(std::string_view bytes);
  /// Pads the message and returns its digest; the hasher then starts a new, empty message.
  Digest finish();

  /// The digest of one whole message.
  static Digest digest(std::string_view bytes);
  /// Lowercase hexadecimal, two digits per byte.
  static std::string toHex(const std::uint8_t* data, std::size_t size);
  static std::string toHex(const Digest& digest) { return toHex(digest.data(), digest.size()); }

 private:
  void reset();
  void compressBlock(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_{};
  std::array<std::uint8_t, kBlockSize> buffer_{};
  std::size_t buffered_ = 0;
  /// Message length so far, in bytes.
  std::uint64_t length_ = 0;
};

}  // namespace platform
