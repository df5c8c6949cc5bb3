/*
 * Runs HmacSha256 over published key and message pairs and compares the result, turned to hex by
 * Sha256, with the known codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/HmacSha256.h"

namespace platform {
namespace {

struct MacCase {
  const char* name;
  // A std::string carries its own length, so keys and messages may hold arbitrary bytes.
  std::string key;
  std::string message;
  const char* mac;
};

// RFC 4231 test cases 1, 2, 3 and 6.
TEST(HmacSha256Test, MacsMatchPublishedVectors) {
  // The key lengths are 20, 4, 20 and 131 bytes. SHA-256 works on 64-byte blocks, so only the last
  // key takes the path that hashes it first.
  const MacCase cases[] = {
      {"case 1", std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"case 2, a key shorter than the hash", "Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {"case 3, binary key and message", std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {"case 6, a key longer than a block is hashed first", std::string(131, '\xaa'),
       "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const MacCase& test : cases) {
    EXPECT_EQ(Sha256::toHex(HmacSha256::compute(test.key, test.message)), test.mac) << test.name;
  }
}

}  // namespace
}  // namespace platform
