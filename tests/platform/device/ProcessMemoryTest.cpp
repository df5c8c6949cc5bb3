/*
 * Checks how resident memory and its peak are obtained, first from canned status texts and then,
 * on Linux, from the running process. Parsing gives both figures or nothing, and the live test
 * allocates a large block to see the figures move.
 */
#include "platform/device/ProcessMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace {

using platform::ProcessMemory;

TEST(ProcessMemoryTest, ReadsTheResidentSizeAndItsPeakFromAStatusText) {
  // Each row sets both numbers or neither, since one bad line spoils the whole result. The
  // 19-digit number would fit a 64-bit integer and is still refused, so the limit on length is
  // tighter than the type's range.
  const struct {
    const char* name;
    const char* status;
    std::optional<long long> resident;
    std::optional<long long> peak;
  } cases[] = {
      {"as Linux writes it", "Name:\tpiperocket\nVmPeak:\t  900000 kB\nVmHWM:\t   25224 kB\nVmRSS:\t   25100 kB\nThreads:\t1\n",
       25100, 25224},
      {"last line without a newline", "VmHWM: 7 kB\nVmRSS: 6 kB", 6, 7},
      {"no peak", "VmRSS:\t 25100 kB\n", std::nullopt, std::nullopt},
      {"no resident size", "VmHWM:\t 25224 kB\n", std::nullopt, std::nullopt},
      {"a longer name is another line", "VmRSSx: 1 kB\nVmHWM: 2 kB\n", std::nullopt, std::nullopt},
      {"no number", "VmHWM:\t kB\nVmRSS:\t 3 kB\n", std::nullopt, std::nullopt},
      {"another unit", "VmHWM:\t 2 MB\nVmRSS:\t 3 kB\n", std::nullopt, std::nullopt},
      {"a number too long", "VmHWM: 1234567890123456789 kB\nVmRSS: 3 kB\n", std::nullopt, std::nullopt},
      {"empty", "", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ProcessMemory> memory = ProcessMemory::parseStatus(c.status);
    // Stops the test on a mismatch; otherwise the lines below could dereference an empty optional.
    ASSERT_EQ(memory.has_value(), c.resident.has_value());
    if (!memory) continue;
    EXPECT_EQ(memory->residentKb, *c.resident);
    EXPECT_EQ(memory->peakResidentKb, *c.peak);
  }
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
TEST(ProcessMemoryTest, ThePeakOfThisProcessRisesWithMemoryItTouchesAndStaysAfterItIsFreed) {
  const std::optional<ProcessMemory> before = ProcessMemory::current();
  ASSERT_TRUE(before);
  EXPECT_GT(before->residentKb, 0);
  EXPECT_GE(before->peakResidentKb, before->residentKb);

  // 64 MiB is 65536 kB. The checks ask for nine tenths of that, 58982 kB, because other memory of
  // the process may shrink meanwhile.
  constexpr std::size_t kBytes = 64u << 20;
  {
    std::vector<char> block(kBytes, 1);  // every page written, so resident
    const std::optional<ProcessMemory> holding = ProcessMemory::current();
    ASSERT_TRUE(holding);
    EXPECT_GE(holding->residentKb, before->residentKb + static_cast<long long>(kBytes / 1024) * 9 / 10);
  }
  const std::optional<ProcessMemory> after = ProcessMemory::current();
  ASSERT_TRUE(after);
  // Compared with the earlier resident size, not the earlier peak: if the peak was already high,
  // the block might fit beneath it.
  EXPECT_GE(after->peakResidentKb, before->residentKb + static_cast<long long>(kBytes / 1024) * 9 / 10);
}
#endif

}  // namespace
