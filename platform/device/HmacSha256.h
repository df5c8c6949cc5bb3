#pragma once
// HMAC with SHA-256 (RFC 2104): a keyed hash, so a value derived from a secret (the machine id)
// tells nothing about the secret.

#include <string_view>

#include "platform/device/Sha256.h"

namespace platform {

class HmacSha256 {
 public:
  /// The message authentication code of `message` under `key`; both are raw bytes, of any length.
  static Sha256::Digest compute(std::string_view key, std::string_view message);
};

}  // namespace platform
