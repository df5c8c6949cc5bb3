/*
 * Turns a JSON asset of looks into checked values and then answers lookups on them. The text goes
 * through load, which hands its members to small helpers that either take a value out of the JSON
 * or end in fail. Because fail throws, a RocketLooks that load returns has five colours in each
 * livery and at least one entry in both lists. The two lookups at the end rely on those non-empty
 * lists and do no check of their own.
 */
#include "game/content/RocketLooks.h"

#include <cmath>
#include <initializer_list>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/core/ConfigurationError.h"

using nlohmann::json;

namespace {

[[noreturn]] void fail(const std::string& problem) {
  throw Orvel::ConfigurationError(std::string("[RocketLooks::load] ") + RocketLooks::kAsset + ": " + problem);
}

// The reference points into the parsed document, which must outlive it. `where` goes before the
// message as it stands, so it is either empty or brings its own ": ".
const json& member(const json& object, const char* name, const std::string& where) {
  const auto found = object.find(name);
  if (found == object.end()) fail(where + "missing \"" + name + "\"");
  return *found;
}

/// Every member of `object` is one of `known`: a typo shows instead of leaving a default.
void onlyMembers(const json& object, std::initializer_list<const char*> known, const std::string& where) {
  for (auto entry = object.begin(); entry != object.end(); ++entry) {
    bool found = false;
    for (const char* name : known) found = found || entry.key() == name;
    if (!found) fail(where + "unknown member \"" + entry.key() + "\"");
  }
}

float number(const json& object, const char* name, float low, float high, const std::string& where) {
  const json& value = member(object, name, where);
  // The type is tested first, since get<double> on a string would throw the JSON library's own
  // error instead of the one fail raises.
  if (!value.is_number() || !(value.get<double>() >= low) || !(value.get<double>() <= high)) {
    fail(fmt::format("{}{} must be a number from {} to {}", where, name, low, high));
  }
  return value.get<float>();
}

int whole(const json& object, const char* name, int low, int high, const std::string& where) {
  // The range check comes first, so the cast below fits an int; 4 and 4.0 both pass, 4.5 fails.
  const float value = number(object, name, static_cast<float>(low), static_cast<float>(high), where);
  if (std::trunc(value) != value) fail(where + name + " must be a whole number");
  return static_cast<int>(value);
}

RocketLivery liveryOf(const json& value, const std::string& where) {
  if (!value.is_object()) fail(where + "must be an object");
  onlyMembers(value, {"body", "stripe", "nose", "fin", "window"}, where);
  RocketLivery livery;
  const std::pair<const char*, platform::Color*> parts[] = {{"body", &livery.body},
                                                           {"stripe", &livery.stripe},
                                                           {"nose", &livery.nose},
                                                           {"fin", &livery.fin},
                                                           {"window", &livery.window}};
  for (const auto& [name, color] : parts) {
    const json& text = member(value, name, where);
    if (!text.is_string() || !RocketLooks::parseColor(text.get<std::string>(), *color)) {
      fail(where + name + " must be a colour written \"#RRGGBB\"");
    }
  }
  return livery;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool RocketLooks::parseColor(std::string_view text, platform::Color& color) {
  // The length test keeps the indexes below in bounds: the last pair reads 5 and 6.
  if (text.size() != 7 || text[0] != '#') return false;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hexDigit(text[static_cast<std::size_t>(1 + 2 * i)]);
    const int low = hexDigit(text[static_cast<std::size_t>(2 + 2 * i)]);
    if (high < 0 || low < 0) return false;
    // "#FF8000" gives 255, 128 and 0, so 1.0, about 0.502 and 0.0.
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  // Set only once the six digits have passed, so a false return leaves the caller's colour as it
  // was.
  color = platform::Color(channels[0], channels[1], channels[2], 1.0f);
  return true;
}

RocketLooks RocketLooks::load() {
  return load(platform::TextAssets(platform::TextAssets::rootFrom(platform::Environment::process())));
}

RocketLooks RocketLooks::load(const platform::TextAssets& assets) {
  const platform::Result<std::string> text = assets.read(kAsset);
  if (!text) fail(text.error());
  // With exceptions off, bad text yields a discarded value, which the next line reports through
  // fail.
  const json document = json::parse(*text, nullptr, false);
  if (document.is_discarded()) fail("not valid JSON");
  if (!document.is_object()) fail("must hold an object");
  onlyMembers(document, {"shape", "rockets", "opponents"}, "");

  RocketLooks looks;
  const json& shape = member(document, "shape", "");
  if (!shape.is_object()) fail("shape must be an object");
  onlyMembers(shape, {"diameter", "bodyDiameters", "noseDiameters", "nozzleHeight", "fins", "finSweepDegrees", "stripes",
                      "stripeWidth"},
              "shape: ");
  looks.shape_.diameter = number(shape, "diameter", 0.2f, 5.0f, "shape: ");
  looks.shape_.bodyDiameters = number(shape, "bodyDiameters", 1.0f, 10.0f, "shape: ");
  looks.shape_.noseDiameters = number(shape, "noseDiameters", 0.3f, 4.0f, "shape: ");
  looks.shape_.nozzleHeight = number(shape, "nozzleHeight", 0.1f, 2.0f, "shape: ");
  // At least 2, so the model can divide the circle by this count.
  looks.shape_.fins = whole(shape, "fins", 2, 8, "shape: ");
  looks.shape_.finSweepDegrees = number(shape, "finSweepDegrees", 0.0f, 60.0f, "shape: ");
  looks.shape_.stripes = whole(shape, "stripes", 0, 12, "shape: ");
  looks.shape_.stripeWidth = number(shape, "stripeWidth", 0.0f, 0.9f, "shape: ");

  const json& rockets = member(document, "rockets", "");
  if (!rockets.is_object() || rockets.empty()) fail("rockets must be an object naming at least one rocket");
  // A nlohmann object iterates in key order, so rockets_ is sorted by name whatever the order in
  // the file, and its front is the fallback that livery returns.
  for (auto entry = rockets.begin(); entry != rockets.end(); ++entry) {
    looks.rockets_.emplace_back(entry.key(), liveryOf(entry.value(), "rockets." + entry.key() + ": "));
  }
  const json& opponents = member(document, "opponents", "");
  if (!opponents.is_array() || opponents.empty()) fail("opponents must be a list of at least one livery");
  for (const json& entry : opponents) {
    // The size before the push is the index of the entry being read, starting at 0.
    looks.opponents_.push_back(liveryOf(entry, "opponents[" + std::to_string(looks.opponents_.size()) + "]: "));
  }
  return looks;
}

const RocketLivery& RocketLooks::livery(std::string_view rocket) const {
  for (const auto& [name, livery] : rockets_) {
    if (name == rocket) return livery;
  }
  return rockets_.front().second;
}

const RocketLivery& RocketLooks::opponent(int index) const {
  const int count = static_cast<int>(opponents_.size());
  // The remainder takes the sign of index, so count is added and the remainder taken again: with 3
  // liveries, 4 gives 1 and -1 gives 2.
  return opponents_[static_cast<std::size_t>(((index % count) + count) % count)];
}
