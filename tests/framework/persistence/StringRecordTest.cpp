/*
 * Pins the exact bytes of a string record and checks that the reader refuses records that depart
 * from them. A record is a fixed 22-byte head, a length prefix, the text and one closing byte. The
 * writing tests build the expected bytes by hand and mostly read the record back as well. The
 * refusal cases damage a head or a whole record in one place and look for a fragment of the error
 * message, often with the byte offset where reading stopped.
 */
#include "framework/persistence/StringRecord.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Orvel::StringRecord;

// Appending one char at a time keeps zero bytes, where a string made from a C literal would end at
// the first one. Values from 0x80 up are cast here once, so callers can write plain hex.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int value : values) out += static_cast<char>(value);
  return out;
}

// Everything before the length prefix: the serialization header and the string record's start.
const std::string kHead = bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});

TEST(StringRecordTest, WritesTheHeaderTheLengthTheTextAndTheEnd) {
  const std::string text = R"({"level":1})";
  // The 11 before the text is its length in bytes; the 0x0B after it is the closing byte, which
  // merely has the same value here.
  EXPECT_EQ(StringRecord::write(text), kHead + bytes({11}) + text + bytes({0x0B}));
}

struct PrefixCase {
  std::size_t length;
  std::string prefix;
};

// Readable case names in test listings instead of the bytes of the value.
void PrintTo(const PrefixCase& c, std::ostream* out) { *out << c.length << " bytes"; }

class StringRecordPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(StringRecordPrefixTest, LengthIsSevenBitsPerByteLowFirst) {
  const PrefixCase& c = GetParam();
  const std::string text(c.length, 'a');
  const std::string record = StringRecord::write(text);
  // The final 1 is the closing byte. The size is a fatal check, so the slices below are known to
  // lie inside the record.
  ASSERT_EQ(record.size(), kHead.size() + c.prefix.size() + c.length + 1);
  EXPECT_EQ(record.substr(0, kHead.size()), kHead);
  EXPECT_EQ(record.substr(kHead.size(), c.prefix.size()), c.prefix);
  EXPECT_EQ(record.back(), '\x0B');
  const platform::Result<std::string> read = StringRecord::read(record);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(*read, text);
}

// The lengths sit on both sides of each change in prefix size: 127 and 128, 16383 and 16384. For
// 300, which is 2 * 128 + 44, the low group 44 comes first with its high bit set to say that more
// follows (0xAC), then 2.
INSTANTIATE_TEST_SUITE_P(Lengths, StringRecordPrefixTest,
                         ::testing::Values(PrefixCase{0, bytes({0x00})}, PrefixCase{1, bytes({0x01})},
                                           PrefixCase{127, bytes({0x7F})}, PrefixCase{128, bytes({0x80, 0x01})},
                                           PrefixCase{300, bytes({0xAC, 0x02})},
                                           PrefixCase{16383, bytes({0xFF, 0x7F})},
                                           PrefixCase{16384, bytes({0x80, 0x80, 0x01})},
                                           PrefixCase{100000, bytes({0xA0, 0x8D, 0x06})}));

TEST(StringRecordTest, LengthCountsBytesOfNonAsciiText) {
  const std::string text = "{\"name\":\"Fus\xC3\xA9" "e \xF0\x9F\x9A\x80 \xE2\x82\xAC\"}";  // é, a rocket, €
  const std::string record = StringRecord::write(text);
  // Only one prefix byte is compared, which is enough because 26 is below 128. The text has 20
  // characters but 26 bytes, so a count of characters would fail here.
  EXPECT_EQ(static_cast<unsigned char>(record[kHead.size()]), text.size());
  EXPECT_EQ(text.size(), 26u);
  EXPECT_EQ(StringRecord::read(record).valueOr(""), text);
}

TEST(StringRecordTest, ReadsALengthWrittenWithMoreBytesThanNeeded) {
  // Writers may pad the length with empty seven-bit groups; five bytes is the most there can be.
  const std::string record = kHead + bytes({0x82, 0x80, 0x80, 0x80, 0x00}) + "{}" + bytes({0x0B});
  // 0x82 carries the value 2, the padding groups add zero, and the fifth byte ends the prefix with
  // its high bit clear. The fallback "failed" makes a refusal visible in the comparison.
  EXPECT_EQ(StringRecord::read(record).valueOr("failed"), "{}");
}

// `message` is a fragment that must occur in the error, not the whole text.
struct BadRecord {
  const char* what;
  std::string bytes;
  const char* message;
};

void PrintTo(const BadRecord& c, std::ostream* out) { *out << c.what; }

class StringRecordRefusesTest : public ::testing::TestWithParam<BadRecord> {};

TEST_P(StringRecordRefusesTest, SaysWhatIsWrong) {
  const BadRecord& c = GetParam();
  const platform::Result<std::string> read = StringRecord::read(c.bytes);
  ASSERT_FALSE(read.ok()) << c.what;
  EXPECT_NE(read.error().find(c.message), std::string::npos) << c.what << ": " << read.error();
}

// Takes the record by value, so the shared valid record stays intact between cases. `at` must lie
// within the record, as the index is not checked.
std::string withByte(std::string record, std::size_t at, int value) {
  record[at] = static_cast<char>(value);
  return record;
}

// 26 bytes: the head, one length byte, two of text and the closing byte.
const std::string kValid = StringRecord::write("{}");

// Offsets count from the start of the record: the length begins at byte 22 and, with a one-byte
// prefix, the text at 23. So a bad byte after the six characters `{"a":"` is reported at 29, and a
// cut sequence after "ab" at 25, where it starts. Numbers are stored low byte first: clearing byte
// 5 turns FF FF FF FF into 00 FF FF FF, which is -256. The UTF-8 cases rely on `write()` passing
// malformed text through, so that the reader is what refuses it.
INSTANTIATE_TEST_SUITE_P(
    Records, StringRecordRefusesTest,
    ::testing::Values(
        BadRecord{"empty", "", "the file is empty"},
        BadRecord{"a text file", "{\"level\":1}", "record type of the serialization header is 0x7B, not 0x00"},
        BadRecord{"cut in the header", kHead.substr(0, 7), "ends within the HeaderId (at byte 5)"},
        BadRecord{"other root id", withByte(kValid, 1, 2), "RootId is 2, not 1"},
        BadRecord{"other header id", withByte(kValid, 5, 0), "HeaderId is -256, not -1"},
        BadRecord{"other major version", withByte(kValid, 9, 2), "MajorVersion is 2, not 1"},
        BadRecord{"other minor version", withByte(kValid, 13, 1), "MinorVersion is 1, not 0"},
        BadRecord{"not a string record", withByte(kValid, 17, 0x05), "record type of the string is 0x05, not 0x06"},
        BadRecord{"other object id", withByte(kValid, 18, 3), "ObjectId of the string is 3, not 1"},
        BadRecord{"no length", kHead, "ends within the length of the text (at byte 22)"},
        BadRecord{"length cut short", kHead + bytes({0x80}), "ends within the length of the text (at byte 23)"},
        BadRecord{"length over five bytes", kHead + bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
                  "runs over five bytes (at byte 27)"},
        BadRecord{"length beyond 32 bits", kHead + bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
                  "beyond the largest a record holds"},
        BadRecord{"length past the end", kHead + bytes({0x10}) + "{}" + bytes({0x0B}),
                  "text of 16 bytes runs past the end of the file, which has 3 left"},
        BadRecord{"lone continuation byte", StringRecord::write("{\"a\":\"\x80\"}"), "not valid UTF-8 (at byte 29)"},
        BadRecord{"overlong slash", StringRecord::write("\xC0\xAF"), "not valid UTF-8 (at byte 23)"},
        BadRecord{"overlong three bytes", StringRecord::write("\xE0\x80\xAF"), "not valid UTF-8"},
        BadRecord{"surrogate", StringRecord::write("\xED\xA0\x80"), "not valid UTF-8"},
        BadRecord{"above U+10FFFF", StringRecord::write("\xF4\x90\x80\x80"), "not valid UTF-8"},
        BadRecord{"cut sequence", StringRecord::write("ab\xE2\x82"), "not valid UTF-8 (at byte 25)"},
        BadRecord{"no closing record", kValid.substr(0, kValid.size() - 1), "ends before the closing record"},
        BadRecord{"other closing record", withByte(kValid, kValid.size() - 1, 0x0C),
                  "closing record (MessageEnd) is 0x0C, not 0x0B"},
        BadRecord{"bytes after the end", kValid + "xy", "2 bytes follow the closing record"}));

TEST(StringRecordTest, EveryCutOfARecordIsRefused) {
  // Each prefix of a whole record must fail without reading past its end (the sanitizer build
  // would stop on any stray read).
  const std::string record = StringRecord::write(std::string(200, 'x') + "\xC3\xA9");
  // The text is 202 bytes long, so its prefix takes two bytes and one cut falls between them;
  // another splits the two-byte character at the end. The loop stops one short of the full size,
  // as the whole record is valid.
  for (std::size_t size = 0; size < record.size(); ++size) {
    const std::string cut = record.substr(0, size);
    EXPECT_FALSE(StringRecord::read(cut).ok()) << "a record cut to " << size << " bytes";
  }
}

}  // namespace
