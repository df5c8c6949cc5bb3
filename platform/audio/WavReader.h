#pragma once
// Decodes RIFF WAVE files into clips: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, mono
// or stereo (WAVE_FORMAT_EXTENSIBLE headers of those too). The parser is strict and checks every
// length against the bytes it was given, so a truncated or malformed file is an error naming the
// file, never a read past the buffer.

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

class WavReader {
 public:
  /// The clip the file `bytes` holds, called `clipName`. Throws std::runtime_error whose message starts
  /// with "<fileName>: " and says what is wrong.
  static std::shared_ptr<const AudioClip> read(std::string_view bytes, const std::string& fileName,
                                               std::string clipName);
};

}  // namespace platform
