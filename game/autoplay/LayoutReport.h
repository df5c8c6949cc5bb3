#pragma once
// What the player sees of the game's layout, checked from outside: every element that shows text
// or takes a touch, at the start of each phase of a level, with its rectangle on the screen and
// the screen's safe area, in points from the top-left corner. The rules every phone shape must
// keep: inside the safe area, touch targets of at least 44 x 44 points, nothing overlapping
// another (parts may touch parts), and every text whole within its box.
//
//   LayoutReport::Run run = LayoutReport::play(engine, PipeCatalog::load());
//   for (const auto& element : run.elements) std::puts(LayoutReport::line(element).c_str());
//   for (const auto& problem : LayoutReport::problems(run.elements)) std::fputs(problem.c_str(), stderr);

#include <string>
#include <vector>

#include "game/content/PipeCatalog.h"
#include "platform/math/Rect.h"

namespace platform {
class Engine;
}

class LayoutReport {
 public:
  /// The smallest side of a touch target, in points: a fingertip.
  static constexpr float MIN_TOUCH_POINTS = 44.0f;
  /// The level and money the report plays as, so that the widest texts show: "Level 999" and a
  /// money text at least as wide as "999.9B".
  static constexpr int REPORT_LEVEL = 999;
  static constexpr float REPORT_MONEY = 999.9e9f;

  struct Element {
    /// "initial", "puzzle", "race" or "end".
    std::string phase;
    /// "button", "toggle", "part" (of the pipe bag or the board) or "text".
    std::string kind;
    /// The object's path under its canvas ("Panel/DataPanel/RaceButton"), or the part's name.
    std::string name;
    /// As drawn, in points from the top-left corner: a text's glyphs (or the panel it sits on),
    /// a part's projected bounds.
    platform::Rect rect;
    /// The safe area then, in the same points.
    platform::Rect safe;
    /// A text of it (its own, or one inside its button) that does not fit its box.
    bool textCutOff = false;
  };

  struct Run {
    std::vector<Element> elements;
    /// Phases the level did not reach, each named ("the race did not begin").
    std::vector<std::string> failures;
  };

  /// Every element on the screen now, as the phase `phase`.
  static std::vector<Element> collect(const std::string& phase);

  /// Plays the current level through its four phases with the bot's scripted pointer (on the
  /// engine's manual clock), collecting each phase once its camera has arrived and its widgets
  /// have come in: the initial phase, the puzzle with the bag full (and what shows there once the
  /// board's power allows a race, the RACE button), the race (and what its first hold shows, the
  /// start sequence's gauge), the end.
  static Run play(platform::Engine& engine, PipeCatalog catalog);

  /// {"phase": "puzzle", "kind": "button", "name": "...", "rect": [x, y, w, h], "safe": [x, y, w, h]}
  static std::string line(const Element& element);
  /// Each broken rule, one sentence naming the phase and the elements.
  static std::vector<std::string> problems(const std::vector<Element>& elements);
};
