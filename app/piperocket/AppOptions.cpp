/*
 * Turns the command line into an AppOptions, or into one sentence saying what is wrong with it. A
 * loop takes the arguments in turn, checks values with the small parsers above it and stores them;
 * the checks after the loop then refuse options that do not fit together, so the order in which
 * options are typed does not matter to those checks. The parsers return nothing, or false, for bad
 * text and leave the wording to the caller. The first problem found is the one reported.
 */
#include "AppOptions.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "game/autoplay/AutoPlayer.h"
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
    // Checking after each digit keeps the sum far inside long long: the value before a step is at
    // most 2147483647, so the next is at most 21474836479. A text of any length therefore stops in
    // time, and 2147483648 is refused on its tenth digit.
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
  }
  // Zero drops out here, so 0 and 000 give none while 007 gives 7. The cast loses nothing, as the
  // loop has held the value to an int's range.
  return value > 0 ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
}
std::optional<std::uint64_t> parseSeed(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return static_cast<std::uint64_t>(std::strtoull(text.c_str(), nullptr, 10));
}

// "WxH": two sizes from 1 to AppOptions::kLargestWindow points.
bool parseWindowSize(const std::string& text, int& width, int& height) {
  // Splits at the first x, so 540x960 gives 540 and 960. A second x stays in the height part,
  // where parsePositive refuses it; a missing side, as in 540x, becomes an empty text and is
  // refused too.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const std::optional<int> w = parsePositive(text.substr(0, x));
  const std::optional<int> h = parsePositive(text.substr(x + 1));
  constexpr int kLargest = AppOptions::kLargestWindow;
  if (!w || !h || *w > kLargest || *h > kLargest) return false;
  // Written only once both sides have passed, so a refused size leaves the caller's width and
  // height as they were.
  width = *w;
  height = *h;
  return true;
}
// "T,R,B,L": four numbers of points from 0 to 1000, decimals allowed.
std::optional<platform::SafeAreaInsets> parseInsets(const std::string& text) {
  float values[4] = {};
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',', start);
    // A comma must follow each of the first three numbers and must not follow the fourth. With
    // 1,2,3 it is missing at i = 2, and with 1,2,3,4,5 there is one at i = 3; both are refused.
    if ((comma == std::string::npos) != (i == 3)) return std::nullopt;
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Only digits and dots get through, which shuts out other forms strtof would take: signs,
    // blanks, exponents, hexadecimal, inf and nan.
    if (part.empty() || part.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    values[i] = std::strtof(part.c_str(), &end);
    constexpr float kDeepest = 1000.0f;
    // strtof stops where the number ends, so 1.2.3 leaves end at the second dot and a lone dot
    // converts nothing; neither reaches the end of the part. A number too large for a float comes
    // back as infinity and fails the limit.
    if (end != part.c_str() + part.size() || !(values[i] <= kDeepest)) return std::nullopt;
    // Steps past the comma: for 47,0,34,0 the parts start at 0, 3, 5 and 8. After the fourth
    // number there is no comma, and the value set here is not used again.
    start = comma + 1;
  }
  return platform::SafeAreaInsets{values[0], values[1], values[2], values[3]};
}
}  // namespace

// Fills options in place and returns nothing on success. The caller must look at the message
// first, because after an error the options read earlier are already stored. An option given twice
// keeps its last value, and one not given keeps its default.
std::optional<std::string> AppOptions::parse(const std::vector<std::string>& arguments, AppOptions& options) {
  // balanceSeeds is a plain int that starts at 10, so its value cannot tell whether the option was
  // given. This flag can, and a check after the loop needs it.
  bool hasBalanceSeeds = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      // Does not end the parsing: the arguments after it are still checked, and a bad one is
      // returned as an error.
      options.help = true;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--frames") {
      // The pattern of the options that take a value: make sure a next argument exists, then step
      // onto it with ++i so that the loop does not read it as an option. From then on arguments[i]
      // is the value, which is why the messages can quote it.
      if (i + 1 >= arguments.size()) return "--frames needs a number of frames";
      const std::optional<int> frames = parsePositive(arguments[++i]);
      if (!frames) return "--frames needs a positive whole number, not '" + arguments[i] + "'";
      options.frames = frames;
    } else if (argument == "--data-dir") {
      if (i + 1 >= arguments.size()) return "--data-dir needs a directory";
      // An empty argument, such as a quoted shell variable that is unset, still counts as present,
      // so it needs a refusal of its own.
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
        return "--window needs a size WIDTHxHEIGHT from 1x1 to " + std::to_string(kLargestWindow) + "x" +
               std::to_string(kLargestWindow) + ", such as 540x960, not '" + arguments[i] + "'";
      }
      // Someone may type 540x960, which equals the default, so the size alone cannot show that the
      // option was given; the --replay check has to know.
      options.window = true;
    } else if (argument == "--screenshot") {
      if (i + 1 >= arguments.size()) return "--screenshot needs a file name";
      if (arguments[++i].empty()) return "--screenshot needs a file name, not an empty text";
      options.screenshot = arguments[i];
    } else if (argument == "--language") {
      if (i + 1 >= arguments.size()) return "--language needs a language tag such as de or pt-BR";
      // Only tests that the text reads as a language tag. The text is stored as typed, and whether
      // the game has that language is not decided here.
      if (!platform::SystemLanguage::fromLocaleName(arguments[++i])) {
        return "--language needs a language tag such as de, de-DE or pt_BR, not '" + arguments[i] + "'";
      }
      options.language = arguments[i];
    } else if (argument == "--debug-panel") {
      options.debugPanel = true;
    } else if (argument == "--memory") {
      options.memory = true;
    } else if (argument == "--watch-assets") {
      options.watchAssets = true;
    } else if (argument == "--scene") {
      if (i + 1 >= arguments.size()) return "--scene needs a scene's name, such as Puzzle";
      if (arguments[++i].empty()) return "--scene needs a scene's name, not an empty text";
      options.scene = arguments[i];
    } else if (argument == "--bot-until") {
      if (i + 1 >= arguments.size()) return "--bot-until needs a stage: bag, puzzle, ignition, race, end or failed";
      const std::string& stage = arguments[++i];
      // AutoPlayer decides which stages exist, while both messages and the usage text spell the
      // names out, so a new stage has to be added to those texts as well.
      if (!AutoPlayer::stageNamed(stage)) {
        return "--bot-until needs a stage: bag, puzzle, ignition, race, end or failed, not '" + stage + "'";
      }
      options.botUntil = stage;
    } else if (argument == "--balance-report") {
      if (i + 1 >= arguments.size()) return "--balance-report needs a directory";
      if (arguments[++i].empty()) return "--balance-report needs a directory, not an empty text";
      options.balanceReport = arguments[i];
    } else if (argument == "--balance-seeds") {
      if (i + 1 >= arguments.size()) return "--balance-seeds needs a number of seeds";
      const std::optional<int> seeds = parsePositive(arguments[++i]);
      // BalanceRun plays one game per seed in each of its three regimes, so the limit means 3000
      // games and the default of 10 means 30.
      constexpr int kMostSeeds = 1000;
      if (!seeds || *seeds > kMostSeeds) return "--balance-seeds needs a whole number from 1 to 1000, not '" + arguments[i] + "'";
      options.balanceSeeds = *seeds;
      hasBalanceSeeds = true;
    } else if (argument == "--record") {
      if (i + 1 >= arguments.size()) return "--record needs a file name";
      if (arguments[++i].empty()) return "--record needs a file name, not an empty text";
      options.record = arguments[i];
    } else if (argument == "--replay") {
      if (i + 1 >= arguments.size()) return "--replay needs a recording's file name";
      if (arguments[++i].empty()) return "--replay needs a file name, not an empty text";
      options.replay = arguments[i];
    } else if (argument == "--digest-every") {
      if (i + 1 >= arguments.size()) return "--digest-every needs a number of frames";
      const std::optional<int> every = parsePositive(arguments[++i]);
      if (!every) return "--digest-every needs a positive whole number, not '" + arguments[i] + "'";
      options.digestEvery = every;
    } else if (argument == "--bot-style") {
      if (i + 1 >= arguments.size()) return "--bot-style needs a style: steady, reckless, fickle or novice";
      const std::string& style = arguments[++i];
      // The styles are compared by name here; a new one has to be added to this test, to both
      // messages and to the usage text.
      if (style != "steady" && style != "reckless" && style != "fickle" && style != "novice") {
        return "--bot-style needs a style: steady, reckless, fickle or novice, not '" + style + "'";
      }
      options.botStyle = style;
    } else if (argument == "--safe-area") {
      if (i + 1 >= arguments.size()) return "--safe-area needs insets T,R,B,L in points, such as 47,0,34,0";
      const std::optional<platform::SafeAreaInsets> insets = parseInsets(arguments[++i]);
      if (!insets) {
        return "--safe-area needs four insets T,R,B,L from 0 to 1000 points, such as 47,0,34,0, not '" + arguments[i] + "'";
      }
      options.safeArea = insets;
    } else if (argument == "--layout-report") {
      if (i + 1 >= arguments.size()) return "--layout-report needs a screen size such as 390x844";
      // Locals, so that a layout size does not touch windowWidth and windowHeight.
      int width = 0, height = 0;
      if (!parseWindowSize(arguments[++i], width, height)) {
        return "--layout-report needs a size WIDTHxHEIGHT in points from 1x1 to 16384x16384, such as 390x844, not '" +
               arguments[i] + "'";
      }
      options.layoutReport = std::make_pair(width, height);
    } else {
      return "unknown option '" + argument + "'";
    }
  }
  // From here on the options are checked against each other, and the first clash ends the parsing.
  // Later checks can lean on earlier ones: past this line, a stage implies a screenshot.
  if (options.botUntil && !options.screenshot) return "--bot-until goes with --screenshot";
  if (options.botUntil && options.autoplay) return "--bot-until and --autoplay do not go together";
  if (options.botUntil && options.scene) return "--bot-until plays the game from its first scene; it does not go with --scene";
  if (hasBalanceSeeds && !options.balanceReport) return "--balance-seeds goes with --balance-report";
  // --seed is not refused, as it gives the first seed of the report.
  if (options.balanceReport &&
      (options.autoplay || options.scene || options.screenshot || options.botUntil || options.record || options.replay)) {
    return "--balance-report plays its own games headless; it does not go with --autoplay, --scene, --screenshot, "
           "--bot-until, --record or --replay";
  }
  if (options.botStyle && !options.autoplay) return "--bot-style goes with --autoplay";
  // The first refused option in the table's order is the one named. Options absent from the table
  // are handled elsewhere: --bot-style and --memory need --autoplay, --balance-seeds needs
  // --balance-report, and --layout-report and --safe-area have their own checks against a replay.
  // --digest-every stays allowed.
  if (options.replay) {
    // The recording holds the run: what it started from and everything that happened.
    for (const auto& [given, name] : {std::pair<bool, const char*>{options.autoplay.has_value(), "--autoplay"},
                                      {options.record.has_value(), "--record"},
                                      {options.scene.has_value(), "--scene"},
                                      {options.seed.has_value(), "--seed"},
                                      {options.language.has_value(), "--language"},
                                      {options.dataDirectory.has_value(), "--data-dir"},
                                      {options.frames.has_value(), "--frames"},
                                      {options.screenshot.has_value(), "--screenshot"},
                                      {options.botUntil.has_value(), "--bot-until"},
                                      {options.balanceReport.has_value(), "--balance-report"},
                                      {options.window, "--window"},
                                      {options.headless, "--headless"},
                                      {options.debugPanel, "--debug-panel"},
                                      {options.watchAssets, "--watch-assets"}}) {
      if (given) return std::string("--replay takes the run from the recording; it does not go with ") + name;
    }
  }
  if (options.memory && !options.autoplay) return "--memory goes with --autoplay";
  // --bot-until needs no mention, because it requires --screenshot, which is refused here.
  // --safe-area may be combined with the report and supplies its insets.
  if (options.layoutReport && (options.autoplay || options.scene || options.screenshot || options.record ||
                               options.replay || options.balanceReport || options.frames)) {
    return "--layout-report plays the first level headless by itself; it does not go with --autoplay, --scene, "
           "--screenshot, --record, --replay, --balance-report or --frames";
  }
  if (options.safeArea && (options.replay || options.balanceReport)) {
    return "--safe-area does not go with --replay or --balance-report, which bring their own screens";
  }
  // The table above already refuses --watch-assets with --replay, so only the two reports are left
  // to test.
  if (options.watchAssets && (options.balanceReport || options.layoutReport)) {
    return "--watch-assets does not go with --balance-report or --layout-report";
  }
  return std::nullopt;
}

// Returns the whole help as one text joined from adjacent literals. The defaults in it, such as
// 540x960 and 10 seeds, are typed by hand while the real ones stand in AppOptions.h, so a change
// there has to be repeated here.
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
         "                    (bag: the puzzle begun, the bag full; puzzle: the board built;\n"
         "                    ignition: the start sequence half run; race: halfway up; end:\n"
         "                    the level won; failed: overheated),\n"
         "                    then the run goes on offscreen for --frames frames\n"
         "  --memory          with --autoplay: after each level a line 'memory: level=N\n"
         "                    peak_kb=P resident_kb=R', the process's resident high-water mark\n"
         "                    and resident size (where the system tells them)\n"
         "  --seed S          seed every random choice, so that a run repeats exactly\n"
         "  --balance-report DIR\n"
         "                    the bot plays every level with several seeds, without upgrades,\n"
         "                    buying them and with top upgrades, and writes DIR/report.md, its\n"
         "                    CSV files and PNG charts (python3-matplotlib); --seed S is the first\n"
         "  --balance-seeds N seeds per upgrade regime of the balance report (default 10)\n"
         "  --language TAG    play in the language TAG (de, de-DE, pt_BR, ...) instead of the\n"
         "                    device's; languages the game lacks show English\n"
         "  --debug-panel     a three-finger hold on the upper half opens the debug panel\n"
         "                    (always on in debug builds)\n"
         "  --record FILE     record the run's input, frame by frame, with the seed, this build's\n"
         "                    version and the starting save, to FILE (a text file, JSON Lines)\n"
         "  --replay FILE     play a recording back headless from its starting save (in a fresh\n"
         "                    directory) and check its digests; stops at the first frame whose\n"
         "                    state differs, naming it (exit status 3)\n"
         "  --digest-every N  print the digest of the game's state every N frames (and, with\n"
         "                    --record, store it that often; 10 otherwise)\n"
         "  --bot-style STYLE with --autoplay: steady (the default), reckless (never lets go in\n"
         "                    the race, so the rocket overheats), fickle (pulls a part back\n"
         "                    off the board before plugging it in again) or novice (quick\n"
         "                    clicks, a first hold shorter than the ignition, a release\n"
         "                    mid-climb; its timing follows --seed)\n"
         "  --safe-area T,R,B,L\n"
         "                    simulate a phone's notch and home bar: the points taken from the\n"
         "                    top, right, bottom and left edge (such as 47,0,34,0)\n"
         "  --layout-report WxH\n"
         "                    play the first level headless on a WxH-point screen (with\n"
         "                    --safe-area: its insets) as level 999 with 999.9 billion money (with\n"
         "                    --data-dir: as saved there), and print one JSON line per element\n"
         "                    that shows text or takes touches at the start of each phase; exit\n"
         "                    status 1, naming each, when one breaks the layout's rules (outside\n"
         "                    the safe area, overlapping, a touch target under 44 x 44 points, a\n"
         "                    text cut off)\n"
         "  --watch-assets    watch assets/data while the game runs: an edited JSON file is\n"
         "                    checked, taken and the current level built again from it; a bad\n"
         "                    edit is named in the log and the game keeps the last good data\n"
         "  --help            show this help\n";
}
