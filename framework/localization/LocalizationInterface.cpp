/*
 * Asks the running platform for the device's language and country codes. The public calls forward
 * to private ones, which use Java's Locale on Android, the plugin on an iPhone and the device's
 * own language record elsewhere. On Android each code is a separate trip through _getCode, which
 * looks up the class and the default locale anew and releases both.
 */
#include "framework/localization/LocalizationInterface.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace Orvel {

std::string LocalizationInterface::deviceLanguageCode() { return _deviceLanguageCode(); }
std::string LocalizationInterface::deviceCountryCode() { return _deviceCountryCode(); }
std::string LocalizationInterface::deviceLanguageCountryCode() { return _deviceLanguageCountryCode(); }

std::string LocalizationInterface::_deviceLanguageCode() {
  platform::Device& device = platform::Device::current();
  if (device.isAndroid()) return _getCode("getLanguage");
  if (device.isIPhone()) return device.ios().deviceLanguageCode().value();
  return device.language().languageCode();
}

std::string LocalizationInterface::_deviceCountryCode() {
  platform::Device& device = platform::Device::current();
  if (device.isAndroid()) return _getCode("getCountry");
  if (device.isIPhone()) return device.ios().deviceCountryCode().value();
  return device.language().countryCode();
}

std::string LocalizationInterface::_deviceLanguageCountryCode() {
  platform::Device& device = platform::Device::current();
  // "fr" and "FR" become "fr-FR". The hyphen is added even when the locale has no country, giving
  // "fr-", which LocalizationData still matches by the part before the hyphen.
  if (device.isAndroid()) return _getCode("getLanguage") + "-" + _getCode("getCountry");
  if (device.isIPhone()) return device.ios().deviceLanguageCountryCode().value();
  return device.language().languageCode() + "-" + device.language().countryCode();
}

// The argument is the name of a Locale method without parameters that returns a string, such as
// getLanguage.
std::string LocalizationInterface::_getCode(const std::string& codeName) {
  platform::Log::info("Getting Language code: " + codeName);
  platform::AndroidBridge& java = platform::Device::current().android();
  // Found outside the try block: if this step throws, there is no reference to give back yet.
  const platform::JavaObject localeClass = java.findClass("java.util.Locale").value();
  platform::JavaObject locale{};
  bool haveLocale = false;
  try {
    locale = java.callStatic(localeClass, "getDefault", {}).value().objectValue();
    // Set only once the locale is in hand, so the handler does not release an object that was
    // never obtained.
    haveLocale = true;
    std::string code = java.call(locale, codeName, {}).value().stringValue();
    platform::Log::info("Language code " + codeName + ": " + code);
    java.release(locale);
    java.release(localeClass);
    return code;
  } catch (...) {
    // References are given back before the failure goes on to the caller.
    if (haveLocale) java.release(locale);
    java.release(localeClass);
    // A bare throw passes on the original exception with its type, which Localization needs to log
    // the reason and fall back to English.
    throw;
  }
}

}  // namespace Orvel
