#pragma once
// The memory this process holds, as the system counts it: resident size now and its high-water
// mark since start. Read from /proc/self/status, so only where the kernel offers it (Linux);
// elsewhere (the browser, other systems) there is no figure.

#include <optional>
#include <string_view>

namespace platform {

struct ProcessMemory {
  /// Resident set size now, in kB ("VmRSS").
  long long residentKb = 0;
  /// The largest resident set size since the process started, in kB ("VmHWM").
  long long peakResidentKb = 0;

  /// This process's figures; none when the system does not tell them.
  static std::optional<ProcessMemory> current();
  /// The figures of a /proc/PID/status text; none when either line is missing or malformed.
  static std::optional<ProcessMemory> parseStatus(std::string_view status);
};

}  // namespace platform
