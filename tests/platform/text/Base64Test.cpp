/*
 * Checks that bytes encode to padded Base64 and decode back unchanged, and that malformed text
 * yields no value.
 */
#include "platform/text/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Base64;

TEST(Base64Test, EncodesTheStandardVectorsAndDecodesThemBack) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\x10", 3), "AP8Q"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64::encode(bytes), text);
    EXPECT_EQ(Base64::decode(text), bytes) << text;
  }
}

TEST(Base64Test, RefusesTextThatIsNotPaddedBase64) {
  // `Zg==Zm8=` joins two valid groups: padding may stand only at the very end.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zg==Zm8=", "Z=g=", "Zm 9"}) {
    EXPECT_FALSE(Base64::decode(bad)) << bad;
  }
}

}  // namespace
