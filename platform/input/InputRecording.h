#pragma once
// A game as the engine's input layer received it, frame by frame, and its text form: JSON Lines,
// one object per line, so a recording reads in any editor and fits in a bug report.
//
//   {"format":"input-recording","version":1,"build":"0.1.0","seed":7,"digestEvery":10,
//    "screen":[1080,1920,480,0,0,1080,1920],"settings":{"scene":"Main"},"files":{"savedata/x":"AAEC"}}
//   {"f":1,"dt":0.016666666666666666,"d":"9c1e0c0a3b5d7f21"}
//   {"f":42,"in":[["t",0,"began",540,960]],"d":"..."}
//   {"f":43,"in":[["t",0,"ended",540,960]],"app":[["pause",true]],"d":"..."}
//   {"end":2210,"d":"..."}
//
// The first line is the header: the seed, the build that recorded, the screen (width, height,
// dpi, then the safe area's x, y, width and height), the app's own settings (strings) and the
// starting files of the data directory (relative path -> base64 of the bytes). Then one line for
// each frame (numbered from 1) that had input ("in"), application notices ("app", pause and focus,
// delivered before that frame), a new screen ("screen"), a frame length other than the previous
// frame's ("dt", real seconds), or a digest to check ("d", 16 hex digits of the game's state at
// the frame's end, stored every `digestEvery` frames and on every line written). Frame 1 always has
// a line with its length; a frame without a line repeats the previous frame's length, and no more
// than `digestEvery` frames pass without a line. The last line gives the number of frames and the
// final digest; a recording cut short (the game crashed) has none.
//
// What a recording can hold is bounded, so that reading a damaged or hostile one takes time and
// memory in proportion to its size: at most kMostFrames frames (a run's frame counter is an int),
// lines of at most kLongestHeaderLine (the header carries the save) or kLongestLine bytes, nested
// at most kDeepestNesting deep, with at most kMostValuesOnALine values, and no key twice in one
// object.
//
// Events: ["t", finger, phase, x, y] a touch (phase began, moved, stationary, ended, canceled);
// ["b", button, down, x, y] a mouse button; ["m", x, y] a mouse move; ["k", key, down] a key
// (the KeyCode's name: "Space", "A", "F12"). Positions are pixels from the lower-left corner.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/math/Rect.h"
#include "platform/storage/Result.h"

namespace platform {

struct ScreenShape {
  int width = 0;
  int height = 0;
  float dpi = 0.0f;
  Rect safeArea;

  bool operator==(const ScreenShape& other) const {
    return width == other.width && height == other.height && dpi == other.dpi && safeArea.x == other.safeArea.x &&
           safeArea.y == other.safeArea.y && safeArea.width == other.safeArea.width &&
           safeArea.height == other.safeArea.height;
  }
  bool operator!=(const ScreenShape& other) const { return !(*this == other); }
};

struct AppNotice {
  enum class Kind { Pause, Focus };
  Kind kind = Kind::Pause;
  bool value = false;

  bool operator==(const AppNotice& other) const { return kind == other.kind && value == other.value; }
};

class InputRecording {
 public:
  static constexpr std::string_view kFormat = "input-recording";
  static constexpr int kVersion = 1;

  static constexpr long long kMostFrames = std::numeric_limits<int>::max();
  static constexpr std::size_t kLongestHeaderLine = 8 * 1024 * 1024;
  static constexpr std::size_t kLongestLine = 1024 * 1024;
  /// The format nests three deep (a frame's events); the rest is room for later versions.
  static constexpr int kDeepestNesting = 8;
  static constexpr std::size_t kMostValuesOnALine = 100000;

  struct Header {
    std::string build;
    std::uint64_t seed = 0;
    /// Frames between stored digests (lines written for input carry one too).
    int digestEvery = 1;
    ScreenShape screen;
    std::map<std::string, std::string> settings;
    /// Relative path under the data directory -> the file's bytes.
    std::map<std::string, std::string> files;
  };

  struct Frame {
    /// 1 for the first frame recorded.
    long long number = 0;
    /// Real seconds of the frame; none when it repeats the previous frame's.
    std::optional<double> deltaTime;
    std::vector<InputEvent> events;
    std::vector<AppNotice> notices;
    std::optional<ScreenShape> screen;
    std::optional<std::uint64_t> digest;
  };

  struct End {
    long long frames = 0;
    std::uint64_t digest = 0;
  };

  Header header;
  /// The frames that have a line, in order.
  std::vector<Frame> frames;
  /// Missing when the recording was cut short.
  std::optional<End> end;

  // Text form ------------------------------------------------------------------------------------

  static std::string headerLine(const Header& header);
  static std::string frameLine(const Frame& frame);
  static std::string endLine(const End& end);
  /// The whole recording, one line each.
  std::string text() const;

  /// Reads a recording; a failure names the line (1-based) and what is wrong with it.
  static Result<InputRecording> parse(std::string_view text);

  /// Frames the recording covers: its end line's count, or the last recorded frame's.
  long long frameCount() const;
  /// The digest the recording stored for `frame`, if any.
  std::optional<std::uint64_t> storedDigest(long long frame) const;

  /// A recording read one frame line at a time: it holds the text and the header, never every
  /// frame at once, so a long recording costs little more than its text. Every line is checked
  /// when it opens; `next` then hands the frame lines out in order.
  class Reader {
   public:
    /// A failure names the line (1-based) and what is wrong with it.
    static Result<Reader> open(std::string text);
    static Result<Reader> read(const std::string& path);

    const Header& header() const { return header_; }
    const std::optional<End>& end() const { return end_; }
    /// Frames the recording covers: its end line's count, or the last frame line's number.
    long long frameCount() const { return end_ ? end_->frames : lastFrame_; }
    /// The next frame line; none after the last.
    std::optional<Frame> next();

   private:
    Reader() = default;

    std::string text_;
    Header header_;
    std::optional<End> end_;
    long long lastFrame_ = 0;
    /// Where `next` reads on, and the number of the frame line it gave last.
    std::size_t position_ = 0;
    long long previous_ = 0;
  };

  /// 16 lower-case hex digits.
  static std::string digestText(std::uint64_t digest);
  static std::optional<std::uint64_t> parseDigest(std::string_view text);
};

}  // namespace platform
