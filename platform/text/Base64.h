#pragma once
// Base64 (RFC 4648, with padding) for bytes that travel inside a text file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Base64 {
 public:
  static std::string encode(std::string_view bytes);
  /// None for text that is not padded base64 of the standard alphabet.
  static std::optional<std::string> decode(std::string_view text);
};

}  // namespace platform
