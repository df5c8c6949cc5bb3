#include "AppOptions.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/device/SystemLanguage.h"

namespace {
/// A number of decimal digits from 1 up to the largest int (leading zeros allowed); none for
/// anything else, signs and blanks included.
std::optional<int> parsePositive(const std::string& text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
  }
  return value > 0 ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
}
std::optional<std::uint64_t> parseSeed(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return static_cast<std::uint64_t>(std::strtoull(text.c_str(), nullptr, 10));
}

// "WxH": two sizes from 1 to 16384 points.
bool parseWindowSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const std::optional<int> w = parsePositive(text.substr(0, x));
  const std::optional<int> h = parsePositive(text.substr(x + 1));
  constexpr int kLargest = 16384;
  if (!w || !h || *w > kLargest || *h > kLargest) return false;
  width = *w;
  height = *h;
  return true;
}
}  // namespace

std::optional<std::string> AppOptions::parse(const std::vector<std::string>& arguments, AppOptions& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--frames") {
      if (i + 1 >= arguments.size()) return "--frames needs a number of frames";
      const std::optional<int> frames = parsePositive(arguments[++i]);
      if (!frames) return "--frames needs a positive whole number, not '" + arguments[i] + "'";
      options.frames = frames;
    } else if (argument == "--data-dir") {
      if (i + 1 >= arguments.size()) return "--data-dir needs a directory";
      if (arguments[++i].empty()) return "--data-dir needs a directory, not an empty text";
      options.dataDirectory = arguments[i];
    } else if (argument == "--autoplay") {
      if (i + 1 >= arguments.size()) return "--autoplay needs a number of levels";
      const std::optional<int> levels = parsePositive(arguments[++i]);
      if (!levels) return "--autoplay needs a positive whole number, not '" + arguments[i] + "'";
      options.autoplay = levels;
    } else if (argument == "--seed") {
      if (i + 1 >= arguments.size()) return "--seed needs a number";
      const std::optional<std::uint64_t> seed = parseSeed(arguments[++i]);
      if (!seed) return "--seed needs a whole number of at most 18 digits, not '" + arguments[i] + "'";
      options.seed = seed;
    } else if (argument == "--window") {
      if (i + 1 >= arguments.size()) return "--window needs a size such as 540x960";
      if (!parseWindowSize(arguments[++i], options.windowWidth, options.windowHeight)) {
        return "--window needs a size WIDTHxHEIGHT from 1x1 to 16384x16384, such as 540x960, not '" + arguments[i] + "'";
      }
    } else if (argument == "--screenshot") {
      if (i + 1 >= arguments.size()) return "--screenshot needs a file name";
      if (arguments[++i].empty()) return "--screenshot needs a file name, not an empty text";
      options.screenshot = arguments[i];
    } else if (argument == "--language") {
      if (i + 1 >= arguments.size()) return "--language needs a language tag such as de or pt-BR";
      if (!platform::SystemLanguage::fromLocaleName(arguments[++i])) {
        return "--language needs a language tag such as de, de-DE or pt_BR, not '" + arguments[i] + "'";
      }
      options.language = arguments[i];
    } else if (argument == "--debug-panel") {
      options.debugPanel = true;
    } else if (argument == "--memory") {
      options.memory = true;
    } else if (argument == "--scene") {
      if (i + 1 >= arguments.size()) return "--scene needs a scene's name, such as Puzzle";
      if (arguments[++i].empty()) return "--scene needs a scene's name, not an empty text";
      options.scene = arguments[i];
    } else if (argument == "--bot-until") {
      if (i + 1 >= arguments.size()) return "--bot-until needs a stage: puzzle, race or end";
      const std::string& stage = arguments[++i];
      if (stage != "puzzle" && stage != "race" && stage != "end") {
        return "--bot-until needs a stage: puzzle, race or end, not '" + stage + "'";
      }
      options.botUntil = stage;
    } else {
      return "unknown option '" + argument + "'";
    }
  }
  if (options.botUntil && !options.screenshot) return "--bot-until goes with --screenshot";
  if (options.botUntil && options.autoplay) return "--bot-until and --autoplay do not go together";
  if (options.botUntil && options.scene) return "--bot-until plays the game from its first scene; it does not go with --scene";
  if (options.memory && !options.autoplay) return "--memory goes with --autoplay";
  return std::nullopt;
}

std::string AppOptions::usage() {
  return "Usage: piperocket [options]\n"
         "\n"
         "Pipe Rocket: connect pipe parts to power your rocket, then race to the top.\n"
         "\n"
         "Options:\n"
         "  --headless        run without a window (the default when there is no display)\n"
         "  --frames N        run N frames, then quit\n"
         "  --window WxH      the window's size in screen points (default 540x960)\n"
         "  --screenshot FILE write the last frame as a PNG to FILE (with --frames N: frame N); F12\n"
         "                    writes one while playing (to FILE, or piperocket-<frame>.png).\n"
         "                    Renders without a display too, through SDL's offscreen driver\n"
         "  --scene NAME      start on the scene NAME (Puzzle: the pipe board alone) instead of\n"
         "                    the game's first screen\n"
         "  --data-dir DIR    keep saves and preferences in DIR (otherwise $PIPEROCKET_DATA_DIR,\n"
         "                    $XDG_DATA_HOME/piperocket or ~/.local/share/piperocket)\n"
         "  --autoplay N      a bot plays N levels headless and prints one line per level\n"
         "                    (its saves go to a fresh directory unless --data-dir is given)\n"
         "  --bot-until STAGE with --screenshot: the bot first plays the first level up to STAGE\n"
         "                    (puzzle: the board built; race: halfway up; end: the level won),\n"
         "                    then the run goes on offscreen for --frames frames\n"
         "  --memory          with --autoplay: after each level a line 'memory: level=N\n"
         "                    peak_kb=P resident_kb=R', the process's resident high-water mark\n"
         "                    and resident size (where the system tells them)\n"
         "  --seed S          seed every random choice, so that a run repeats exactly\n"
         "  --language TAG    play in the language TAG (de, de-DE, pt_BR, ...) instead of the\n"
         "                    device's; languages the game lacks show English\n"
         "  --debug-panel     a three-finger hold on the upper half opens the debug panel\n"
         "                    (always on in debug builds)\n"
         "  --help            show this help\n";
}
