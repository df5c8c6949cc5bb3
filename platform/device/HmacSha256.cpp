/*
 * Computes the code in two hashing passes: the first covers the key and the message, the second
 * the key and the first result. The key is brought to exactly one block beforehand.
 */
#include "platform/device/HmacSha256.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

Sha256::Digest HmacSha256::compute(std::string_view key, std::string_view message) {
  // A key longer than a block is hashed first; a shorter one is padded with zeros.
  std::array<std::uint8_t, Sha256::kBlockSize> block{};
  // With 64-byte blocks, a 64-byte key is copied as it is, while a 65-byte key becomes its 32-byte
  // digest followed by 32 zeros.
  if (key.size() > Sha256::kBlockSize) {
    const Sha256::Digest hashedKey = Sha256::digest(key);
    std::copy(hashedKey.begin(), hashedKey.end(), block.begin());
  } else {
    std::copy(key.begin(), key.end(), block.begin());
  }

  std::array<std::uint8_t, Sha256::kBlockSize> innerPad{};
  std::array<std::uint8_t, Sha256::kBlockSize> outerPad{};
  for (std::size_t i = 0; i < block.size(); ++i) {
    innerPad[i] = static_cast<std::uint8_t>(block[i] ^ 0x36);
    outerPad[i] = static_cast<std::uint8_t>(block[i] ^ 0x5c);
  }

  Sha256 inner;
  inner.update(innerPad.data(), innerPad.size());
  inner.update(message);
  const Sha256::Digest innerDigest = inner.finish();

  Sha256 outer;
  outer.update(outerPad.data(), outerPad.size());
  outer.update(innerDigest.data(), innerDigest.size());
  return outer.finish();
}

}  // namespace platform
