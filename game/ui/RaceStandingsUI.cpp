/*
 * Writes the live place and keeps one marker for each entry of the race's climbs. refresh rebuilds
 * the markers when the number of climbs changes, then sets their heights by index, so both lists
 * must hold the rockets in the same order, the player first.
 */
#include "game/ui/RaceStandingsUI.h"

#include "game/ui/PlaceText.h"
#include "game/ui/UISprites.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kRivalMarker = 34.0f;
constexpr float kPlayerMarker = 50.0f;
}  // namespace

void RaceStandingsUI::setParts(platform::Text& place, platform::RectTransform& track) {
  _place = place;
  _track = track;
}

void RaceStandingsUI::setMarkerColors(platform::Color player, platform::Color rival) {
  _playerColor = player;
  _rivalColor = rival;
}

// The player's marker is made last so that it is drawn over the rivals it passes.
void RaceStandingsUI::buildMarkers(int count) {
  for (const auto& marker : _markers) {
    if (marker) platform::Object::destroy(marker->sceneObject());
  }
  // Sized before the track is checked, so that refresh can index a marker for every climb and skip
  // the empty ones.
  _markers.assign(static_cast<std::size_t>(count), {});
  platform::RectTransform* track = _track.get();
  if (!track) return;
  // For a count of 3 this makes the markers 2, 1, 0, yet stores each in its own slot: creation
  // order sets what is drawn in front, while the index still matches the climb.
  for (int i = count - 1; i >= 0; --i) {
    const bool player = i == 0;
    const float size = player ? kPlayerMarker : kRivalMarker;
    platform::SceneObject& object =
        platform::SceneObject::create<platform::RectTransform>(player ? "PlayerMarker" : "RivalMarker", *track);
    auto& rect = static_cast<platform::RectTransform&>(object.transform());
    rect.setSizeDelta({size, size});
    auto& image = object.addComponent<platform::Image>();
    image.setSprite(UISprites::circle(size));
    image.setColor(player ? _playerColor : _rivalColor);
    image.setRaycastTarget(false);
    _markers[static_cast<std::size_t>(i)] = rect;
  }
}

void RaceStandingsUI::refresh(const IRaceView& race) {
  if (platform::Text* place = _place.get()) place->setText(PlaceText::live(race.place(), race.rockets()));
  const std::vector<float> climbs = race.climbs();
  if (climbs.size() != _markers.size()) buildMarkers(static_cast<int>(climbs.size()));
  for (std::size_t i = 0; i < climbs.size(); ++i) {
    platform::RectTransform* marker = _markers[i].get();
    if (!marker) continue;
    // Both anchors meet in one point, so the marker keeps its own size. The climb is a fraction of
    // the track's height: 0.25 puts the marker a quarter of the way up, whatever the screen size.
    marker->setAnchors({0.5f, climbs[i]}, {0.5f, climbs[i]});
    marker->setAnchoredPosition({0.0f, 0.0f});
  }
}
