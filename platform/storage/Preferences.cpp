/*
 * Holds integer values by string key in a map and mirrors that map to a JSON file. Construction
 * loads the file and sorts a bad read by its cause: an absent file means an empty store, a damaged
 * one is moved aside, and an unreachable one blocks saving for the run. A change goes into the map
 * first and then through writeThrough to save, which writes the whole map and not just the change.
 * The unsaved_ flag ties these together: it stays set after a failed write, so the next change,
 * save or shutdown writes everything still pending.
 */
#include "platform/storage/Preferences.h"

#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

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

// Tests by serializing the key: dump in its default strict mode throws a type_error on a string
// that is not valid UTF-8.
bool isJsonText(const std::string& key) {
  try {
    (void)Json(key).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;  // not valid UTF-8
  }
}

std::string encodeKey(const std::string& key) {
  // A valid key that happens to start with the marker is encoded too, otherwise decodeKey would
  // take its plain text for hexadecimal.
  if (key.empty() || (key.front() != kEncodedKeyMarker && isJsonText(key))) return key;
  std::string encoded(1, kEncodedKeyMarker);
  for (const char byte : key) {
    // The cast to unsigned keeps the shift from giving a negative index for bytes above 0x7F. Byte
    // 0xE9 gives 14 and 9, written as "e9".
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

// Reverses encodeKey; a key without the marker is returned unchanged, and nullopt means the marker
// is there but the rest is not pairs of lowercase hexadecimal digits.
std::optional<std::string> decodeKey(const std::string& stored) {
  if (stored.empty() || stored.front() != kEncodedKeyMarker) return stored;
  // Well-formed text has an odd size, such as 3 for the marker and "e9". The check also keeps
  // stored[i + 1] inside the string in the loop below.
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

// Accepts whole numbers that fit an int. Floating-point values give nullopt even when they are
// whole, so 3.0 is refused.
std::optional<int> intValue(const Json& value) {
  // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
  // as well, so this case has to come first. 2147483648 is one above the maximum and is refused
  // here.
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

// Loading comes last, once every member is initialized, because load may already write the file
// when it drops entries.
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
  // Setting the value a key already has costs no disk write.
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
  // An empty store still writes when a file exists, replacing its content with an empty object;
  // with no file there is nothing to clear.
  if (values_.empty() && !FileSystem::exists(filePath_)) return;
  values_.clear();
  writeThrough();
}

// File ---------------------------------------------------------------------------------------------

Result<void> Preferences::save() {
  // Having nothing to write counts as success, even in a run whose file could not be read.
  if (!unsaved_) return {};
  if (unreadable_) {
    return Failure{"cannot save the preferences: '" + filePath_ + "' could not be read at start (" + *unreadable_ +
                       "), and writing it would replace the values it may still hold",
                   FailureKind::Unavailable};
  }
  const std::string text = fileText();
  // load reads with this same limit, so a larger file would be turned away at the next start.
  if (text.size() > FileSystem::kMaximumDataFileBytes) {
    return Failure{"cannot save the preferences: their " + std::to_string(text.size()) + " bytes are more than the " +
                   std::to_string(FileSystem::kMaximumDataFileBytes) + " a preferences file may hold"};
  }
  if (Result<void> directory = FileSystem::createDirectories(FileSystem::parentOf(filePath_)); !directory) {
    return Failure{"cannot save the preferences: " + directory.error()};
  }
  if (Result<void> written = FileSystem::writeFileAtomically(filePath_, text); !written) {
    return Failure{"cannot save the preferences: " + written.error()};
  }
  // Cleared only after the replace succeeded; the failure returns above leave it set so that a
  // later call tries again.
  unsaved_ = false;
  if (damagedCopy_) keepDamagedCopy();
  return {};
}

// The last attempt to write pending changes; a failure can only be logged here, since there is no
// result to return.
void Preferences::shutdown() {
  if (Result<void> saved = save(); !saved) Log::error("[Preferences::shutdown] {0}", saved.error());
}

void Preferences::writeThrough() {
  // Must be set before the call, because save returns at once when nothing is marked unsaved.
  unsaved_ = true;
  if (Result<void> saved = save(); !saved) {
    // unreadable_ is never cleared once set, so no later save can succeed in this run and the
    // message must not promise one.
    if (unreadable_) {
      Log::error("[Preferences::save] {0}; the change is kept in memory for this run", saved.error());
    } else {
      Log::error("[Preferences::save] {0}; the change is kept in memory until a save succeeds", saved.error());
    }
  }
}

std::string Preferences::fileText() const {
  Json object = Json::object();
  // Keys are encoded before they enter the object because dump would throw on one that is not
  // valid UTF-8.
  for (const auto& [key, value] : values_) object[encodeKey(key)] = value;
  return object.dump(2) + "\n";
}

void Preferences::removeAbandonedTemporaryFiles() const {
  const std::string directory = FileSystem::parentOf(filePath_);
  const Result<std::vector<std::string>> removed =
      FileSystem::removeAbandonedTemporaryFiles(directory, FileSystem::fileNameOf(filePath_));
  // A failed cleanup is only a warning, and loading goes on regardless.
  if (!removed) {
    Log::warning("[Preferences::load] {0}", removed.error());
  } else if (!removed->empty()) {
    Log::info("[Preferences::load] Removed {0} temporary files of writes to '{1}' that were cut short",
              removed->size(), filePath_);
  }
}

void Preferences::load() {
  removeAbandonedTemporaryFiles();
  if (!FileSystem::exists(filePath_)) return;

  const Result<std::string> text = FileSystem::readFile(filePath_, FileSystem::kMaximumDataFileBytes);
  // The file can vanish between the exists check and the read; that is the same as never having
  // had one.
  if (!text && text.failureKind() == FailureKind::Missing) return;  // gone since
  if (!text && text.failureKind() == FailureKind::Unavailable) {
    leaveUnread(text.error());
    return;
  }
  // What remains is a failure of the file itself, so it is moved out of the way.
  if (!text) {
    setAside(text.error());
    return;
  }

  std::string problem;
  std::size_t dropped = 0;
  try {
    if (!readValues(*text, problem, dropped)) {
      values_.clear();
      setAside(problem);
      return;
    }
  } catch (const std::exception& error) {
    // Out of memory while reading: nothing is known about the file, so it is left alone.
    values_.clear();
    // Reached with an exception that readValues does not turn into a problem text. Values read so
    // far are discarded, so a partial set is never taken for the whole store.
    leaveUnread(error.what());
    return;
  }
  if (dropped == 0) return;

  // For {"a": 1, "b": "x"} this records one dropped entry and one kept value. It must be set
  // before writeThrough, since save looks for it after a successful write.
  damagedCopy_ = DamagedCopy{*text, dropped, values_.size()};
  writeThrough();  // the kept values first; the damaged text is kept aside once they are safe
}

void Preferences::leaveUnread(const std::string& reason) {
  // Setting this makes save refuse from now on. Both callers leave values_ empty at this point, as
  // the message says.
  unreadable_ = reason;
  Log::error("[Preferences::load] '{0}' cannot be read ({1}); it is left as it is, the preferences start empty, and "
             "this run does not write over it",
             filePath_, reason);
}

bool Preferences::readValues(const std::string& text, std::string& problem, std::size_t& dropped) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::exception& error) {
    problem = error.what();
    return false;
  }
  if (!document.is_object()) {
    problem = "it holds JSON but not an object of keys and values";
    return false;
  }
  for (const auto& [stored, value] : document.items()) {
    std::optional<std::string> key = decodeKey(stored);
    std::optional<int> number = intValue(value);
    // Both halves must be good for the entry to count. When both are bad, the warning names the
    // key.
    if (key && number) {
      values_[*key] = *number;
      continue;
    }
    ++dropped;
    Log::warning("[Preferences::load] '{0}': the entry '{1}' is dropped: {2}", filePath_, stored,
                 key ? "its value is not a 32-bit integer" : "its key is not a valid encoded key");
  }
  return true;
}

// Renames instead of copying, which frees the original path for the next save to write a fresh
// file.
void Preferences::setAside(const std::string& problem) const {
  // Kept for a person to look at, under a name the store never reads.
  const std::optional<std::string> aside = FileSystem::unusedPathLike(filePath_ + ".corrupt");
  // Running out of free names becomes a Failure, so it is reported by the same branch as a failed
  // rename.
  const Result<void> renamed =
      aside ? FileSystem::rename(filePath_, *aside)
            : Result<void>(Failure{"every name from '" + filePath_ + ".corrupt' to '.corrupt.999' is taken"});
  if (!renamed) {
    Log::error("[Preferences::load] '{0}' is damaged and could not be set aside: {1}", filePath_, renamed.error());
    return;
  }
  Log::error("[Preferences::load] '{0}' is damaged ({1}); it was set aside as '{2}' and the preferences start empty",
             filePath_, problem, *aside);
}

void Preferences::keepDamagedCopy() {
  // Taken out and reset before the attempt, so the copy is tried once and later saves do not
  // repeat it. A failure is only logged, because the kept values are already in the main file.
  const DamagedCopy copy = std::move(*damagedCopy_);
  damagedCopy_.reset();
  const std::optional<std::string> aside = FileSystem::unusedPathLike(filePath_ + ".corrupt");
  const Result<void> written =
      aside ? FileSystem::writeFileAtomically(*aside, copy.text)
            : Result<void>(Failure{"every name from '" + filePath_ + ".corrupt' to '.corrupt.999' is taken"});
  if (!written) {
    Log::error("[Preferences::load] '{0}' had {1} damaged entries; the other {2} values are kept, but no copy of the "
               "damaged file could be kept: {3}",
               filePath_, copy.droppedEntries, copy.keptValues, written.error());
    return;
  }
  Log::warning("[Preferences::load] '{0}' had {1} damaged entries; it was set aside as '{2}' and the other {3} values "
               "are kept",
               filePath_, copy.droppedEntries, *aside, copy.keptValues);
}

}  // namespace platform
