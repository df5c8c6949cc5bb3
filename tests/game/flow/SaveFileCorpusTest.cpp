// The seed corpus of the save file fuzz target, replayed in the normal suite: every input must
// keep the properties the fuzzer checks (fuzz/SaveFileCheck.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/persistence/StringRecord.h"
#include "fuzz/SaveFileCheck.h"
#include "platform/log/Log.h"

namespace {

const std::filesystem::path kCorpus = PIPEROCKET_SOURCE_DIR "/fuzz/corpus/save";

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SaveFileCorpusTest, EveryInputKeepsTheProperties) {
  platform::LogCapture quiet;  // skipped members are logged as warnings
  int files = 0;
  int restored = 0;
  int refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    const std::string bytes = readAll(entry.path());
    for (const std::string& input : {bytes, Orvel::StringRecord::write(bytes)}) {
      const SaveFileCheck check = checkSaveFile(input);
      EXPECT_EQ(check.failure, "") << entry.path().filename();
      restored += check.restored ? 1 : 0;
      refused += check.readRecord ? 0 : 1;
    }
    ++files;
  }
  // The corpus reaches every stage: refused records, and player records restored and saved again.
  EXPECT_GE(files, 5);
  EXPECT_GT(restored, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
