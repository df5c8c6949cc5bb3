#pragma once
// The player's place in the race, live: "2/4" over a bar along the screen's side on which a marker
// per rocket climbs from the pad (bottom) to the target height (top), the player's drawn in its
// own colour and in front. Shown while the race is on.

#include <vector>

#include "game/ui/RaceWidgetUI.h"
#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class RaceStandingsUI : public RaceWidgetUI {
 public:
  void setParts(platform::Text& place, platform::RectTransform& track);
  void setMarkerColors(platform::Color player, platform::Color rival);
  /// The markers on the track: the player's first.
  const std::vector<platform::Ref<platform::RectTransform>>& markers() const { return _markers; }

 protected:
  bool shows(const IRaceView& race) const override { return race.rockets() > 0 && race.isRacing(); }
  void refresh(const IRaceView& race) override;

 private:
  void buildMarkers(int count);

  platform::Ref<platform::Text> _place;
  platform::Ref<platform::RectTransform> _track;
  std::vector<platform::Ref<platform::RectTransform>> _markers;
  platform::Color _playerColor = platform::Color::white();
  platform::Color _rivalColor = platform::Color::white();
};
