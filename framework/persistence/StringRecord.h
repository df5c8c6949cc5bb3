#pragma once
// The byte form of a save file: one string, the data object's JSON text, as the root object of a
// binary serialization stream in the published [MS-NRBF] format. All integers little-endian:
//
//   offset  size   field                                       value
//   0       1      record type: serialization header           0x00
//   1       4      RootId                                      1
//   5       4      HeaderId                                    -1
//   9       4      MajorVersion                                1
//   13      4      MinorVersion                                0
//   17      1      record type: BinaryObjectString             0x06
//   18      4      ObjectId                                    1
//   22      1-5    length N of the text in bytes, seven bits per byte, low bits first,
//                  the high bit set on every byte but the last
//   22+k    N      the text, UTF-8
//   22+k+N  1      record type: MessageEnd                     0x0B
//
// Save files of earlier releases are in this form, so it never changes.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/storage/Result.h"

namespace Orvel {

class StringRecord {
 public:
  /// The longest text a record holds: its length is a signed 32-bit number in the format.
  static constexpr std::size_t kMaximumTextBytes = 0x7FFFFFFF;

  /// The record holding `text`. A text longer than kMaximumTextBytes is a programming error and
  /// throws std::length_error.
  static std::string write(std::string_view text);

  /// The text of a record. Every byte is checked before it is used: the fixed fields, a length
  /// prefix of at most five bytes and at most kMaximumTextBytes, the text within the file and valid
  /// UTF-8, the closing record, and nothing after it. A failure says what is wrong and at which
  /// offset; nothing is ever read past the end of `bytes`.
  static platform::Result<std::string> read(std::string_view bytes);
};

}  // namespace Orvel
