/*
 * Builds the device report for the log and matches the device against lists of name fragments.
 * initialize logs the report first and then passes model and name to setPerformanceAdaptation,
 * which compares them in lower case with the three lists in turn and stops at the first hit. The
 * lists are read on that call, so they must be filled before it.
 */
#include "framework/scenes/DeviceManager.h"

#include <cctype>

#include "platform/device/Device.h"
#include "platform/device/DeviceSettings.h"
#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"

namespace Orvel {

namespace {

std::string lowerCase(std::string_view text) {
  std::string lowered(text);
  // std::tolower is undefined for negative values other than EOF, and a plain char can be negative
  // for non-ASCII bytes, hence the cast to unsigned char.
  for (char& character : lowered) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  return lowered;
}

/// Shown in place of what identifies the device or its owner.
constexpr const char* kWithheld = "n/a";

}  // namespace

std::string DeviceManager::debugDeviceInfo() {
  const platform::DeviceInfo& info = platform::Device::current().info();
  using platform::NumberFormat;
  std::string text;
  const auto line = [&text](const std::string& value) { text += value + "\n"; };
  line("*******************");
  line("*** Device Info ***");
  line("Device Model: " + info.model);
  // The std::string makes this a string concatenation; two character pointers cannot be added.
  line(std::string("Device Name: ") + kWithheld);
  line(std::string("Device Unique Identifier: ") + kWithheld);
  line("*** Graphics Info ***");
  line("Graphics Device Name: " + info.graphics.deviceName);
  line("Graphics Device Type: " + info.graphics.deviceType);
  line("Graphics Memory Size: " + NumberFormat::format(info.graphics.memorySizeMegabytes));
  line("Graphics Shader Level: " + NumberFormat::format(info.graphics.shaderLevel));
  line("Max Texture Size Model: " + NumberFormat::format(info.graphics.maxTextureSize));
  line("*** Processor Info ***");
  line("Processor Frequency: " + NumberFormat::format(info.processorFrequencyMegahertz));
  line("Processor Count: " + NumberFormat::format(info.processorCount));
  line("Processor Type: " + info.processorType);
  line("System Memory Size Model: " + NumberFormat::format(info.systemMemorySizeMegabytes));
  line("*******************");
  return text;
}

void DeviceManager::initialize() {
  platform::Log::info(debugDeviceInfo());
  // The real device name is used here for matching only; the report and the log line of a match
  // leave it out.
  const platform::DeviceInfo& info = platform::Device::current().info();
  setPerformanceAdaptation(info.model, info.name);
}

bool DeviceManager::setPerformanceAdaptation(std::string_view deviceModel, std::string_view deviceName) {
  const std::string model = lowerCase(deviceModel);
  const std::string name = lowerCase(deviceName);
  for (const auto* list : {&_halfTextureQualityDeviceList, &_quarterTextureQualityDeviceList,
                           &_eighthTextureQualityDeviceList}) {
    for (const std::string& entry : *list) {
      const std::string fragment = lowerCase(entry);
      // A fragment may sit anywhere in either text: "ab1" matches "xy-ab1" and also "ab12". An
      // empty entry is found in every text and so matches every device.
      if (model.find(fragment) == std::string::npos && name.find(fragment) == std::string::npos) continue;
      platform::DeviceSettings::setTargetFrameRate(kWeakDeviceFrameRate);
      platform::Log::info("[DeviceManager::setPerformanceAdaptation] 30 FPS Set. Device Model: " + model);
      return true;
    }
  }
  // Without a match the frame rate stays as the application set it.
  return false;
}

}  // namespace Orvel
