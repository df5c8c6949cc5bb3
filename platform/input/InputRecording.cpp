/*
 * Converts input recordings to and from a text of one JSON object per line: a header, frame lines
 * with rising numbers and an optional end line. Reading starts in Reader::open, which checks the
 * whole text and remembers where the frame lines begin; next then parses one frame per call from
 * the retained text. A raw line passes a bounds scan, then the JSON parser, then field checks that
 * share one LineReader, whose first error becomes the message. Parsing into memory takes the same
 * path and collects the frames.
 */
#include "platform/input/InputRecording.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "platform/storage/FileSystem.h"
#include "platform/text/Base64.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Indexed by the value of KeyCode, so the order must match the enumeration. A missing name at the
// end would still compile and leave an empty entry. The names are stored in recordings, so
// renaming one makes recordings that use that key unreadable.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kKeyNames = {
    "Escape", "Space", "Return", "Backspace", "Tab", "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

// Follows the order of TouchPhase in the same way: index 3 is Ended, written as "ended".
constexpr std::array<std::string_view, 5> kPhaseNames = {"began", "moved", "stationary", "ended", "canceled"};

// An exact, case-sensitive match whose index becomes the code: "Space" is found at 1, which is
// KeyCode::Space.
std::optional<KeyCode> keyNamed(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

std::optional<TouchPhase> phaseNamed(std::string_view name) {
  for (std::size_t i = 0; i < kPhaseNames.size(); ++i) {
    if (kPhaseNames[i] == name) return static_cast<TouchPhase>(i);
  }
  return std::nullopt;
}

// The first element names the kind and the rest are positional. LineReader::event reads the same
// positions, so the two must change together. Pressing button 0 at (10, 20) gives
// ["b",0,true,10.0,20.0].
Json eventJson(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Touch:
      return Json::array({"t", event.id, kPhaseNames[static_cast<std::size_t>(event.phase)], event.position.x,
                          event.position.y});
    case InputEvent::Kind::MouseButton:
      return Json::array({"b", event.id, event.down, event.position.x, event.position.y});
    case InputEvent::Kind::MouseMove:
      return Json::array({"m", event.position.x, event.position.y});
    case InputEvent::Kind::Key:
      return Json::array({"k", kKeyNames[static_cast<std::size_t>(event.key)], event.down});
  }
  // Reached just for a kind outside the enumeration; LineReader::event refuses an empty list.
  return Json::array();
}

// Seven numbers in the order LineReader::screen expects them.
Json screenJson(const ScreenShape& screen) {
  return Json::array({screen.width, screen.height, screen.dpi, screen.safeArea.x, screen.safeArea.y,
                      screen.safeArea.width, screen.safeArea.height});
}

/// Reading one line: each check names what is wrong; the caller adds the line number.
class LineReader {
 public:
  std::string error;

  // Keeps the first message, so a caller can add a broader one without hiding the precise cause:
  // after a bad width, readHeader's "the header has no screen" is dropped. The result is false so
  // that a check can return it directly.
  bool fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  // Goes by the JSON type, not the value: 3.0 is a floating-point number to the parser and is
  // refused.
  bool integer(const Json& value, const char* what, long long& out) {
    if (!value.is_number_integer()) return fail(fmt::format("{0} must be a whole number", what));
    out = value.get<long long>();
    return true;
  }
  bool number(const Json& value, const char* what, float& out) {
    if (!value.is_number()) return fail(fmt::format("{0} must be a number", what));
    const double read = value.get<double>();
    // Checked as a double before the cast: 1e39 is finite as a double but beyond the largest
    // float, and such a conversion would be undefined.
    if (!std::isfinite(read) || std::fabs(read) > std::numeric_limits<float>::max()) {
      return fail(fmt::format("{0} is out of range", what));
    }
    out = static_cast<float>(read);
    return true;
  }
  bool text(const Json& value, const char* what, std::string& out) {
    if (!value.is_string()) return fail(fmt::format("{0} must be a text", what));
    out = value.get<std::string>();
    return true;
  }
  bool flag(const Json& value, const char* what, bool& out) {
    if (!value.is_boolean()) return fail(fmt::format("{0} must be true or false", what));
    out = value.get<bool>();
    return true;
  }
  // The digest is a quoted string in the line, so a bare number already fails the text check.
  bool digest(const Json& value, std::uint64_t& out) {
    std::string written;
    if (!text(value, "the digest \"d\"", written)) return false;
    const std::optional<std::uint64_t> parsed = InputRecording::parseDigest(written);
    if (!parsed) return fail("the digest \"d\" must be 16 hex digits, not '" + written + "'");
    out = *parsed;
    return true;
  }

  bool screen(const Json& value, ScreenShape& out) {
    if (!value.is_array() || value.size() != 7) {
      return fail("the screen must be [width, height, dpi, safe x, safe y, safe width, safe height]");
    }
    long long width = 0;
    long long height = 0;
    if (!integer(value[0], "the screen's width", width) || !integer(value[1], "the screen's height", height)) return false;
    constexpr long long kLargest = 1 << 16;
    // Each side may be 1 to 65536, so the casts to int below cannot lose anything.
    if (width < 1 || height < 1 || width > kLargest || height > kLargest) return fail("the screen's size is out of range");
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return number(value[2], "the screen's dpi", out.dpi) && number(value[3], "the safe area", out.safeArea.x) &&
           number(value[4], "the safe area", out.safeArea.y) && number(value[5], "the safe area", out.safeArea.width) &&
           number(value[6], "the safe area", out.safeArea.height);
  }

  // Each branch checks the element count before it indexes the list. Fields that a kind does not
  // use are left untouched, so the caller passes a fresh InputEvent; after a failure it may be
  // partly filled and must be dropped.
  bool event(const Json& value, InputEvent& out) {
    if (!value.is_array() || value.empty() || !value[0].is_string()) {
      return fail("an event must be a list that starts with its kind (\"t\", \"b\", \"m\" or \"k\")");
    }
    const std::string kind = value[0].get<std::string>();
    long long id = 0;
    if (kind == "t") {
      std::string phase;
      if (value.size() != 5) return fail("a touch event is [\"t\", finger, phase, x, y]");
      if (!integer(value[1], "a touch's finger", id) || !text(value[2], "a touch's phase", phase)) return false;
      const std::optional<TouchPhase> named = phaseNamed(phase);
      if (!named) return fail("'" + phase + "' is not a touch phase (began, moved, stationary, ended, canceled)");
      out.kind = InputEvent::Kind::Touch;
      out.phase = *named;
      return setId(id, out) && number(value[3], "a touch's x", out.position.x) &&
             number(value[4], "a touch's y", out.position.y);
    }
    if (kind == "b") {
      if (value.size() != 5) return fail("a mouse button event is [\"b\", button, down, x, y]");
      out.kind = InputEvent::Kind::MouseButton;
      // The order of this chain matters: integer fills id before setId copies it into the event.
      return integer(value[1], "a mouse button", id) && setId(id, out) && flag(value[2], "a button's down", out.down) &&
             number(value[3], "a button's x", out.position.x) && number(value[4], "a button's y", out.position.y);
    }
    if (kind == "m") {
      if (value.size() != 3) return fail("a mouse move is [\"m\", x, y]");
      out.kind = InputEvent::Kind::MouseMove;
      return number(value[1], "a move's x", out.position.x) && number(value[2], "a move's y", out.position.y);
    }
    if (kind == "k") {
      std::string name;
      if (value.size() != 3) return fail("a key event is [\"k\", key, down]");
      if (!text(value[1], "a key", name)) return false;
      const std::optional<KeyCode> key = keyNamed(name);
      if (!key) return fail("'" + name + "' is not a key");
      out.kind = InputEvent::Kind::Key;
      out.key = *key;
      return flag(value[2], "a key's down", out.down);
    }
    return fail("'" + kind + "' is not an event kind (\"t\", \"b\", \"m\" or \"k\")");
  }

  // Writes the kind before the value is checked, so the notice counts only when this returns true.
  bool notice(const Json& value, AppNotice& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_string()) {
      return fail("a notice is [\"pause\", true|false] or [\"focus\", true|false]");
    }
    const std::string kind = value[0].get<std::string>();
    if (kind != "pause" && kind != "focus") return fail("'" + kind + "' is not a notice (pause or focus)");
    out.kind = kind == "pause" ? AppNotice::Kind::Pause : AppNotice::Kind::Focus;
    return flag(value[1], "a notice's value", out.value);
  }

 private:
  // A JSON integer can be wider than an event's int: 3000000000 fits a long long but is refused
  // here. Negative ids within the range of int pass.
  bool setId(long long id, InputEvent& out) {
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return fail("an id is out of range");
    out.id = static_cast<int>(id);
    return true;
  }
};

// Makes a misspelled optional field an error: "DT" in a frame line would otherwise read as a frame
// without a length. The callers run it after their own field checks, so errors in known fields are
// reported first.
bool knownKeys(const Json& object, std::initializer_list<const char*> keys, LineReader& reader) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* key : keys) known = known || it.key() == key;
    if (!known) return reader.fail("unknown field \"" + it.key() + "\"");
  }
  return true;
}

bool readHeader(const Json& line, InputRecording::Header& header, LineReader& reader) {
  // The contains test must come before the lookup, because indexing a const JSON object with an
  // absent key is undefined in this library. The same pairing guards the lookups below.
  if (!line.is_object() || !line.contains("format") || line["format"] != InputRecording::kFormat) {
    return reader.fail(fmt::format("not an input recording (the first line must have \"format\":\"{0}\")",
                                   InputRecording::kFormat));
  }
  long long version = 0;
  if (!line.contains("version") || !reader.integer(line["version"], "the version", version)) {
    return reader.fail("the header has no version");
  }
  // Tested before the remaining fields, so a recording of another version is reported as such and
  // not as one with odd fields. Lower versions are refused as well as higher ones.
  if (version != InputRecording::kVersion) {
    return reader.fail(fmt::format("the recording is of format version {0}; this build reads version {1}", version,
                                   InputRecording::kVersion));
  }
  long long every = 0;
  if (!line.contains("build") || !reader.text(line["build"], "the build", header.build)) return reader.fail("the header has no build");
  // Bypasses the integer helper, whose long long ends at 2^63 - 1. The parser marks non-negative
  // integers as unsigned, so the full 64-bit range passes and -1 does not.
  if (!line.contains("seed") || !line["seed"].is_number_unsigned()) return reader.fail("the seed must be a whole number from 0");
  header.seed = line["seed"].get<std::uint64_t>();
  if (!line.contains("digestEvery") || !reader.integer(line["digestEvery"], "digestEvery", every)) return false;
  if (every < 1 || every > std::numeric_limits<int>::max()) return reader.fail("digestEvery must be at least 1");
  header.digestEvery = static_cast<int>(every);
  if (!line.contains("screen") || !reader.screen(line["screen"], header.screen)) return reader.fail("the header has no screen");
  // Either map may be absent, and both hold nothing but text values. Settings are kept as they
  // are, while files are base64 in the line and raw bytes in the header, the reverse of
  // headerLine.
  for (const char* map : {"settings", "files"}) {
    if (!line.contains(map)) continue;
    if (!line[map].is_object()) return reader.fail(fmt::format("\"{0}\" must be an object", map));
    for (auto it = line[map].begin(); it != line[map].end(); ++it) {
      std::string value;
      if (!reader.text(it.value(), map, value)) return false;
      if (std::string_view(map) == "settings") {
        header.settings[it.key()] = value;
      } else {
        std::optional<std::string> bytes = Base64::decode(value);
        if (!bytes) return reader.fail("the file '" + it.key() + "' is not base64");
        header.files[it.key()] = std::move(*bytes);
      }
    }
  }
  return knownKeys(line, {"format", "version", "build", "seed", "digestEvery", "screen", "settings", "files"}, reader);
}

// Needs a line that contains "f" and a fresh frame, since absent fields leave the defaults in
// place. A previous of 0 means that no frame has been read yet.
bool readFrame(const Json& line, long long previous, int digestEvery, InputRecording::Frame& frame, LineReader& reader) {
  if (!reader.integer(line["f"], "the frame \"f\"", frame.number)) return false;
  if (frame.number > InputRecording::kMostFrames) {
    return reader.fail(fmt::format("frame {0} is beyond the {1} frames a recording can hold", frame.number,
                                   InputRecording::kMostFrames));
  }
  if (previous == 0 && frame.number != 1) return reader.fail("the first frame line must be frame 1");
  if (frame.number <= previous) {
    return reader.fail(fmt::format("frame {0} comes after frame {1}: frames must go up", frame.number, previous));
  }
  // By now the number is above previous and below the cap, so the subtraction cannot overflow.
  // With digestEvery 60 and previous 60, frames 61 to 120 pass and 121 fails.
  if (frame.number - previous > digestEvery) {
    return reader.fail(fmt::format("frame {0} comes {1} frames after frame {2}, but a recording has a line at least every "
                                   "{3} frames (digestEvery)",
                                   frame.number, frame.number - previous, previous, digestEvery));
  }
  if (line.contains("dt")) {
    if (!line["dt"].is_number()) return reader.fail("the frame length \"dt\" must be a number");
    const double seconds = line["dt"].get<double>();
    if (!std::isfinite(seconds) || seconds < 0.0) return reader.fail("the frame length \"dt\" must be a number of seconds from 0");
    frame.deltaTime = seconds;
  } else if (previous == 0) {
    // Later lines may leave the length out and inherit the last one given; the first has nothing
    // to inherit, and a player would advance it by 0 seconds.
    return reader.fail("the first frame must give its length \"dt\"");
  }
  if (line.contains("in")) {
    if (!line["in"].is_array()) return reader.fail("the events \"in\" must be a list");
    for (const Json& each : line["in"]) {
      InputEvent event;
      if (!reader.event(each, event)) return false;
      frame.events.push_back(event);
    }
  }
  if (line.contains("app")) {
    if (!line["app"].is_array()) return reader.fail("the notices \"app\" must be a list");
    for (const Json& each : line["app"]) {
      AppNotice notice;
      if (!reader.notice(each, notice)) return false;
      frame.notices.push_back(notice);
    }
  }
  if (line.contains("screen")) {
    ScreenShape screen;
    if (!reader.screen(line["screen"], screen)) return false;
    frame.screen = screen;
  }
  if (line.contains("d")) {
    std::uint64_t digest = 0;
    if (!reader.digest(line["d"], digest)) return false;
    frame.digest = digest;
  }
  return knownKeys(line, {"f", "dt", "in", "app", "screen", "d"}, reader);
}

bool readEnd(const Json& line, long long last, int digestEvery, InputRecording::End& end, LineReader& reader) {
  // The general message below survives only when "d" is absent, because the other checks in this
  // chain have already set a more exact one.
  if (!reader.integer(line["end"], "the frame count \"end\"", end.frames) || !line.contains("d") ||
      !reader.digest(line["d"], end.digest) || !knownKeys(line, {"end", "d"}, reader)) {
    return reader.fail("the end line needs \"end\" and \"d\"");
  }
  if (end.frames > InputRecording::kMostFrames) {
    return reader.fail(fmt::format("the end says {0} frames, beyond the {1} a recording can hold", end.frames,
                                   InputRecording::kMostFrames));
  }
  // Also refuses a negative count, since last is never below 0.
  if (end.frames < last) return reader.fail(fmt::format("the end says {0} frames, but frame {1} was recorded", end.frames, last));
  // Needed beside the distance rule below: with digestEvery 60, an end of 30 and no frame line
  // would pass that rule.
  if (last == 0 && end.frames > 0) return reader.fail(fmt::format("the end says {0} frames, but no frame was recorded", end.frames));
  // The frames after the last line may lack lines of their own, but no more than digestEvery of
  // them: with 60 and a last line at 120, an end of 150 passes and 181 fails.
  if (end.frames - last > digestEvery) {
    return reader.fail(fmt::format("the end says {0} frames, {1} after the last line's frame {2}, but a recording has a line "
                                   "at least every {3} frames (digestEvery)",
                                   end.frames, end.frames - last, last, digestEvery));
  }
  return true;
}

/// Why a line is more than a recording can hold, found before any of it is parsed (a parser
/// would take memory in proportion to its nesting and its values); none when it is within bounds.
std::optional<std::string> beyondBounds(std::string_view line, std::size_t longest) {
  // Comes first, so the scan below runs over a bounded number of bytes.
  if (line.size() > longest) return fmt::format("longer than {0} bytes: not a line of an input recording", longest);
  int depth = 0;
  // Starts at 1 for the root, then adds one for each opening bracket, comma and colon. For valid
  // JSON this never counts too few: [1,2] gives 3, the list and its two numbers, while an empty
  // list gives 2.
  std::size_t values = 1;
  bool inText = false;
  bool escaped = false;
  for (const char c : line) {
    // Brackets and commas inside a string are plain characters and must not count. The character
    // after a backslash is skipped, so an escaped quote does not end the string.
    if (inText) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inText = false;
      }
      continue;
    }
    if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > InputRecording::kDeepestNesting) {
        return fmt::format("nested deeper than {0}: not a line of an input recording", InputRecording::kDeepestNesting);
      }
      ++values;
    } else if (c == ']' || c == '}') {
      // A stray closer can take the depth below zero; such a line is left for the parser to
      // reject.
      --depth;
    } else if (c == ',' || c == ':') {
      ++values;
    }
    if (values > InputRecording::kMostValuesOnALine) {
      return fmt::format("more than {0} values: not a line of an input recording", InputRecording::kMostValuesOnALine);
    }
  }
  return std::nullopt;
}

/// One line as JSON, within the bounds; a key given twice in one object is damage like any other
/// (which of the two would count?).
std::optional<Json> parseLine(std::string_view text, std::size_t longest, LineReader& reader) {
  if (const std::optional<std::string> beyond = beyondBounds(text, longest)) {
    reader.fail(*beyond);
    return std::nullopt;
  }
  // One set of keys per object still open, innermost last, so a key may recur in a nested object:
  // {"a":{"a":1}} passes and {"a":1,"a":2} does not.
  std::vector<std::set<std::string>> openObjects;
  std::optional<std::string> repeated;
  const Json::parser_callback_t noteKeys = [&openObjects, &repeated](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      openObjects.emplace_back();
    } else if (event == Json::parse_event_t::object_end && !openObjects.empty()) {
      openObjects.pop_back();
    } else if (event == Json::parse_event_t::key && !openObjects.empty()) {
      std::string key = parsed.get<std::string>();
      // insert reports false in second when the key is already there. The first repeat is
      // remembered and reported after the parse, so a syntax error takes precedence.
      if (!openObjects.back().insert(key).second && !repeated) repeated = std::move(key);
    }
    // False would make the parser drop the element from the result.
    return true;
  };
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // next.
  Json line = Json::parse(text.begin(), text.end(), noteKeys, false);
  if (line.is_discarded()) {
    reader.fail("not a JSON object (damaged line?)");
    return std::nullopt;
  }
  if (!line.is_object()) {
    reader.fail("not a JSON object");
    return std::nullopt;
  }
  if (repeated) {
    reader.fail("the key \"" + *repeated + "\" is given twice (damaged line?)");
    return std::nullopt;
  }
  return line;
}

/// The lines of a text from a position on, without their line ends, blank ones passed over.
class Lines {
 public:
  // Holds a view, so the text must outlive this object and stay unchanged meanwhile.
  Lines(std::string_view text, std::size_t from) : text_(text), position_(from) {}

  std::optional<std::string_view> next() {
    while (position_ < text_.size()) {
      std::size_t stop = text_.find('\n', position_);
      // The last line may lack a line break. The position then ends one past the text's size,
      // which the loop condition treats as the end.
      if (stop == std::string_view::npos) stop = text_.size();
      std::string_view line = text_.substr(position_, stop - position_);
      position_ = stop + 1;
      // Blank lines are counted although they are passed over, so the number in an error message
      // matches the line in the text.
      ++number_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.find_first_not_of(" \t") != std::string_view::npos) return line;
    }
    return std::nullopt;
  }
  /// The 1-based number of the line `next` gave last, counted from the position given.
  int number() const { return number_; }
  // The offset just after the line given last, where a later Lines can resume.
  std::size_t position() const { return position_; }

 private:
  std::string_view text_;
  std::size_t position_;
  int number_ = 0;
};

}  // namespace

// Padded with zeros to the 16 digits that parseDigest insists on: 255 becomes 00000000000000ff.
std::string InputRecording::digestText(std::uint64_t digest) { return fmt::format("{0:016x}", digest); }

// Takes digits of either case. Sixteen of them fill 64 bits exactly, so the shift pushes no set
// bit out: after a 1, an "a" gives 1 * 16 + 10 = 26.
std::optional<std::uint64_t> InputRecording::parseDigest(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return value;
}

// Strings go through dump for their quotes and escapes. With its default settings dump throws on
// text that is not valid UTF-8, which concerns the build, the names and the settings; file
// contents are base64 by then.
std::string InputRecording::headerLine(const Header& header) {
  Json files = Json::object();
  for (const auto& [path, bytes] : header.files) files[path] = Base64::encode(bytes);
  Json settings = Json::object();
  for (const auto& [name, value] : header.settings) settings[name] = value;
  // Keys in the documented order (the library would sort them).
  return "{\"format\":" + Json(kFormat).dump() + ",\"version\":" + std::to_string(kVersion) +
                     ",\"build\":" + Json(header.build).dump() + ",\"seed\":" + std::to_string(header.seed) +
                     ",\"digestEvery\":" + std::to_string(header.digestEvery) + ",\"screen\":" + screenJson(header.screen).dump() +
                     ",\"settings\":" + settings.dump() + ",\"files\":" + files.dump() + "}";
}

// Leaves out whatever the frame does not have, which readFrame takes as absent. Frame 7 with
// nothing but a digest of 255 becomes {"f":7,"d":"00000000000000ff"}.
std::string InputRecording::frameLine(const Frame& frame) {
  std::string text = "{\"f\":" + std::to_string(frame.number);
  // The library writes a decimal that reads back as the same double, so a replay advances by
  // exactly the recorded length.
  if (frame.deltaTime) text += ",\"dt\":" + Json(*frame.deltaTime).dump();
  if (!frame.events.empty()) {
    Json events = Json::array();
    for (const InputEvent& event : frame.events) events.push_back(eventJson(event));
    text += ",\"in\":" + events.dump();
  }
  if (!frame.notices.empty()) {
    Json notices = Json::array();
    for (const AppNotice& notice : frame.notices) {
      notices.push_back(Json::array({notice.kind == AppNotice::Kind::Pause ? "pause" : "focus", notice.value}));
    }
    text += ",\"app\":" + notices.dump();
  }
  if (frame.screen) text += ",\"screen\":" + screenJson(*frame.screen).dump();
  if (frame.digest) text += ",\"d\":\"" + digestText(*frame.digest) + "\"";
  return text + "}";
}

std::string InputRecording::endLine(const End& end) {
  return "{\"end\":" + std::to_string(end.frames) + ",\"d\":\"" + digestText(end.digest) + "\"}";
}

// Writes the frames in the order of the vector, so they must already rise by number for
// Reader::open to accept the text.
std::string InputRecording::text() const {
  std::string all = headerLine(header) + "\n";
  for (const Frame& frame : frames) all += frameLine(frame) + "\n";
  if (end) all += endLine(*end) + "\n";
  return all;
}

// Parses the frames here just to check them and drops them again; the header, the end and the last
// frame's number are kept. A damaged line near the end therefore fails the opening, before a
// replay has begun.
Result<InputRecording::Reader> InputRecording::Reader::open(std::string text) {
  Reader reader;
  reader.text_ = std::move(text);
  Lines lines(reader.text_, 0);
  bool headerRead = false;
  long long last = 0;
  while (const std::optional<std::string_view> lineText = lines.next()) {
    const auto failure = [&lines](const std::string& why) { return Failure{fmt::format("line {0}: {1}", lines.number(), why)}; };
    // Blank lines may still follow the end line, because Lines passes over them.
    if (reader.end_) return failure("a line after the end line");
    LineReader check;
    // The first line has its own length limit, as it is the one that carries the files.
    const std::optional<Json> line = parseLine(*lineText, headerRead ? kLongestLine : kLongestHeaderLine, check);
    if (!line) return failure(check.error);
    if (!headerRead) {
      if (!readHeader(*line, reader.header_, check)) return failure(check.error);
      headerRead = true;
      // An offset and not a view, so it stays valid when the reader and its text are moved.
      reader.position_ = lines.position();
    } else if (line->contains("end")) {
      // A line with both "end" and "f" comes here and is refused by knownKeys.
      End end;
      if (!readEnd(*line, last, reader.header_.digestEvery, end, check)) return failure(check.error);
      reader.end_ = end;
    } else if (line->contains("f")) {
      Frame frame;
      if (!readFrame(*line, last, reader.header_.digestEvery, frame, check)) return failure(check.error);
      last = frame.number;
    } else {
      return failure("neither a frame (\"f\") nor the end (\"end\")");
    }
  }
  // Text made up of blank lines ends here too.
  if (!headerRead) return Failure{"line 1: empty: not an input recording"};
  reader.lastFrame_ = last;
  return reader;
}

Result<InputRecording::Reader> InputRecording::Reader::read(const std::string& path) {
  Result<std::string> text = FileSystem::readFile(path);
  if (!text) return text.failure();
  Result<Reader> reader = open(std::move(*text));
  if (!reader) return Failure{path + ": " + reader.error()};
  return reader;
}

std::optional<InputRecording::Frame> InputRecording::Reader::next() {
  Lines lines(text_, position_);
  const std::optional<std::string_view> lineText = lines.next();
  if (!lineText) return std::nullopt;
  // Every line was checked when the recording opened: what is not a frame is the end line.
  LineReader reader;
  // Parses the line a second time under the limits that open applied to it.
  const std::optional<Json> line = parseLine(*lineText, kLongestLine, reader);
  Frame frame;
  if (!line || !line->contains("f") || !readFrame(*line, previous_, header_.digestEvery, frame, reader)) return std::nullopt;
  // Moves on only after a frame was read. At the end line the position stays put, so further calls
  // keep returning nothing.
  position_ = lines.position();
  previous_ = frame.number;
  return frame;
}

Result<InputRecording> InputRecording::parse(std::string_view text) {
  // The reader takes its own copy, so the caller's text need not outlive this call.
  Result<Reader> reader = Reader::open(std::string(text));
  if (!reader) return reader.failure();
  InputRecording recording;
  recording.header = reader->header();
  recording.end = reader->end();
  while (std::optional<Frame> frame = reader->next()) recording.frames.push_back(std::move(*frame));
  return recording;
}

long long InputRecording::frameCount() const {
  // The end line can count frames beyond the last line: lines up to 120 and an end of 150 give
  // 150. Without an end line the answer is 120.
  if (end) return end->frames;
  return frames.empty() ? 0 : frames.back().number;
}

std::optional<std::uint64_t> InputRecording::storedDigest(long long frame) const {
  if (end && end->frames == frame) return end->digest;
  // Lines are in frame order.
  std::size_t low = 0;
  std::size_t high = frames.size();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (frames[middle].number < frame) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // A matching line may itself have been stored without a digest, which also gives none.
  if (low < frames.size() && frames[low].number == frame) return frames[low].digest;
  return std::nullopt;
}

}  // namespace platform
