/*
 * Checks how device facts are gathered from the text files of a Linux system, by pointing the
 * reader at a small fake tree in place of the real root. A test writes only the files it needs,
 * reads once or more, and compares the result, so absent files exercise the fallbacks. The
 * processor and network tests run tables of cases, each with a tree of its own. Identifier tests
 * compare against constants worked out separately, and a last test reads the running system, where
 * only general properties can be asserted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeFileTree.h"
#include "platform/device/DeviceInfoReader.h"

namespace platform {
namespace {

constexpr const char* kApplicationKey = "a0bb91ed5165e68e4f92f100fc96c3d3";
// A second valid key, to show that the identifier depends on the application as well as on the
// machine.
constexpr const char* kOtherApplicationKey = "4c3cf610d31f4697aa45e6c626efc0ab";
constexpr const char* kMachineId = "4f1c2a9be0d34c7a8b6e5d4c3b2a1908";
// HMAC-SHA256(key = machine id bytes, message = application key bytes), first 16 bytes, version
// and variant bits set; computed with an independent implementation.
constexpr const char* kIdentifier = "b4d3e60a08494604824d55c71054ba07";
constexpr const char* kIdentifierUnderOtherKey = "b3f2016fd2bd44a1b18d80fe53794f81";

// The two processors report different clocks, 1799.502 and 3400.000, so the expected result
// reveals which of them was used.
constexpr const char* kX86CpuInfo =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "cpu family\t: 6\n"
    "model\t\t: 142\n"
    "model name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n"
    "cpu MHz\t\t: 1799.502\n"
    "flags\t\t: fpu vme de pse tsc\n"
    "\n"
    "processor\t: 1\n"
    "vendor_id\t: GenuineIntel\n"
    "model\t\t: 142\n"
    "model name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n"
    "cpu MHz\t\t: 3400.000\n"
    "\n";

// Processors 2 and 3 have nothing but their number, so the count must come from the processor
// lines alone. There is no model name line, which leaves Hardware as the source of the type.
constexpr const char* kArm64BoardCpuInfo =
    "processor\t: 0\n"
    "BogoMIPS\t: 108.00\n"
    "Features\t: fp asimd evtstrm crc32 cpuid\n"
    "CPU implementer\t: 0x41\n"
    "CPU part\t: 0xd08\n"
    "\n"
    "processor\t: 1\n"
    "BogoMIPS\t: 108.00\n"
    "\n"
    "processor\t: 2\n"
    "\n"
    "processor\t: 3\n"
    "\n"
    "Hardware\t: BCM2835\n"
    "Revision\t: c03111\n"
    "Model\t\t: Raspberry Pi 4 Model B Rev 1.1\n";

// Old 32-bit kernels name the core in a capitalised "Processor" line that is not a processor.
constexpr const char* kArm32PhoneCpuInfo =
    "Processor\t: ARMv7 Processor rev 0 (v7l)\n"
    "processor\t: 0\n"
    "BogoMIPS\t: 38.40\n"
    "\n"
    "processor\t: 1\n"
    "BogoMIPS\t: 38.40\n"
    "\n"
    "Features\t: swp half thumb fastmult vfp edsp neon\n"
    "Hardware\t: Qualcomm MSM 8974 (Flattened Device Tree)\n";

// Neither a model name nor a Hardware line is present, so the type has to fall back to Unknown
// while the eight processors are still counted.
constexpr const char* kArm64PhoneCpuInfo =
    "processor\t: 0\nBogoMIPS\t: 38.40\n\n"
    "processor\t: 1\n\nprocessor\t: 2\n\nprocessor\t: 3\n\n"
    "processor\t: 4\n\nprocessor\t: 5\n\nprocessor\t: 6\n\nprocessor\t: 7\n";

constexpr const char* kMemInfo =
    "MemTotal:        8049116 kB\n"
    "MemFree:         1033548 kB\n"
    "MemAvailable:    5093308 kB\n"
    "SwapTotal:       2097148 kB\n";

class DeviceInfoReaderTest : public testing::Test {
 protected:
  // Builds a new reader on every call, so files written since the last read are seen, and a test
  // can read the same tree under another key.
  DeviceInfo read(const char* applicationKey = kApplicationKey) const {
    return DeviceInfoReader(tree.root(), applicationKey).read();
  }

  // The test framework makes a new fixture object for each test, so each starts with its own tree
  // object.
  device_test::FakeFileTree tree;
};

// ---- Processor ---------------------------------------------------------------------------------

struct ProcessorCase {
  const char* name;
  const char* cpuInfo;
  /// cpu folder -> rated maximum in kHz
  std::map<std::string, std::string> maximumKilohertz;
  // Expected number of processors, as listed in cpuinfo.
  int count;
  const char* type;
  // Expected clock in whole MHz; 0 when there is neither a rated maximum nor a cpu MHz line.
  int megahertz;
};

TEST_F(DeviceInfoReaderTest, ProcessorComesFromCpuInfoAndRatedFrequencies) {
  // The highest rated maximum wins: 2419200 kHz beats 1804800 kHz and gives 2419. Without rated
  // values the first cpu MHz line is rounded, so 1799.502 gives 1800.
  const ProcessorCase cases[] = {
      {"x86: model name, first cpu MHz rounded",
       kX86CpuInfo,
       {},
       2,
       "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz",
       1800},
      {"x86: a rated maximum beats the current clock",
       kX86CpuInfo,
       {{"cpu0", "3400000\n"}, {"cpu1", "3400000\n"}},
       2,
       "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz",
       3400},
      {"64-bit ARM board: Hardware names the chip",
       kArm64BoardCpuInfo,
       {{"cpu0", "1500000\n"}, {"cpu1", "1500000\n"}, {"cpu2", "1500000\n"}, {"cpu3", "1500000\n"}},
       4,
       "BCM2835",
       1500},
      {"32-bit ARM phone: the Processor line is not counted",
       kArm32PhoneCpuInfo,
       {},
       2,
       "Qualcomm MSM 8974 (Flattened Device Tree)",
       0},
      {"big.LITTLE phone: the fastest core, no name in a fake tree",
       kArm64PhoneCpuInfo,
       {{"cpu0", "1804800\n"},
        {"cpu3", "1804800\n"},
        {"cpu4", "2419200\n"},
        {"cpu7", "2419200\n"},
        {"cpufreq", "9999999\n"},
        {"cpuidle", "9999999\n"}},
       8,
       "Unknown",
       2419},
  };
  for (const ProcessorCase& test : cases) {
    // Each case gets its own tree, so the frequency files of one case cannot reach the next.
    device_test::FakeFileTree caseTree(test.name);
    caseTree.write("proc/cpuinfo", test.cpuInfo);
    // The same range of eight is written for every case, even those expecting 2 or 4, so a count
    // taken from this file would fail.
    caseTree.write("sys/devices/system/cpu/online", "0-7\n");
    for (const auto& [cpu, kilohertz] : test.maximumKilohertz) {
      // The phone case also puts 9999999 under cpufreq and cpuidle. Those folders start with cpu
      // but are not numbered cores, and taking them in would give 9999 MHz.
      caseTree.write("sys/devices/system/cpu/" + cpu + "/cpufreq/cpuinfo_max_freq", kilohertz);
    }
    const DeviceInfo info = DeviceInfoReader(caseTree.root(), kApplicationKey).read();
    EXPECT_EQ(info.processorCount, test.count) << test.name;
    EXPECT_EQ(info.processorType, test.type) << test.name;
    EXPECT_EQ(info.processorFrequencyMegahertz, test.megahertz) << test.name;
  }
}

// ---- Memory, model, name -----------------------------------------------------------------------

TEST_F(DeviceInfoReaderTest, ReadsMemoryModelAndName) {
  tree.write("proc/meminfo", kMemInfo);
  tree.write("sys/devices/virtual/dmi/id/product_name", "ThinkPad X1 Carbon 6th\n");
  tree.write("proc/sys/kernel/hostname", "workbench\n");

  const DeviceInfo info = read();
  // Divided by 1024, that is about 7860.46, reported as whole megabytes. Only MemTotal counts; the
  // free and available figures are there to be passed over.
  EXPECT_EQ(info.systemMemorySizeMegabytes, 7860);  // 8049116 kB
  EXPECT_EQ(info.model, "ThinkPad X1 Carbon 6th");
  EXPECT_EQ(info.name, "workbench");
}

TEST_F(DeviceInfoReaderTest, BoardsNameTheirModelInTheDeviceTree) {
  // The device tree's strings end in a NUL.
  tree.write("proc/device-tree/model", std::string("Raspberry Pi 4 Model B Rev 1.1\0", 31));
  tree.write("etc/hostname", "  pi  \n");
  const DeviceInfo info = read();
  // The 31 bytes written are 30 characters and the closing NUL, which must not end up in the
  // model.
  EXPECT_EQ(info.model, "Raspberry Pi 4 Model B Rev 1.1");
  // With no hostname under proc, the name comes from etc/hostname, and the spaces around it are
  // trimmed.
  EXPECT_EQ(info.name, "pi");
}

TEST_F(DeviceInfoReaderTest, EmptyOrBlankFilesFallBackToTheNextSource) {
  // A file holding only a newline counts as blank once trimmed, so the search moves on to the next
  // source just as it does for a missing file.
  tree.write("sys/devices/virtual/dmi/id/product_name", "\n");
  tree.write("sys/firmware/devicetree/base/model", "Pine64 PinePhone\n");
  tree.write("proc/sys/kernel/hostname", "");
  tree.write("etc/hostname", "phone\n");
  // The line is there but holds no number, which must give 0 and not an exception.
  tree.write("proc/meminfo", "MemTotal:  garbage kB\n");
  const DeviceInfo info = read();
  EXPECT_EQ(info.model, "Pine64 PinePhone");
  EXPECT_EQ(info.name, "phone");
  EXPECT_EQ(info.systemMemorySizeMegabytes, 0);
}

TEST_F(DeviceInfoReaderTest, AnEmptyTreeGivesTheFallbacks) {
  const DeviceInfo info = read();
  EXPECT_EQ(info.model, "Unknown");
  EXPECT_EQ(info.name, "Unknown");
  EXPECT_EQ(info.uniqueIdentifier, DeviceInfo::kUnknownIdentifier);
  EXPECT_EQ(info.processorCount, 0);
  EXPECT_EQ(info.processorType, "Unknown");
  EXPECT_EQ(info.processorFrequencyMegahertz, 0);
  EXPECT_EQ(info.systemMemorySizeMegabytes, 0);
  EXPECT_EQ(info.reachability, NetworkReachability::NotReachable);
  // The tree holds nothing about graphics, so this part keeps its default values, spelled out
  // below.
  EXPECT_EQ(info.graphics, GraphicsInfo{});
  EXPECT_EQ(info.graphics.deviceName, "Headless");
  EXPECT_EQ(info.graphics.deviceType, "Null");
}

TEST_F(DeviceInfoReaderTest, AMissingRootGivesTheFallbacksToo) {
  // Here even the root folder does not exist, and neither the constructor nor read() may throw
  // because of it.
  const DeviceInfo info = DeviceInfoReader(tree.root() + "/nowhere", kApplicationKey).read();
  // Comparing with a default DeviceInfo covers all compared fields at once and ties the fallbacks
  // to the defaults of the type.
  EXPECT_EQ(info, DeviceInfo{});
}

// ---- Network -----------------------------------------------------------------------------------

struct Interface {
  // The name tells the kind of link: lo never counts as a connection, wlan and eth are local,
  // rmnet and ppp are mobile data.
  const char* name;
  const char* operState;
  const char* carrier;  // null: no carrier file
};

struct ReachabilityCase {
  const char* name;
  std::vector<Interface> interfaces;
  NetworkReachability expected;
};

TEST_F(DeviceInfoReaderTest, ReachabilityFollowsTheInterfacesThatAreUp) {
  // State up is enough by itself. State unknown needs a carrier of 1, so ppp0 counts and tun0 does
  // not, while dormant is refused even with a carrier. A local link wins over mobile data although
  // rmnet0 is listed first in that case.
  const ReachabilityCase cases[] = {
      {"no interfaces", {}, NetworkReachability::NotReachable},
      {"loopback only", {{"lo", "unknown", "1"}}, NetworkReachability::NotReachable},
      {"ethernet up",
       {{"lo", "unknown", "1"}, {"eth0", "up\n", "1"}},
       NetworkReachability::ViaLocalArea},
      {"wifi down", {{"wlan0", "down\n", nullptr}}, NetworkReachability::NotReachable},
      {"wifi dormant", {{"wlan0", "dormant\n", "1"}}, NetworkReachability::NotReachable},
      {"mobile data only",
       {{"wlan0", "down\n", "0"}, {"rmnet_data0", "up\n", "1"}},
       NetworkReachability::ViaCarrier},
      {"modem link without state, carrier present",
       {{"ppp0", "unknown\n", "1"}},
       NetworkReachability::ViaCarrier},
      {"state unknown, no carrier",
       {{"tun0", "unknown\n", "0"}},
       NetworkReachability::NotReachable},
      {"wifi and mobile data: wifi wins",
       {{"rmnet0", "up\n", "1"}, {"wlan0", "up\n", "1"}},
       NetworkReachability::ViaLocalArea},
  };
  for (const ReachabilityCase& test : cases) {
    device_test::FakeFileTree caseTree(test.name);
    // Made by hand because the case without interfaces writes no files; it should see an empty
    // folder, not a missing one.
    caseTree.makeDirectory("sys/class/net");
    for (const Interface& link : test.interfaces) {
      caseTree.write(std::string("sys/class/net/") + link.name + "/operstate", link.operState);
      // Leaving the file out differs from writing 0: the reader has to cope with a carrier it
      // cannot read.
      if (link.carrier != nullptr) {
        caseTree.write(std::string("sys/class/net/") + link.name + "/carrier", link.carrier);
      }
    }
    const DeviceInfo info = DeviceInfoReader(caseTree.root(), kApplicationKey).read();
    EXPECT_EQ(info.reachability, test.expected) << test.name;
  }
}

// ---- Unique identifier -------------------------------------------------------------------------

TEST_F(DeviceInfoReaderTest, IdentifierIsDerivedFromTheMachineIdNeverTheMachineIdItself) {
  // The newline belongs to the file and not to the id; it has to be trimmed before the id is
  // checked and hashed, or the result would not match.
  tree.write("etc/machine-id", std::string(kMachineId) + "\n");
  const DeviceInfo info = read();
  EXPECT_EQ(info.uniqueIdentifier, kIdentifier);
  EXPECT_NE(info.uniqueIdentifier, kMachineId);
  EXPECT_EQ(read().uniqueIdentifier, info.uniqueIdentifier);  // stable
  // The same machine under another key gives a different identifier, so two applications cannot
  // match their users by it.
  EXPECT_EQ(read(kOtherApplicationKey).uniqueIdentifier, kIdentifierUnderOtherKey);
}

TEST_F(DeviceInfoReaderTest, IdentifierFallsBackToTheDbusMachineId) {
  // Nothing is written to etc/machine-id, so this second location is used, and the same id must
  // give the same identifier.
  tree.write("var/lib/dbus/machine-id", std::string(kMachineId) + "\n");
  EXPECT_EQ(read().uniqueIdentifier, kIdentifier);
}

TEST_F(DeviceInfoReaderTest, UnusableMachineIdsGiveTheUnknownIdentifier) {
  // Among these are a word in place of an id, an id two digits short, and one of the right length
  // that ends in g, which is not a hexadecimal digit.
  for (const char* content :
       {"uninitialized\n", "", "00000000000000000000000000000000\n",
        "4f1c2a9be0d34c7a8b6e5d4c3b2a19\n", "4f1c2a9be0d34c7a8b6e5d4c3b2a190g\n"}) {
    // Each pass writes the same path again, and read() uses a new reader, so each content is
    // judged by itself.
    tree.write("etc/machine-id", content);
    EXPECT_EQ(read().uniqueIdentifier, DeviceInfo::kUnknownIdentifier) << content;
  }
}

TEST(DeviceIdentifierTest, DerivedIdentifiersAreVersion4Ids) {
  // The version nibble and variant bits keep a derived id apart from the all-zero unknown one.
  for (const char* machineId :
       {kMachineId, "00000000000000000000000000000001", "ffffffffffffffffffffffffffffffff"}) {
    const std::optional<std::string> id =
        DeviceInfoReader::deriveIdentifier(machineId, kApplicationKey);
    // The checks below dereference the optional and index into the text, so a missing value or a
    // wrong length has to stop the test here.
    ASSERT_TRUE(id.has_value()) << machineId;
    ASSERT_EQ(id->size(), 32u);
    EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos) << *id;
    // Position 12 holds the version digit and position 16 the variant, whose top two bits are 10,
    // which leaves 8, 9, a or b. In kIdentifier these are the 4 that starts 4604 and the 8 that
    // starts 824d.
    EXPECT_EQ((*id)[12], '4') << *id;
    EXPECT_NE(std::string("89ab").find((*id)[16]), std::string::npos) << *id;
  }
  // Upper-case hexadecimal is the same id.
  EXPECT_EQ(DeviceInfoReader::deriveIdentifier("4F1C2A9BE0D34C7A8B6E5D4C3B2A1908", kApplicationKey),
            kIdentifier);
}

TEST(DeviceIdentifierTest, AMalformedApplicationKeyIsRefusedWithoutShowingIt) {
  // The two longer keys differ from the valid one only slightly: one has 31 digits, the other has
  // 32 characters but ends in z. Length and digits must therefore both be checked.
  for (const char* key : {"", "pipe-rocket-secret", "a0bb91ed5165e68e4f92f100fc96c3d",
                          "a0bb91ed5165e68e4f92f100fc96c3dz"}) {
    try {
      // The constructor itself must throw, before anything is read; the temporary object is not
      // used.
      DeviceInfoReader("/", key);
      ADD_FAILURE() << "accepted the key " << key;
    } catch (const std::invalid_argument& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("32 hexadecimal digits"), std::string::npos) << message;
      // An empty string is found at the start of any text, so the search below makes sense only
      // for a key with characters in it.
      if (*key != '\0') {
        EXPECT_EQ(message.find(key), std::string::npos) << message;
      }
    }
  }
}

// ---- The live system ---------------------------------------------------------------------------

TEST(DeviceInfoReaderLiveTest, TheRunningSystemReadsWithoutExposingItsMachineId) {
  // The values depend on the machine running the test, so only properties that hold everywhere are
  // checked: texts are not empty, numbers are not negative, and the identifier has its full
  // length.
  const DeviceInfo info = DeviceInfoReader("/", kApplicationKey).read();
  EXPECT_FALSE(info.model.empty());
  EXPECT_FALSE(info.name.empty());
  EXPECT_FALSE(info.processorType.empty());
  EXPECT_GE(info.processorCount, 0);
  EXPECT_GE(info.systemMemorySizeMegabytes, 0);
  ASSERT_EQ(info.uniqueIdentifier.size(), 32u);

  // On a system without this file the stream fails to open and the string stays empty, so the
  // comparison below still holds.
  std::ifstream machineIdFile("/etc/machine-id");
  const std::string machineId((std::istreambuf_iterator<char>(machineIdFile)),
                              std::istreambuf_iterator<char>());
  // Compared, never printed: the machine id is the machine's secret.
  EXPECT_TRUE(machineId.find(info.uniqueIdentifier) == std::string::npos)
      << "the unique identifier is the raw machine id";
}

}  // namespace
}  // namespace platform
