// libFuzzer target: bytes read as a save file, and as the JSON text inside one (`make fuzz`).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/SaveFileCheck.h"
#include "platform/log/Log.h"

namespace {

void require(const SaveFileCheck& check) {
  if (check.failure.empty()) return;
  std::fprintf(stderr, "save file check failed: %s\n", check.failure.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Skipped members are logged as warnings; at fuzzing speed that is only noise.
  platform::Log::setSink([](platform::LogLevel, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  require(checkSaveFile(bytes));
  require(checkSaveFile(Orvel::StringRecord::write(bytes)));
  return 0;
}
