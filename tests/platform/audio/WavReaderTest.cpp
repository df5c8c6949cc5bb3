/*
 * Feeds WAVE files held in memory to WavReader::read and checks either the decoded clip or the
 * text of the error it throws. WavBytes builds the files; broken ones come from odd builder
 * arguments or from changing bytes of a good file at fixed offsets. Those offsets rest on the
 * layout pcm16 writes: a 12-byte RIFF header, a 24-byte fmt chunk, then the data chunk at byte 36.
 * errorOf turns a read into a string, which lets the refusals be written as a table of files and
 * expected texts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/WavBytes.h"
#include "platform/audio/WavReader.h"

namespace platform {
namespace {

using audio_test::WavBytes;

// Passed along with the bytes as the source's name; the refusal test expects each message to start
// with it.
const std::string kFile = "assets/audio/test.wav";

/// The message of the error reading `bytes` throws, or "" when it reads.
std::string errorOf(const std::string& bytes) {
  // Only std::runtime_error is caught. Another exception type leaves this helper and fails the
  // calling test, so the tests also pin the type of the error.
  try {
    WavReader::read(bytes, kFile, "test");
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

// Takes ints so that values from 0x80 up can stand in braces without a narrowing error, and
// appends one at a time so that zero bytes are kept.
std::string bytesOf(std::initializer_list<int> values) {
  std::string out;
  for (int value : values) out += static_cast<char>(value);
  return out;
}

TEST(WavReaderTest, DecodesEverySupportedSampleFormat) {
  struct Case {
    const char* what;
    std::string file;
    int channels;
    std::vector<float> expected;
  };
  // The tag 0xFFFE moves the real format into the first two bytes of the sub-format. The extension
  // size of 22 counts what follows it: 2 for the valid bits, 4 for the mask and 16 for the
  // sub-format, which makes a 40-byte body.
  const std::string extensible16 = [] {
    std::string body = WavBytes::fmtBody(0xFFFE, 2, 8000, 16);
    WavBytes::putU16(body, 22);  // extension size
    WavBytes::putU16(body, 16);  // valid bits
    WavBytes::putU32(body, 3);   // channel mask: front left and right
    WavBytes::putU16(body, 1);   // sub-format: PCM, then the rest of its GUID
    body += bytesOf({0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    return WavBytes().chunk("fmt ", body).data(bytesOf({0x00, 0x40, 0x00, 0xC0})).bytes();
  }();
  // Integer samples are scaled by half their range: 16384 / 32768 is 0.5. 8-bit samples are
  // unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5. Three 0xFF bytes are -1 in 24 bits,
  // which checks the sign extension. Float samples pass unclamped, as 1.5 shows.
  const Case cases[] = {
      {"8-bit",
       WavBytes().fmt(1, 1, 8000, 8).data(bytesOf({0, 128, 192, 255})).bytes(),
       1,
       {-1.0f, 0.0f, 0.5f, 127.0f / 128.0f}},
      {"16-bit stereo",
       WavBytes::pcm16({-32768, 0, 16384, 32767}, 2, 8000),
       2,
       {-1.0f, 0.0f, 0.5f, 32767.0f / 32768.0f}},
      {"24-bit",
       WavBytes().fmt(1, 1, 8000, 24).data(bytesOf({0, 0, 0x80, 0, 0, 0x40, 0xFF, 0xFF, 0xFF})).bytes(),
       1,
       {-1.0f, 0.5f, -1.0f / 8388608.0f}},
      {"32-bit",
       WavBytes().fmt(1, 1, 8000, 32).data(bytesOf({0, 0, 0, 0x80, 0, 0, 0, 0xC0})).bytes(),
       1,
       {-1.0f, -0.5f}},
      {"32-bit float",
       WavBytes().fmt(3, 1, 8000, 32).data(WavBytes::floats({0.25f, -0.75f, 1.5f})).bytes(),
       1,
       {0.25f, -0.75f, 1.5f}},
      {"extensible", extensible16, 2, {0.5f, -0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<const AudioClip> clip = WavReader::read(c.file, kFile, "test");
    EXPECT_EQ(clip->name(), "test");
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), 8000);
    // Exact comparison works because the integer cases divide by powers of two, which a float
    // holds without rounding.
    EXPECT_EQ(clip->samples(), c.expected);
  }
}

TEST(WavReaderTest, SkipsOtherChunksAndTheirPadBytes) {
  // The size field of "odd" says 3 and leaves out the pad byte, so a walk that adds only the size
  // would start the next header one byte early. The empty chunk checks that a size of 0 still
  // moves past its header.
  const std::string file = WavBytes()
                               .chunk("LIST", "odd")  // three bytes and a pad byte
                               .fmt(1, 1, 22050, 16)
                               .chunk("cue ", "")
                               .data(bytesOf({0x00, 0x40}))
                               .chunk("junk", "trailing")
                               .bytes();
  std::shared_ptr<const AudioClip> clip = WavReader::read(file, kFile, "test");
  EXPECT_EQ(clip->samples(), std::vector<float>{0.5f});
  EXPECT_EQ(clip->sampleRate(), 22050);
}

TEST(WavReaderTest, RefusesMalformedFilesSayingWhatIsWrong) {
  // 52 bytes long: 12 of header, 24 of fmt chunk, 8 of data header and 8 of samples. The RIFF size
  // field holds 44, which leaves out the first 8 bytes.
  const std::string valid = WavBytes::pcm16({1, 2, 3, 4}, 2, 8000);
  std::string riffTooLong = valid;
  // Byte 4 is the low byte of the RIFF size: 44 becomes 46, so the header promises 54 bytes.
  riffTooLong[4] = static_cast<char>(riffTooLong[4] + 2);
  std::string dataTooLong = valid;
  dataTooLong[40] = static_cast<char>(dataTooLong[40] + 4);  // the data chunk's size
  const std::string pcm = bytesOf({1, 0, 2, 0});
  // The file proper ends at byte 48. Raising the RIFF size by 4 brings "abcd" inside the promised
  // length, so the walk meets it as half of an 8-byte chunk header.
  std::string headerCut = WavBytes().fmt(1, 1, 8000, 16).data(pcm).bytes() + "abcd";
  headerCut[4] = static_cast<char>(headerCut[4] + 4);

  struct Case {
    const char* what;
    std::string file;
    const char* message;
  };
  // A case should break one thing only, or an earlier check may answer first. That is why a block
  // align is given where channels * bits / 8 would not yield a usable one: 12 bits would round
  // down to 1, and no channels would give 0.
  const Case cases[] = {
      {"empty", "", "0 bytes are too few for a RIFF WAVE header"},
      {"not RIFF", "OggS" + valid.substr(4), "not a WAVE file (no RIFF header)"},
      {"big-endian", "RIFX" + valid.substr(4), "big-endian (RIFX) files are not supported"},
      {"not WAVE", valid.substr(0, 8) + "AVI " + valid.substr(12), "a RIFF file of type 'AVI ', not WAVE"},
      {"truncated", valid.substr(0, valid.size() - 2), "truncated: the RIFF header promises 52 bytes, the file has 50"},
      {"RIFF size too long", riffTooLong, "truncated: the RIFF header promises 54 bytes"},
      {"chunk past the end", dataTooLong, "the 'data' chunk at byte 36 runs past the end (12 bytes, 8 left)"},
      {"cut chunk header", headerCut, "truncated chunk header at byte 48"},
      {"data before fmt", WavBytes().data(pcm).bytes(), "the data chunk comes before the fmt chunk"},
      {"no data", WavBytes().fmt(1, 1, 8000, 16).bytes(), "no data chunk"},
      {"no chunks", WavBytes().bytes(), "no fmt chunk"},
      {"two fmt", WavBytes().fmt(1, 1, 8000, 16).fmt(1, 1, 8000, 16).data(pcm).bytes(), "two fmt chunks"},
      {"two data", WavBytes().fmt(1, 1, 8000, 16).data(pcm).data(pcm).bytes(), "two data chunks"},
      {"short fmt", WavBytes().chunk("fmt ", std::string(14, '\0')).data(pcm).bytes(),
       "the fmt chunk has 14 bytes, at least 16 are needed"},
      {"ADPCM", WavBytes().fmt(2, 1, 8000, 4, 1).data(pcm).bytes(), "format 2 with 4 bits per sample is not supported"},
      {"12-bit", WavBytes().fmt(1, 1, 8000, 12, 2).data(pcm).bytes(), "format 1 with 12 bits per sample"},
      {"64-bit float", WavBytes().fmt(3, 1, 8000, 64).data(std::string(8, '\0')).bytes(),
       "format 3 with 64 bits per sample"},
      {"short extensible", WavBytes().fmt(0xFFFE, 1, 8000, 16).data(pcm).bytes(),
       "the extensible fmt chunk is too short"},
      {"three channels", WavBytes().fmt(1, 3, 8000, 16).data(std::string(6, '\0')).bytes(),
       "3 channels; clips are mono or stereo"},
      {"no channels", WavBytes().fmt(1, 0, 8000, 16, 2).data(pcm).bytes(), "0 channels"},
      {"zero rate", WavBytes().fmt(1, 1, 0, 16).data(pcm).bytes(), "the sample rate 0 is outside 1 to 384000"},
      {"huge rate", WavBytes().fmt(1, 1, 0xFFFFFFFF, 16).data(pcm).bytes(), "the sample rate 2147483647 is outside"},
      {"block align", WavBytes().fmt(1, 2, 8000, 16, 2).data(pcm).bytes(),
       "a block align of 2 does not fit 2 channels of 16 bits"},
      {"partial frame", WavBytes().fmt(1, 2, 8000, 16).data(bytesOf({1, 0, 2, 0, 3, 0})).bytes(),
       "the data chunk holds 6 bytes, not a whole number of 4-byte frames"},
      {"empty data", WavBytes().fmt(1, 1, 8000, 16).data("").bytes(), "the data chunk holds no audio frames"},
      {"NaN sample",
       WavBytes().fmt(3, 1, 8000, 32).data(WavBytes::floats({0.5f, std::numeric_limits<float>::quiet_NaN()})).bytes(),
       "sample 1 is not a finite number"},
      {"odd chunk id", WavBytes().fmt(1, 1, 8000, 16).chunk(bytesOf({'d', 'a', 0x01, 'a'}), "x").bytes(),
       "no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = errorOf(c.file);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also fails when the file reads without error, since the message is then empty.
    EXPECT_EQ(message.rfind(kFile + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST(WavReaderTest, EveryCutOfAValidFileIsAnErrorNotACrash) {
  // A float file with an extra chunk, so cuts land in every kind of field.
  const std::string valid =
      WavBytes().chunk("LIST", "info").fmt(3, 2, 8000, 32).data(WavBytes::floats({0.1f, 0.2f, 0.3f, 0.4f})).bytes();
  // The whole file must read first; otherwise the errors below could come from something other
  // than the cut.
  ASSERT_EQ(errorOf(valid), "");
  for (std::size_t length = 0; length < valid.size(); ++length) {
    std::string cut = valid.substr(0, length);
    EXPECT_NE(errorOf(cut), "") << "cut at " << length;
    // The same cut with a RIFF size that agrees, so the chunk walk itself meets the cut.
    if (length < 8) continue;
    // Cuts under 8 bytes have no complete size field to patch, and length - 8 would wrap around.
    // With the size corrected, a cut between chunks, such as at byte 24 after LIST, must still
    // fail because a needed chunk is absent.
    std::string header;
    WavBytes::putU32(header, static_cast<std::uint32_t>(length - 8));
    cut.replace(4, 4, header);
    EXPECT_NE(errorOf(cut), "") << "cut at " << length << " with a matching RIFF size";
  }
}

TEST(WavReaderTest, UnprintableChunkIdsAreShownAsHex) {
  const std::string valid = WavBytes::pcm16({1, 2}, 1, 8000);
  // Bytes 8 to 11 hold the file type. The zero byte must show up in the message as the four
  // characters \x00, not end the text early.
  const std::string file = valid.substr(0, 8) + bytesOf({'W', 'A', 0x00, 'E'}) + valid.substr(12);
  EXPECT_NE(errorOf(file).find("a RIFF file of type 'WA\\x00E', not WAVE"), std::string::npos) << errorOf(file);
}

}  // namespace
}  // namespace platform
