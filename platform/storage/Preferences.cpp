#include "platform/storage/Preferences.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/FileSystem.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// The first byte of a key written in hexadecimal; see the header.
constexpr char kEncodedKeyMarker = '\0';
constexpr const char* kHexDigits = "0123456789abcdef";

bool isJsonText(const std::string& key) {
  try {
    (void)Json(key).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;  // not valid UTF-8
  }
}

std::string encodeKey(const std::string& key) {
  if (key.empty() || (key.front() != kEncodedKeyMarker && isJsonText(key))) return key;
  std::string encoded(1, kEncodedKeyMarker);
  for (const char byte : key) {
    const auto value = static_cast<unsigned char>(byte);
    encoded += kHexDigits[value >> 4];
    encoded += kHexDigits[value & 0xF];
  }
  return encoded;
}

int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

std::optional<std::string> decodeKey(const std::string& stored) {
  if (stored.empty() || stored.front() != kEncodedKeyMarker) return stored;
  if (stored.size() % 2 == 0) return std::nullopt;  // the marker plus two digits per byte
  std::string key;
  for (std::size_t i = 1; i < stored.size(); i += 2) {
    const int high = hexValue(stored[i]);
    const int low = hexValue(stored[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key += static_cast<char>(high * 16 + low);
  }
  return key;
}

std::optional<int> intValue(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
  }
  return std::nullopt;
}

}  // namespace

Preferences::Preferences(const DataDirectory& directory) : Preferences(directory.pathOf(kFileName)) {}

Preferences::Preferences(std::string filePath) : filePath_(std::move(filePath)) { load(); }

Preferences& Preferences::current() {
  Preferences* preferences = Engine::current().module<Preferences>();
  if (!preferences) throw std::logic_error("Preferences: the running engine has no preferences module");
  return *preferences;
}

// Values -------------------------------------------------------------------------------------------

int Preferences::getInt(std::string_view key, int defaultValue) const {
  auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

void Preferences::setInt(std::string_view key, int value) {
  auto found = values_.find(key);
  if (found != values_.end() && found->second == value) return;
  if (found != values_.end()) {
    found->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  writeThrough();
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::deleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  writeThrough();
}

void Preferences::deleteAll() {
  if (values_.empty() && !FileSystem::exists(filePath_)) return;
  values_.clear();
  writeThrough();
}

// File ---------------------------------------------------------------------------------------------

Result<void> Preferences::save() {
  if (!unsaved_) return {};
  if (Result<void> directory = FileSystem::createDirectories(FileSystem::parentOf(filePath_)); !directory) {
    return Failure{"cannot save the preferences: " + directory.error()};
  }
  if (Result<void> written = FileSystem::writeFileAtomically(filePath_, fileText()); !written) {
    return Failure{"cannot save the preferences: " + written.error()};
  }
  unsaved_ = false;
  return {};
}

void Preferences::shutdown() {
  if (Result<void> saved = save(); !saved) Log::error("[Preferences::shutdown] {0}", saved.error());
}

void Preferences::writeThrough() {
  unsaved_ = true;
  if (Result<void> saved = save(); !saved) {
    Log::error("[Preferences::save] {0}; the change is kept in memory until a save succeeds", saved.error());
  }
}

std::string Preferences::fileText() const {
  Json object = Json::object();
  for (const auto& [key, value] : values_) object[encodeKey(key)] = value;
  return object.dump(2) + "\n";
}

void Preferences::load() {
  if (!FileSystem::exists(filePath_)) return;

  std::string problem;
  Json document;
  if (Result<std::string> text = FileSystem::readFile(filePath_); !text) {
    problem = text.error();
  } else {
    try {
      document = Json::parse(*text);
      if (!document.is_object()) problem = "it holds JSON but not an object of keys and values";
    } catch (const Json::exception& error) {
      problem = error.what();
    }
  }

  std::size_t dropped = 0;
  if (problem.empty()) {
    for (const auto& [stored, value] : document.items()) {
      std::optional<std::string> key = decodeKey(stored);
      std::optional<int> number = intValue(value);
      if (key && number) {
        values_[*key] = *number;
        continue;
      }
      ++dropped;
      Log::warning("[Preferences::load] '{0}': the entry '{1}' is dropped: {2}", filePath_, stored,
                   key ? "its value is not a 32-bit integer" : "its key is not a valid encoded key");
    }
    if (dropped == 0) return;
  }

  // Keep the damaged file for a person to look at, under a name the store never reads.
  const std::string setAside = filePath_ + ".corrupt";
  if (Result<void> renamed = FileSystem::rename(filePath_, setAside); !renamed) {
    Log::error("[Preferences::load] '{0}' is damaged and could not be set aside: {1}", filePath_, renamed.error());
    return;
  }
  if (!problem.empty()) {
    Log::error("[Preferences::load] '{0}' is damaged ({1}); it was set aside as '{2}' and the preferences start empty",
               filePath_, problem, setAside);
    return;
  }
  Log::warning("[Preferences::load] '{0}' had {1} damaged entries; it was set aside as '{2}' and the other {3} values "
               "are kept",
               filePath_, dropped, setAside, values_.size());
  writeThrough();  // so the kept values are there at the next start
}

}  // namespace platform
