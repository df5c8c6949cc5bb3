#pragma once
// The texts of a place in the race, in the player's language: live "2/4", and at the end "1st" or
// "3rd of 5".

#include <string>

class PlaceText {
 public:
  PlaceText() = delete;

  /// "2/4"; empty for a place of 0.
  static std::string live(int place, int rockets);
  /// "1st", "2nd", "3rd", "4th", ... through the language tables.
  static std::string ordinal(int place);
  /// "1st" for the winner, else "3rd of 5"; empty for a place of 0.
  static std::string atFinish(int place, int rockets);
};
