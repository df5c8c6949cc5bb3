#pragma once
// What the rockets look like, read from assets/data/looks/Rockets.json: the proportions every
// rocket model is built with (in diameters, as a designer thinks of a rocket) and the colours of
// each rocket of the catalogue and of the opponents, which take the listed liveries in turn.
// Colours are written "#RRGGBB". Content the models cannot be built from raises
// Orvel::ConfigurationError naming the file and the member.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/storage/TextAssets.h"

struct RocketShape {
  /// Of the body, model units.
  float diameter = 1.2f;
  /// Lengths of the body and the nose cone, in diameters.
  float bodyDiameters = 4.0f;
  float noseDiameters = 1.2f;
  /// Of the nozzle bell under the body, model units.
  float nozzleHeight = 0.55f;
  int fins = 4;
  /// How far the fins' leading edges lean back from upright.
  float finSweepDegrees = 28.0f;
  /// White rings round the body.
  int stripes = 3;
  /// A ring's share of the body's length between rings.
  float stripeWidth = 0.1f;
};

struct RocketLivery {
  platform::Color body;
  platform::Color stripe;
  platform::Color nose;
  platform::Color fin;
  platform::Color window;
};

class RocketLooks {
 public:
  static constexpr const char* kAsset = "data/looks/Rockets.json";

  static RocketLooks load(const platform::TextAssets& assets);
  /// The same under the asset root of the process's environment.
  static RocketLooks load();

  const RocketShape& shape() const { return shape_; }
  /// The livery of a catalogue rocket ("Rocket1"); the first by name for a name without one.
  const RocketLivery& livery(std::string_view rocket) const;
  /// The livery of a level's `index`-th opponent (0 on), the list taken in turn.
  const RocketLivery& opponent(int index) const;

  /// "#RRGGBB" as a colour; false for anything else.
  static bool parseColor(std::string_view text, platform::Color& color);

 private:
  RocketLooks() = default;

  RocketShape shape_;
  std::vector<std::pair<std::string, RocketLivery>> rockets_;
  std::vector<RocketLivery> opponents_;
};
