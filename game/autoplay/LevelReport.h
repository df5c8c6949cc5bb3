#pragma once
// Watches the game's announcements and reports each level as it ends: the level number, the
// board's power at the race's first touch, how it ended (won, overheated, crashed), game seconds
// from that touch to the target height or the explosion, and the money after the level. It only
// listens, so a level played by the bot, by a player or by a replay reports the same line.
//
//   auto& report = platform::SceneObject::create("LevelReport").addComponent<LevelReport>();
//   report.setOnLevel([](const AutoPlayer::Result& result) { std::puts(AutoPlayer::line(result).c_str()); });

#include <functional>
#include <optional>
#include <vector>

#include "framework/core/Event.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/Events.h"
#include "platform/scene/Component.h"

class LevelReport : public platform::Component {
 public:
  using OnLevel = std::function<void(const AutoPlayer::Result&)>;

  void setOnLevel(OnLevel onLevel) { onLevel_ = std::move(onLevel); }
  /// Every level that ended, in order.
  const std::vector<AutoPlayer::Result>& results() const { return results_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void listen(bool on);
  void onRaceStart(platform::Object* sender, Orvel::Event<Events::Payload::RACE_STARTED>& event);
  void onCompleted(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_COMPLETED>& event);
  void onFailed(platform::Object* sender, Orvel::Event<Events::Payload::LEVEL_FAILED>& event);
  void finish(bool won);

  OnLevel onLevel_;
  std::vector<AutoPlayer::Result> results_;
  AutoPlayer::Result current_;
  std::optional<double> raceStart_;
  std::optional<double> raceEnd_;
};
