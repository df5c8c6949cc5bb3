/*
 * Keeps a material's named values in one map, where each entry carries a kind tag and a field for
 * every kind, of which only the tagged one counts. The typed setters go through writable, which
 * creates a missing entry, and the typed getters through readable, which never does. Both compare
 * the stored kind with the requested one and return null on a mismatch. The first set of a name
 * therefore fixes its kind, and no method here changes or removes it later.
 */
#include "platform/render/Material.h"

#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {

const char* kindName(MaterialPropertyKind kind) {
  switch (kind) {
    case MaterialPropertyKind::Color: return "colour";
    case MaterialPropertyKind::Float: return "float";
    case MaterialPropertyKind::Vector: return "vector";
    case MaterialPropertyKind::Texture: return "texture";
  }
  return "property";
}

}  // namespace

Material::Material(std::string name, std::string shaderName)
    : name_(std::move(name)), shaderName_(std::move(shaderName)) {}

Material Material::instanceOf(const Material& shared) {
  Material instance = shared;
  // The suffix is added to whatever name the source has, so an instance of "Rock (Instance)" is
  // called "Rock (Instance) (Instance)".
  instance.name_ = shared.name_ + " (Instance)";
  return instance;
}

bool Material::hasProperty(std::string_view name) const {
  return properties_.find(name) != properties_.end();
}

MaterialProperty* Material::writable(std::string_view name, MaterialPropertyKind kind,
                                     const char* caller) {
  // The map compares with std::less<>, so the string_view is looked up directly; a std::string key
  // is built only when a new entry is inserted.
  auto found = properties_.find(name);
  if (found == properties_.end()) {
    MaterialProperty added;
    added.kind = kind;
    // The entry exists with default values before the setter stores into it. Map nodes do not move
    // on later inserts, so the returned pointer stays good while the entry exists.
    return &properties_.emplace(std::string(name), added).first->second;
  }
  if (found->second.kind != kind) {
    Log::error("[Material::{0}] '{1}' of material '{2}' is a {3}, not a {4}; left as it was",
               caller, name, name_, kindName(found->second.kind), kindName(kind));
    return nullptr;
  }
  return &found->second;
}

const MaterialProperty* Material::readable(std::string_view name, MaterialPropertyKind kind,
                                           const char* caller) const {
  auto found = properties_.find(name);
  // Absence is silent but a wrong kind below is logged; the getters turn both into the same
  // default, so a caller cannot tell them apart from the result.
  if (found == properties_.end()) return nullptr;
  if (found->second.kind != kind) {
    Log::error("[Material::{0}] '{1}' of material '{2}' is a {3}, not a {4}", caller, name, name_,
               kindName(found->second.kind), kindName(kind));
    return nullptr;
  }
  return &found->second;
}

void Material::setColor(std::string_view name, Color color) {
  if (MaterialProperty* property = writable(name, MaterialPropertyKind::Color, "setColor")) {
    property->color = color;
  }
}

Color Material::getColor(std::string_view name) const {
  const MaterialProperty* property = readable(name, MaterialPropertyKind::Color, "getColor");
  return property ? property->color : Color();
}

void Material::setFloat(std::string_view name, float value) {
  if (MaterialProperty* property = writable(name, MaterialPropertyKind::Float, "setFloat")) {
    property->number = value;
  }
}

float Material::getFloat(std::string_view name) const {
  const MaterialProperty* property = readable(name, MaterialPropertyKind::Float, "getFloat");
  return property ? property->number : 0.0f;
}

void Material::setVector(std::string_view name, Vector3 value) {
  if (MaterialProperty* property = writable(name, MaterialPropertyKind::Vector, "setVector")) {
    property->vector = value;
  }
}

Vector3 Material::getVector(std::string_view name) const {
  const MaterialProperty* property = readable(name, MaterialPropertyKind::Vector, "getVector");
  return property ? property->vector : Vector3();
}

void Material::setTexture(std::string_view name, std::string textureName) {
  if (MaterialProperty* property = writable(name, MaterialPropertyKind::Texture, "setTexture")) {
    property->texture = std::move(textureName);
  }
}

std::string Material::getTexture(std::string_view name) const {
  const MaterialProperty* property = readable(name, MaterialPropertyKind::Texture, "getTexture");
  return property ? property->texture : std::string();
}

}  // namespace platform
