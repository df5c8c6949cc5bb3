#pragma once
// Short display texts for large amounts (1.5K, $2M) and the screen-shape tests screens use to pick
// a layout, measured against a 1080-pixel-wide reference screen.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

class AppUtility {
 public:
  /// "$1.5K", "2M", "999": the largest unit the rounded amount reaches, two decimals at most,
  /// written with one decimal when it has a fraction. Non-finite amounts give "ERR".
  static std::string AbbreviateNumber(float number, bool showCurrency = true);

  /// {price still to pay after `currentAd` of `maxAd` watched advertisements, price share of one
  /// advertisement}. With `maxAd` 0 the first is the whole cost and the second is infinite.
  static std::array<float, 2> CalculateSocialItemCostByAd(int cost, float currentAd, float maxAd);

  // ---- Screen shape (the running engine's screen) ----------------------------------------------
  /// Aspect (width / height) of 0.7 or more.
  static bool isIPad();
  /// Aspect below 0.5.
  static bool isIPhoneX();
  /// Exactly 640 x 1136 pixels.
  static bool isPhone5s();
  /// 1080 / screen width: how much further a pixel move goes than on the reference screen.
  static float MOVEMENT_FACTOR();

 private:
  /// Whole numbers in their default text, others grouped with one decimal ("1,234.6").
  static std::string RoundTheNumber(float value);

  static constexpr float REF_WIDTH_RES = 1080.0f;
  /// Largest unit first.
  static constexpr std::array<std::pair<std::int64_t, const char*>, 3> abbrevations{
      {{1000000000, "B"}, {1000000, "M"}, {1000, "K"}}};
};
