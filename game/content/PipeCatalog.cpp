/*
 * Turns the pipe puzzle's JSON into checked structs and stops at the first problem with an error
 * naming the asset and the place in it. Loading reads the shapes once and keeps them with a copy
 * of the asset reader, which bag() then uses to read a bag's file on request. Both follow the same
 * path: parse the document, refuse unknown members, fetch the required ones, and test each value's
 * kind and range before converting it.
 */
#include "game/content/PipeCatalog.h"

#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "framework/core/ConfigurationError.h"

using nlohmann::json;

namespace {

// Both the name lookup and the completeness check in load() walk this list. A new enumerator has
// to be added here as well as in nameOf(), or files cannot name it and load() does not notice that
// its shape is missing.
constexpr PipeType kAllTypes[] = {PipeType::Pipe_1,          PipeType::Pipe_2_Left, PipeType::Pipe_2_Right,
                                  PipeType::Pipe_2_Vertical, PipeType::Pipe_2,      PipeType::Pipe3};

// Being noreturn matters to the callers: they go on to use the checked value straight after the
// test, with no else branch.
[[noreturn]] void fail(std::string_view asset, const std::string& problem) {
  throw Orvel::ConfigurationError("[PipeCatalog::load] " + std::string(asset) + ": " + problem);
}

// The last argument of json::parse turns its exceptions off, so bad syntax comes back as a
// discarded value and is reported with the asset's name like the other failures.
json parse(const platform::TextAssets& assets, const std::string& asset) {
  const platform::Result<std::string> text = assets.read(asset);
  if (!text) fail(asset, text.error());
  json document = json::parse(*text, nullptr, false);
  if (document.is_discarded()) fail(asset, "not valid JSON");
  if (!document.is_object()) fail(asset, "must hold an object");
  return document;
}

/// Every member of `object` is one of `known`: a typo shows instead of leaving a default.
void onlyMembers(const json& object, std::initializer_list<const char*> known, std::string_view asset,
                 const std::string& where) {
  for (auto member = object.begin(); member != object.end(); ++member) {
    bool found = false;
    for (const char* name : known) found = found || member.key() == name;
    if (!found) fail(asset, where + "unknown member \"" + member.key() + "\"");
  }
}

// The reference points into `object`, so the document must outlive it; load() and bag() keep
// theirs in a local for that reason.
const json& member(const json& object, const char* name, std::string_view asset, const std::string& where) {
  const auto found = object.find(name);
  if (found == object.end()) fail(asset, where + "missing \"" + name + "\"");
  return *found;
}

// 2.0 counts as whole and 2.5 does not. Infinity equals its own truncation, so it needs the
// separate finite test.
bool isWhole(double value) { return std::isfinite(value) && std::trunc(value) == value; }

/// [column, row] of whole numbers.
platform::Vector2 cellOffset(const json& value, std::string_view asset, const std::string& where) {
  // The kind and size are tested before indexing, since reading past the end of a const array is
  // undefined. Negative offsets pass.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
      !isWhole(value[0].get<double>()) || !isWhole(value[1].get<double>())) {
    fail(asset, where + "a cell must be [column, row] in whole numbers");
  }
  return platform::Vector2(value[0].get<float>(), value[1].get<float>());
}

// An empty list is valid here; load() refuses it for cells but accepts it for outs.
std::vector<platform::Vector2> cellList(const json& value, std::string_view asset, const std::string& where) {
  if (!value.is_array()) fail(asset, where + "must be a list of cells");
  std::vector<platform::Vector2> cells;
  for (const json& each : value) cells.push_back(cellOffset(each, asset, where));
  return cells;
}

// The match is exact, including case. `type` is written only on success, so a failed lookup leaves
// the caller's value as it was.
bool typeNamed(const std::string& name, PipeType& type) {
  for (PipeType candidate : kAllTypes) {
    if (name == PipeCatalog::nameOf(candidate)) {
      type = candidate;
      return true;
    }
  }
  return false;
}

/// Letters, digits and underscores: a bag name can only ever name a file in data/pipes/.
bool isPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

// These spellings are the ones the data files must use, and they also name the part templates.
// Without a default case a compiler can warn about an enumerator left out.
const char* PipeCatalog::nameOf(PipeType type) {
  switch (type) {
    case PipeType::Pipe_1: return "Pipe_1";
    case PipeType::Pipe_2_Left: return "Pipe_2_Left";
    case PipeType::Pipe_2_Right: return "Pipe_2_Right";
    case PipeType::Pipe_2_Vertical: return "Pipe_2_Vertical";
    case PipeType::Pipe_2: return "Pipe_2";
    case PipeType::Pipe3: return "Pipe3";
  }
  return "?";
}

PipeCatalog PipeCatalog::load() {
  return load(platform::TextAssets(platform::TextAssets::rootFrom(platform::Environment::process())));
}

PipeCatalog PipeCatalog::load(const platform::TextAssets& assets) {
  PipeCatalog catalog(assets);
  const std::string asset = kShapesAsset;
  const json document = parse(assets, asset);
  onlyMembers(document, {"pointSize", "shapes"}, asset, "");

  const json& size = member(document, "pointSize", asset, "");
  // Each trigger reaches half its edge from its centre: with 0.4, an IN and an OUT reach 0.2 + 0.2
  // = 0.4 of a cell together. At 0.5 they would reach the half cell. The negated comparisons also
  // refuse a NaN.
  if (!size.is_number() || !(size.get<double>() > 0.0) || !(size.get<double>() < 0.5)) {
    fail(asset, "pointSize must be above 0 and below 0.5 (two points together reach less than half a cell)");
  }
  catalog.pointSize_ = size.get<float>();

  const json& shapes = member(document, "shapes", asset, "");
  if (!shapes.is_array()) fail(asset, "shapes must be a list");
  for (const json& entry : shapes) {
    // Earlier entries were either stored or ended the load, so the number stored so far is this
    // entry's index.
    const std::string where = "shapes[" + std::to_string(catalog.shapes_.size()) + "]: ";
    if (!entry.is_object()) fail(asset, where + "must be an object");
    onlyMembers(entry, {"type", "cells", "outs"}, asset, where);
    const json& typeName = member(entry, "type", asset, where);
    PipeShape shape;
    // The string test comes first because get<std::string>() on another kind throws the JSON
    // library's own error, which would not name the asset.
    if (!typeName.is_string() || !typeNamed(typeName.get<std::string>(), shape.type)) {
      fail(asset, where + "type must name a PipeType (Pipe_1, Pipe_2_Left, Pipe_2_Right, Pipe_2_Vertical, Pipe_2, Pipe3)");
    }
    // shape() returns the first match, so a second entry for a type would be ignored without a
    // word.
    for (const PipeShape& earlier : catalog.shapes_) {
      if (earlier.type == shape.type) fail(asset, where + nameOf(shape.type) + " is listed twice");
    }
    shape.cells = cellList(member(entry, "cells", asset, where), asset, where + "cells: ");
    shape.outs = cellList(member(entry, "outs", asset, where), asset, where + "outs: ");
    if (shape.cells.empty()) fail(asset, where + "cells: a part covers at least one cell");
    catalog.shapes_.push_back(std::move(shape));
  }
  // With the duplicate test above, this leaves exactly one shape for each listed type, which
  // shape() relies on.
  for (PipeType type : kAllTypes) {
    bool listed = false;
    for (const PipeShape& shape : catalog.shapes_) listed = listed || shape.type == type;
    if (!listed) fail(asset, std::string("shapes: ") + nameOf(type) + " is missing");
  }
  return catalog;
}

// The reference is into the catalogue's own list and is good only while the catalogue lives.
const PipeShape& PipeCatalog::shape(PipeType type) const {
  for (const PipeShape& each : shapes_) {
    if (each.type == type) return each;
  }
  throw Orvel::ConfigurationError(std::string("[PipeCatalog::shape] no shape ") + nameOf(type));
}

// Nothing is cached: each call reads and checks the file again. The name is tested before it
// becomes part of a path.
PipeBagSpec PipeCatalog::bag(std::string_view name) const {
  if (!isPlainName(name)) {
    throw Orvel::ConfigurationError("[PipeCatalog::bag] \"" + std::string(name) +
                                    "\" is not a bag name (letters, digits and underscores)");
  }
  const std::string asset = "data/pipes/" + std::string(name) + ".json";
  const json document = parse(assets_, asset);
  onlyMembers(document, {"parts"}, asset, "");
  const json& parts = member(document, "parts", asset, "");
  if (!parts.is_array() || parts.empty()) fail(asset, "parts must be a list of at least one part");

  PipeBagSpec bag;
  bag.name = std::string(name);
  for (const json& entry : parts) {
    const std::string where = "parts[" + std::to_string(bag.parts.size()) + "]: ";
    if (!entry.is_object()) fail(asset, where + "must be an object");
    onlyMembers(entry, {"shape", "op", "value", "home", "capped"}, asset, where);
    PipePartSpec part;
    const json& shapeName = member(entry, "shape", asset, where);
    if (!shapeName.is_string() || !typeNamed(shapeName.get<std::string>(), part.shape)) {
      fail(asset, where + "shape must name a PipeType");
    }
    const json& op = member(entry, "op", asset, where);
    // A JSON value of another kind simply compares unequal to the text, so a number or null ends
    // in the error branch without a separate string test.
    if (op == "Plus") {
      part.op = OP::Plus;
    } else if (op == "Multiply") {
      part.op = OP::Multiply;
    } else {
      fail(asset, where + "op must be \"Plus\" or \"Multiply\"");
    }
    const json& value = member(entry, "value", asset, where);
    // The range is tested on the double, so the conversion to int below cannot overflow or drop a
    // fraction. Both 0 and 1000 are accepted.
    if (!value.is_number() || !isWhole(value.get<double>()) || value.get<double>() < 0.0 ||
        value.get<double>() > 1000.0) {
      fail(asset, where + "value must be a whole number from 0 to 1000");
    }
    part.value = value.get<int>();
    const json& home = member(entry, "home", asset, where);
    // Unlike cells, home positions may be fractional.
    if (!home.is_array() || home.size() != 2 || !home[0].is_number() || !home[1].is_number()) {
      fail(asset, where + "home must be [x, y]");
    }
    part.home = platform::Vector2(home[0].get<float>(), home[1].get<float>());
    // The only optional member: when absent, the part keeps the struct's default and is not
    // capped.
    if (const auto capped = entry.find("capped"); capped != entry.end()) {
      if (!capped->is_boolean()) fail(asset, where + "capped must be true or false");
      part.capped = capped->get<bool>();
    }
    bag.parts.push_back(part);
  }
  return bag;
}
