#include "platform/device/DeviceInfoReader.h"

#include <fmt/format.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/device/HmacSha256.h"
#include "platform/device/Sha256.h"

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kKernelAnswersAreReal = false;  // its uname and sysconf describe no real machine
#else
constexpr bool kKernelAnswersAreReal = true;
#endif

constexpr std::size_t kId128Digits = 32;

// Interface name prefixes of mobile data links (Qualcomm, MediaTek and generic modem drivers).
constexpr std::array<std::string_view, 6> kCarrierInterfacePrefixes = {"rmnet", "ccmni", "wwan",
                                                                       "wwp",   "pdp",   "ppp"};

std::string_view trim(std::string_view text) {
  // The device tree ends its strings with a NUL.
  constexpr std::string_view kBlank(" \t\r\n\v\f\0", 7);
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

/// "key : value" lines (cpuinfo) or "Key: value" lines (meminfo), keys and values trimmed.
std::vector<std::pair<std::string, std::string>> keyValueLines(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      lines.emplace_back(std::string(trim(line.substr(0, colon))),
                         std::string(trim(line.substr(colon + 1))));
    }
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

std::string firstValue(const std::vector<std::pair<std::string, std::string>>& lines,
                       std::string_view key) {
  for (const auto& [lineKey, value] : lines) {
    if (lineKey == key && !value.empty()) return value;
  }
  return {};
}

/// The leading decimal number of `text`, rounded; nullopt when there is none or it is not above 0.
std::optional<long long> positiveNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin || !(value > 0.0) || !std::isfinite(value)) return std::nullopt;
  return std::llround(value);
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The 16 bytes of a 128-bit id written as 32 hexadecimal digits.
std::optional<std::string> id128Bytes(std::string_view hex) {
  if (hex.size() != kId128Digits) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexDigitValue(hex[i]);
    const int low = hexDigitValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

int clampToInt(long long value) {
  constexpr long long kMax = 0x7fffffff;
  return static_cast<int>(value > kMax ? kMax : value);
}

}  // namespace

DeviceInfoReader::DeviceInfoReader(std::string root, std::string_view applicationKey)
    : root_(std::move(root)), applicationKey_(applicationKey) {
  // The key itself stays out of the message: it is part of how identifiers are made.
  if (!id128Bytes(applicationKey)) {
    throw std::invalid_argument(fmt::format(
        "DeviceInfoReader: the application key must be a 128-bit id written as 32 hexadecimal "
        "digits, got {} characters that are not",
        applicationKey.size()));
  }
}

DeviceInfo DeviceInfoReader::read() const {
  DeviceInfo info;
  info.model = readModel();
  info.name = readName();
  info.uniqueIdentifier = readUniqueIdentifier();
  readProcessor(info);
  info.systemMemorySizeMegabytes = readSystemMemoryMegabytes();
  info.reachability = readReachability();
  return info;
}

std::optional<std::string> DeviceInfoReader::deriveIdentifier(std::string_view machineId,
                                                              std::string_view applicationKey) {
  const std::optional<std::string> machine = id128Bytes(machineId);
  const std::optional<std::string> application = id128Bytes(applicationKey);
  if (!machine || !application) return std::nullopt;
  if (machine->find_first_not_of('\0') == std::string::npos) return std::nullopt;

  Sha256::Digest mac = HmacSha256::compute(*machine, *application);
  // Marked as a version 4, variant 1 UUID, as the scheme does.
  mac[6] = static_cast<std::uint8_t>((mac[6] & 0x0f) | 0x40);
  mac[8] = static_cast<std::uint8_t>((mac[8] & 0x3f) | 0x80);
  return Sha256::toHex(mac.data(), kId128Digits / 2);
}

// ---- Files -------------------------------------------------------------------------------------

std::string DeviceInfoReader::pathOf(std::string_view path) const {
  std::string full = root_;
  if (full.empty() || full.back() != '/') full += '/';
  full += path;
  return full;
}

std::optional<std::string> DeviceInfoReader::readFile(std::string_view path) const {
  // Read to the end rather than by size: files under /proc and /sys report a size of 0.
  std::ifstream file(pathOf(path), std::ios::binary);
  if (!file) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return text;
}

bool DeviceInfoReader::readsLiveSystem() const { return kKernelAnswersAreReal && root_ == "/"; }

// ---- Fields ------------------------------------------------------------------------------------

std::string DeviceInfoReader::readModel() const {
  // PCs name their model in the firmware's DMI table, boards and phones in the device tree.
  for (const char* path : {"sys/devices/virtual/dmi/id/product_name", "proc/device-tree/model",
                           "sys/firmware/devicetree/base/model"}) {
    if (const std::optional<std::string> text = readFile(path)) {
      const std::string_view model = trim(*text);
      if (!model.empty()) return std::string(model);
    }
  }
  return DeviceInfo::kUnknown;
}

std::string DeviceInfoReader::readName() const {
  if (readsLiveSystem()) {
    utsname system{};
    if (uname(&system) == 0 && system.nodename[0] != '\0') return system.nodename;
  }
  for (const char* path : {"proc/sys/kernel/hostname", "etc/hostname"}) {
    if (const std::optional<std::string> text = readFile(path)) {
      const std::string_view name = trim(*text);
      if (!name.empty()) return std::string(name);
    }
  }
  return DeviceInfo::kUnknown;
}

std::string DeviceInfoReader::readUniqueIdentifier() const {
  // The D-Bus copy is where systems without systemd keep it.
  for (const char* path : {"etc/machine-id", "var/lib/dbus/machine-id"}) {
    if (const std::optional<std::string> text = readFile(path)) {
      if (std::optional<std::string> identifier = deriveIdentifier(trim(*text), applicationKey_)) {
        return *identifier;
      }
    }
  }
  return DeviceInfo::kUnknownIdentifier;
}

void DeviceInfoReader::readProcessor(DeviceInfo& info) const {
  const std::optional<std::string> text = readFile("proc/cpuinfo");
  const auto lines = keyValueLines(text.value_or(std::string()));

  // One "processor" line per logical processor; older ARM kernels also have a "Processor" line
  // that names the core, hence the exact, case-sensitive key.
  int count = 0;
  for (const auto& line : lines) count += line.first == "processor" ? 1 : 0;
  if (count == 0 && readsLiveSystem())
    count = clampToInt(std::max(0L, sysconf(_SC_NPROCESSORS_ONLN)));
  info.processorCount = count;

  // x86 and 32-bit ARM say "model name"; ARM boards name the SoC as "Hardware"; old ARM kernels
  // say "Processor"; 64-bit ARM often says none of these.
  std::string type;
  for (const char* key : {"model name", "Hardware", "Processor", "cpu model"}) {
    type = firstValue(lines, key);
    if (!type.empty()) break;
  }
  if (type.empty() && readsLiveSystem()) {
    utsname system{};
    if (uname(&system) == 0) type = system.machine;
  }
  info.processorType = type.empty() ? DeviceInfo::kUnknown : type;

  // The fastest core's rated maximum (cores differ on big.LITTLE phones), in kHz; else the
  // current clock x86 reports in cpuinfo.
  long long maximumKilohertz = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(pathOf("sys/devices/system/cpu"), error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() < 4 || name.compare(0, 3, "cpu") != 0 ||
        name.find_first_not_of("0123456789", 3) != std::string::npos) {
      continue;
    }
    const auto rated = readFile("sys/devices/system/cpu/" + name + "/cpufreq/cpuinfo_max_freq");
    if (const auto kilohertz = rated ? positiveNumber(*rated) : std::nullopt) {
      maximumKilohertz = std::max(maximumKilohertz, *kilohertz);
    }
  }
  if (maximumKilohertz > 0) {
    info.processorFrequencyMegahertz = clampToInt((maximumKilohertz + 500) / 1000);
  } else if (const auto megahertz = positiveNumber(firstValue(lines, "cpu MHz"))) {
    info.processorFrequencyMegahertz = clampToInt(*megahertz);
  }
}

int DeviceInfoReader::readSystemMemoryMegabytes() const {
  if (const std::optional<std::string> text = readFile("proc/meminfo")) {
    if (const auto kilobytes = positiveNumber(firstValue(keyValueLines(*text), "MemTotal"))) {
      return clampToInt(*kilobytes / 1024);
    }
  }
  if (readsLiveSystem()) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) {
      return clampToInt(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
  }
  return 0;
}

NetworkReachability DeviceInfoReader::readReachability() const {
  // A link counts when it is up; drivers that cannot tell say "unknown", and then its carrier
  // decides. Local networks win over mobile data, as the system itself routes.
  bool carrier = false;
  bool localArea = false;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(pathOf("sys/class/net"), error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name == "lo") continue;
    const std::string state =
        std::string(trim(readFile("sys/class/net/" + name + "/operstate").value_or("")));
    const bool up =
        state == "up" || (state == "unknown" &&
                          trim(readFile("sys/class/net/" + name + "/carrier").value_or("")) == "1");
    if (!up) continue;
    bool isCarrier = false;
    for (std::string_view prefix : kCarrierInterfacePrefixes) {
      isCarrier = isCarrier || name.compare(0, prefix.size(), prefix) == 0;
    }
    (isCarrier ? carrier : localArea) = true;
  }
  if (localArea) return NetworkReachability::ViaLocalArea;
  if (carrier) return NetworkReachability::ViaCarrier;
  return NetworkReachability::NotReachable;
}

}  // namespace platform
