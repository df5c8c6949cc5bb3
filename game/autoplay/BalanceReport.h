#pragma once
// What the bot's runs say about the authored levels: per level and upgrade regime the race
// seconds (min / median / max), how often the player crossed the line ahead of every AI rocket,
// and what the money would have bought. Written as a Markdown report and as the CSV files the
// chart script (tools/balance_charts.py) reads.

#include <cstdint>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"

class BalanceReport {
 public:
  /// How the player's upgrades come: never, bought by the bot on the panel before each level
  /// with the money it has, or set to `topUpgrades` in the save before the first level.
  enum class Regime { None, Bought, Top };
  static constexpr int REGIME_COUNT = 3;
  static const char* regimeName(Regime regime);

  /// An authored level as the report shows it.
  struct Level {
    int number = 0;
    float height = 0.0f;
    float reward = 0.0f;
  };

  /// The figures of one level in one regime, over every seed.
  struct Row {
    int runs = 0;
    float power = 0.0f;
    float minSeconds = 0.0f;
    float medianSeconds = 0.0f;
    float maxSeconds = 0.0f;
    /// Share of the runs finished in first place; 0 without runs.
    float winRate = 0.0f;
    /// Runs that reached the target height (first place or not).
    int finished = 0;
    int opponents = 0;
    float medianMoney = 0.0f;
    /// The median upgrade levels the race was flown with.
    int speedLevel = 1;
    int coolerLevel = 1;
  };

  /// Upgrade levels from (`speed`, `cooler`) after `money` is spent by the bot's policy.
  struct Upgrades {
    int speed = 1;
    int cooler = 1;
    float moneyLeft = 0.0f;
  };
  static Upgrades spend(float money, int speed, int cooler);
  /// The upgrades everything a run through `levels` earns buys, from the start's `money`: the
  /// top regime's levels.
  static Upgrades topUpgrades(const std::vector<Level>& levels, float money);

  BalanceReport(std::vector<Level> levels, Upgrades top, std::vector<std::uint64_t> seeds);

  Upgrades top() const { return top_; }

  void add(Regime regime, std::uint64_t seed, const AutoPlayer::Result& result);
  /// The race shown as the heat profile.
  void setProfile(Regime regime, std::uint64_t seed, AutoPlayer::Result result);

  /// Over the results added for level `number` (1-based) in `regime`.
  Row row(Regime regime, int number) const;

  /// "report.md": a table row per level, the charts, how it was made.
  std::string markdown() const;
  /// "runs.csv": one line per level played.
  std::string runsCsv() const;
  /// "levels.csv": one line per level and regime, the rows.
  std::string levelsCsv() const;
  /// "race.csv": the profile race, one line per frame.
  std::string raceCsv() const;

  /// The PNG files the chart script writes next to the report.
  static const std::vector<std::string>& chartFiles();

 private:
  struct Run {
    Regime regime = Regime::None;
    std::uint64_t seed = 0;
    AutoPlayer::Result result;
  };

  std::vector<Level> levels_;
  Upgrades top_;
  std::vector<std::uint64_t> seeds_;
  std::vector<Run> runs_;
  Run profile_;
};
