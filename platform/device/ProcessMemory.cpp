/*
 * Takes the two memory figures out of the text of /proc/self/status. The whole file is read into
 * one string, and that text is scanned once for each name. A result is made only when both scans
 * succeed, so a caller gets no half-filled pair.
 */
#include "platform/device/ProcessMemory.h"

#include <fstream>
#include <iterator>
#include <string>

namespace platform {

namespace {
/// The number of a line "Name:   1234 kB"; none when the line is absent or not in kB.
std::optional<long long> kilobytes(std::string_view status, std::string_view name) {
  std::size_t at = 0;
  while (at < status.size()) {
    std::size_t end = status.find('\n', at);
    if (end == std::string_view::npos) end = status.size();
    const std::string_view line = status.substr(at, end - at);
    at = end + 1;
    // The colon must follow the name directly, so a longer name with the same beginning is passed
    // over. The size test keeps that index in range.
    if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
    std::size_t i = name.size() + 1;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t digits = i;
    long long value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
      // Eighteen digits fit in a long long; a nineteenth gives up before the multiplication could
      // overflow.
      if (i - digits >= 18) return std::nullopt;  // beyond any memory, and beyond long long
      value = value * 10 + (line[i] - '0');
    }
    if (i == digits || line.substr(i) != " kB") return std::nullopt;
    return value;
  }
  return std::nullopt;
}
}  // namespace

std::optional<ProcessMemory> ProcessMemory::parseStatus(std::string_view status) {
  const std::optional<long long> resident = kilobytes(status, "VmRSS");
  const std::optional<long long> peak = kilobytes(status, "VmHWM");
  if (!resident || !peak) return std::nullopt;
  return ProcessMemory{*resident, *peak};
}

std::optional<ProcessMemory> ProcessMemory::current() {
  std::ifstream file("/proc/self/status");
  if (!file) return std::nullopt;
  const std::string status((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return parseStatus(status);
}

}  // namespace platform
